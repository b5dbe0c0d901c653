#!/usr/bin/env node
// Start-up benchmark in the browser: the program's page against a hand-written static page with
// the same ten controls, in headless Chromium, in alternating rounds, each in a fresh browser
// context (empty cache, no service worker). Per visit it takes, from the page's own clock
// (milliseconds since the navigation started):
//   paint: the first contentful paint (paint timing, `first-contentful-paint`);
//   ready: the program's page: the moment <html data-state> becomes "running", which the page sets
//          once its controls take input; the static page: the start of its load event.
// and, from the server's log, every file the visit downloaded (the page, its service worker and
// the browser alike), each once, with its size raw and after gzip -9.
//
//   node bench/web_startup.mjs --program DIR --baseline DIR [--rounds N] [--warmup N] [--out FILE]
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { cpus, loadavg, release } from 'node:os';
import { gzipSync } from 'node:zlib';
import { parseArgs } from 'node:util';
import { serve } from './web/logging_server.mjs';

const require = createRequire(new URL('../tests/web/', import.meta.url));
const { chromium } = require('playwright-core');

const VIEWPORT = { width: 1280, height: 900 };
const LOCALE = 'sk-SK';
const HANG_GUARD = 30_000;
const QUIET = 500;  // ms without a request after which a visit counts as having downloaded everything

// Runs in every page before its own scripts: notes the two moments on the page's clock.
const MARKS = `
  window.__startup = {};
  new PerformanceObserver(list => {
    for (const entry of list.getEntries())
      if (entry.name === 'first-contentful-paint') window.__startup.paint = entry.startTime;
  }).observe({ type: 'paint', buffered: true });
  new MutationObserver(() => {
    if (document.documentElement.dataset.state === 'running' && window.__startup.running === undefined)
      window.__startup.running = performance.now();
  }).observe(document, { attributes: true, attributeFilter: ['data-state'], subtree: true });
  addEventListener('load', () => { window.__startup.load = performance.now(); });
`;

const { values: options } = parseArgs({
  options: {
    program: { type: 'string' },
    baseline: { type: 'string' },
    rounds: { type: 'string', default: '15' },
    warmup: { type: 'string', default: '3' },
    out: { type: 'string' },
  },
});
const rounds = Number(options.rounds);
const warmup = Number(options.warmup);
if (!options.program || !options.baseline || !(rounds >= 10) || !(warmup >= 0)) {
  console.error('usage: web_startup.mjs --program DIR --baseline DIR [--rounds N>=10] [--warmup N] [--out FILE]');
  process.exit(2);
}

// One first visit of SITE; READY names the mark that says the controls take input.
async function visit(browser, site, ready) {
  site.sent.length = 0;
  const context = await browser.newContext({ viewport: VIEWPORT, locale: LOCALE });
  try {
    await context.addInitScript(MARKS);
    const page = await context.newPage();
    await page.goto(site.url, { waitUntil: 'load', timeout: HANG_GUARD });
    const marks = await page.waitForFunction(ready => {
      const marks = window.__startup;
      return marks.paint !== undefined && marks[ready] !== undefined && { paint: marks.paint, ready: marks[ready] };
    }, ready, { timeout: HANG_GUARD, polling: 20 }).then(handle => handle.jsonValue(), async error => {
      const state = await page.evaluate(() => document.documentElement.dataset.state).catch(() => '?');
      throw new Error(`${site.url}: no ${ready} mark and first paint within ${HANG_GUARD} ms (data-state: ${state}): ${error.message}`);
    });
    await site.quiet(QUIET, HANG_GUARD);
    return { ...marks, files: downloaded(site.sent) };
  } finally {
    await context.close();
  }
}

// Each file sent with success, once, in the order first asked for.
function downloaded(sent) {
  const files = new Map();
  for (const { path, status, body } of sent)
    if (status === 200 && !files.has(path))
      files.set(path, { path, bytes: body.length, gzip: gzipSync(body, { level: 9 }).length });
  return [...files.values()];
}

function sameFiles(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

function cpuName() {
  return cpus()[0]?.model?.trim() ?? '?';
}

const pages = [
  { name: 'program', ready: 'running', site: await serve(options.program) },
  { name: 'baseline', ready: 'load', site: await serve(options.baseline) },
];
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  timeout: HANG_GUARD,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const results = {
  date: new Date().toISOString(),
  machine: `${cpuName()}, ${cpus().length} cores; Linux ${release()}`,
  browser: `Chromium ${browser.version()}, headless`,
  viewport: VIEWPORT,
  locale: LOCALE,
  warmup,
  quiet: QUIET,
  visits: [],
  files: {},
};
try {
  for (let round = 1 - warmup; round <= rounds; round++) {
    for (const { name, ready, site } of pages) {
      const { paint, ready: readyAt, files } = await visit(browser, site, ready);
      if (round < 1) continue;
      results.visits.push({ page: name, round, paint, ready: readyAt });
      results.files[name] ??= files;
      if (!sameFiles(results.files[name], files))
        throw new Error(`${name}: round ${round} downloaded other files than round 1`);
    }
    if (round >= 1) process.stderr.write(`round ${round}/${rounds}\r`);
  }
  process.stderr.write('\n');
  results.load = loadavg().map(value => value.toFixed(2)).join(', ');
} finally {
  await browser.close();
  for (const { site } of pages) await site.close();
}

const text = JSON.stringify(results, null, 1) + '\n';
if (options.out) writeFileSync(options.out, text);
else process.stdout.write(text);
