#!/usr/bin/env node
// Where a WebAssembly file's bytes go: its sections, and its code by function name grouped by a
// name prefix (a C++ namespace, say), or with --libraries by the library each function comes from.
// Function names are there only in a build linked with --profiling-funcs (or -g); without them,
// only the sections are shown. bench/web/size_map.sh makes such a build.
//
//   node bench/web/diagnose/wasm_sizes.mjs FILE.wasm [--depth N] [--top N] [--libraries]
import { readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    depth: { type: 'string', default: '2' },
    top: { type: 'string', default: '25' },
    libraries: { type: 'boolean', default: false },
  },
});
if (positionals.length !== 1) {
  console.error('usage: wasm_sizes.mjs FILE.wasm [--depth N] [--top N] [--libraries]');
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

// The library a function comes from, by its name: the program's own parts by namespace, the C and
// C++ libraries' number reading and writing apart from the rest of them.
const LIBRARIES = [
  ['the window description', /^description::/],
  ['toml++, the TOML parser', /^toml::/],
  ['the browser backend', /^gui::web::/],
  ['the layer', /^(gui|types)::/],
  ['the runtime conversions', /^rtl::/],
  ['the program', /^(TForm1|main$|__main_argc_argv|__original_main$|kuchtiklo_)/],
  ['C++ locales and streams', new RegExp('^std::__2::(locale|(__)?num_(get|put)|(__)?money_(get|put)|(__)?time_(get|put)|' +
    '__time_get|__num_get_\\w+|utf(8|16)_to_utf(8|16)|ctype|codecvt|numpunct|moneypunct|messages|collate|ios_base|basic_(ios|[io]?stream|iostream|' +
    '[io]?stringstream|stringbuf|streambuf)|__scan_keyword|__std(in|out)buf|__widen_from_utf8|__narrow_to_utf8|' +
    '__check_grouping|__do_|__libcpp_.*_l$)')],
  ['C number formatting (printf)', /^(printf_core|fmt_fp|fmt_[uox]|pop_arg|out|pad|getint|vsnprintf|snprintf|sn_write|__vfprintf_internal|frexpl|scalbnl|fmodl|__(add|sub|mul|div)tf3|__(extend|trunc)\w*tf\w*|__[lg][et]tf2|__(ne|eq|unord)tf2|__fpclassifyl|__signbitl|__multi3|__ashlti3|__lshrti3)$/],
  ['C number reading (scanf, strtod)', /^(vfscanf|__floatscan|decfloat|hexfloat|scanexp|__intscan|strtox(\.\d+)?|strto\w+|__shgetc|__shlim|__toread|__uflow|sscanf|vsscanf|string_read|store_int|arg_n)$/],
  ['C and C++ multibyte and locale support', /^(mbs\w*|mbr?towc|wcr?tomb|wcsn?r?tombs|wcslen|wmem\w*|__get_locale|do_newlocale|newlocale|freelocale|__newlocale|__mo_lookup|__lctrans\w*|uselocale|__uselocale|setlocale|btowc|wctob|iswspace|isw\w+|getenv|__strchrnul|strchr)$/],
  ['memory allocation', /^(dl\w+|dispose_chunk|try_realloc_chunk|emmalloc_\w+|claim_more_memory|attempt_allocate|\w+_free_list\w*|\w+_memory_region\w*|sbrk|malloc|free|emscripten_builtin_\w+|operator (new|delete)|__libc_\w*alloc\w*)/],
  ['C++ exceptions and run-time types', /^(__cxxabiv1::|__cxa_|std::__2::(exception|runtime_error|logic_error|bad_|__throw)|__dynamic_cast|std::terminate|std::exception|std::bad_)/],
  ['Asyncify', /^asyncify_/],
  ['the C++ library, other', /^std::/],
];
// A function's qualified name, without its return type, template arguments and parameters.
const qualified = (full) => {
  let bare = full.replace(/\(.*$/s, '');
  for (let before = ''; before !== bare;) [before, bare] = [bare, bare.replace(/<[^<>]*>/g, '')];
  return bare.trim().split(/\s+/).pop();
};
const libraryOf = (full) => {
  const bare = qualified(full);
  return (LIBRARIES.find(([, pattern]) => pattern.test(bare)) ?? ['the C library and the rest'])[0];
};

const kb = value => `${(value / 1000).toFixed(1).padStart(7)} KB`;
console.log(`${positionals[0]}: ${kb(bytes.length)} in all`);
for (const [label, size] of sections.sort((a, b) => b[1] - a[1])) console.log(`${kb(size)}  ${label}`);
if (names.size) {
  // A function's group: the first DEPTH parts of its qualified name, without its return type,
  // template arguments and parameters.
  const group = full => qualified(full).split('::').slice(0, Number(options.depth)).join('::') || full;
  const groups = new Map();
  const keyOf = options.libraries ? libraryOf : group;
  bodies.forEach((size, index) => {
    const key = keyOf(names.get(index + importedFunctions) ?? '(unnamed)');
    const [total, count] = groups.get(key) ?? [0, 0];
    groups.set(key, [total + size, count + 1]);
  });
  console.log(options.libraries ? 'code by library:' : `code by name, first ${options.depth} parts of the name, largest ${options.top}:`);
  for (const [key, [size, count]] of [...groups].sort((a, b) => b[1][0] - a[1][0]).slice(0, Number(options.top)))
    console.log(`${kb(size)}  ${String(count).padStart(4)} functions  ${key}`);
}
