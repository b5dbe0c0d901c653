#!/usr/bin/env node
// Where a WebAssembly file's bytes go: its sections, and its code by function name grouped by a
// name prefix (a C++ namespace, say). Function names are there only in a build linked with
// --profiling-funcs (or -g); without them, only the sections are shown.
//
//   node bench/web/diagnose/wasm_sizes.mjs FILE.wasm [--depth N] [--top N]
import { readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: { depth: { type: 'string', default: '2' }, top: { type: 'string', default: '25' } },
});
if (positionals.length !== 1) {
  console.error('usage: web_wasm_sizes.mjs FILE.wasm [--depth N] [--top N]');
  process.exit(2);
}
const bytes = readFileSync(positionals[0]);

// LEB128 reader over `bytes`.
let at = 8;  // after the magic number and version
const unsigned = () => {
  let value = 0;
  let shift = 0;
  let byte;
  do {
    byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return value;
};
const name = () => {
  const length = unsigned();
  at += length;
  return bytes.toString('utf8', at - length, at);
};

const SECTIONS = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start',
  'element', 'code', 'data', 'data count'];
const sections = [];
let bodies = [];
let importedFunctions = 0;
const names = new Map();
while (at < bytes.length) {
  const id = bytes[at++];
  const size = unsigned();
  const end = at + size;
  let label = SECTIONS[id] ?? `section ${id}`;
  if (id === 0) label = `custom "${name()}"`;
  if (id === 2) {
    for (let count = unsigned(); count > 0; count--) {
      name();
      name();
      const kind = bytes[at++];
      if (kind === 0) { unsigned(); importedFunctions++; }
      else if (kind === 1) { at++; const flags = unsigned(); unsigned(); if (flags & 1) unsigned(); }
      else if (kind === 2) { const flags = unsigned(); unsigned(); if (flags & 1) unsigned(); }
      else at += 2;  // global: type and mutability
    }
  } else if (id === 10) {
    bodies = [];
    for (let count = unsigned(); count > 0; count--) {
      const length = unsigned();
      bodies.push(length);
      at += length;
    }
  } else if (label === 'custom "name"') {
    while (at < end) {
      const subsection = bytes[at++];
      const length = unsigned();
      const subsectionEnd = at + length;
      if (subsection === 1)
        for (let count = unsigned(); count > 0; count--) names.set(unsigned(), name());
      at = subsectionEnd;
    }
  }
  sections.push([label, size]);
  at = end;
}

const kb = value => `${(value / 1000).toFixed(1).padStart(7)} KB`;
console.log(`${positionals[0]}: ${kb(bytes.length)} in all`);
for (const [label, size] of sections.sort((a, b) => b[1] - a[1])) console.log(`${kb(size)}  ${label}`);
if (names.size) {
  // A function's group: the first DEPTH parts of its qualified name, without its return type,
  // template arguments and parameters.
  const group = full => {
    let bare = full.replace(/\(.*$/s, '');
    for (let before = ''; before !== bare;) [before, bare] = [bare, bare.replace(/<[^<>]*>/g, '')];
    bare = bare.trim().split(/\s+/).pop();
    return bare.split('::').slice(0, Number(options.depth)).join('::') || full;
  };
  const groups = new Map();
  bodies.forEach((size, index) => {
    const key = group(names.get(index + importedFunctions) ?? '(unnamed)');
    const [total, count] = groups.get(key) ?? [0, 0];
    groups.set(key, [total + size, count + 1]);
  });
  console.log(`code by name, first ${options.depth} parts of the name, largest ${options.top}:`);
  for (const [key, [size, count]] of [...groups].sort((a, b) => b[1][0] - a[1][0]).slice(0, Number(options.top)))
    console.log(`${kb(size)}  ${String(count).padStart(4)} functions  ${key}`);
}
