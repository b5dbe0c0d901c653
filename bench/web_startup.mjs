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
// After warm-up rounds that are not kept, the order alternates: program, static; static, program; ...
// Two cases: the machine as it is, and a phone on a slow mobile network (the conditions below).
//
// Before the rounds, it checks that the static page still looks like the program's page.
//
//   node bench/web_startup.mjs --program DIR --baseline DIR --looks DIR [--rounds N] [--warmup N] [--out FILE]
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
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
// Pixels that may differ between the two pages' pictures: edges of letters drawn at other subpixel offsets.
const LOOK_TOLERANCE = 2000;
// The cases measured. "phone-network": the round-trip time, bandwidths and CPU slow-down that
// Lighthouse uses for its mobile figures ("slow 4G"), through Chromium's own throttling.
const CASES = {
  local: null,
  'phone-network': { latency: 150, downloadThroughput: 1.6e6 * 0.9 / 8, uploadThroughput: 750e3 * 0.9 / 8, cpuSlowdown: 4 },
};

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
    looks: { type: 'string' },
  },
});
const rounds = Number(options.rounds);
const warmup = Number(options.warmup);
if (!options.program || !options.baseline || !options.looks || !(rounds >= 10) || !(warmup >= 0)) {
  console.error('usage: web_startup.mjs --program DIR --baseline DIR --looks DIR [--rounds N>=10] [--warmup N] [--out FILE]');
  process.exit(2);
}

// Runs ACTION(page, marks) on a first visit of SITE, once READY, the mark that says the
// controls take input, and the first paint are in.
async function firstVisit(browser, site, ready, action, conditions = null) {
  const context = await browser.newContext({ viewport: VIEWPORT, locale: LOCALE });
  try {
    await context.addInitScript(MARKS);
    const page = await context.newPage();
    if (conditions) await throttle(page, conditions);
    await page.goto(site.url, { waitUntil: 'load', timeout: HANG_GUARD });
    const marks = await page.waitForFunction(ready => {
      const marks = window.__startup;
      return marks.paint !== undefined && marks[ready] !== undefined && { paint: marks.paint, ready: marks[ready] };
    }, ready, { timeout: HANG_GUARD, polling: 20 }).then(handle => handle.jsonValue(), async error => {
      const state = await page.evaluate(() => document.documentElement.dataset.state).catch(() => '?');
      throw new Error(`${site.url}: no ${ready} mark and first paint within ${HANG_GUARD} ms (data-state: ${state}): ${error.message}`);
    });
    return await action(page, marks);
  } finally {
    await context.close();
  }
}

async function throttle(page, { cpuSlowdown, ...network }) {
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Network.emulateNetworkConditions', { offline: false, ...network });
  await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
}

// One measured visit: both moments, and the files downloaded until the site fell quiet.
function visit(browser, site, ready, conditions) {
  site.sent.length = 0;
  return firstVisit(browser, site, ready, async (_page, marks) => {
    await site.quiet(QUIET, HANG_GUARD);
    return { ...marks, files: downloaded(site.sent) };
  }, conditions);
}

// A fair static page looks like the program's page: both are photographed once started (the
// caret hidden) and compared pixel by pixel; the pictures and their difference stay in FOLDER.
async function compareLooks(browser, pages, folder) {
  const shots = [];
  for (const { name, ready, site } of pages) {
    const path = join(folder, `${name}.png`);
    await firstVisit(browser, site, ready, async page => {
      await page.evaluate(() => document.fonts.ready);
      await page.screenshot({ path, caret: 'hide', animations: 'disabled' });
    });
    shots.push(path);
  }
  const compared = spawnSync('compare', ['-metric', 'AE', '-fuzz', '10%', ...shots, join(folder, 'difference.png')],
    { encoding: 'utf8', timeout: HANG_GUARD });
  const differing = Number.parseFloat(compared.stderr);
  if (!Number.isFinite(differing)) throw new Error(`compare: ${compared.stderr || compared.error}`);
  if (differing > LOOK_TOLERANCE)
    throw new Error(`the static page no longer looks like the program's page (${differing} pixels differ, ` +
      `see ${folder}): bring bench/web/baseline up to date`);
  return differing;
}

// Each file sent with success, once, by path (the order of requests varies from visit to visit).
function downloaded(sent) {
  const files = new Map();
  for (const { path, status, body } of sent)
    if (status === 200 && !files.has(path))
      files.set(path, { path, bytes: body.length, gzip: gzipSync(body, { level: 9 }).length });
  return [...files.values()].sort((a, b) => a.path.localeCompare(b.path));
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
  cases: CASES,
  visits: [],
  files: {},
};
try {
  mkdirSync(options.looks, { recursive: true });
  results.differingPixels = await compareLooks(browser, pages, options.looks);
  for (const [name, conditions] of Object.entries(CASES)) {
    for (let round = 1 - warmup; round <= rounds; round++) {
      // Each round swaps who goes first, so that the order costs neither page anything.
      for (const { name: page, ready, site } of round % 2 ? pages : [...pages].reverse()) {
        const { paint, ready: readyAt, files } = await visit(browser, site, ready, conditions);
        if (round < 1) continue;
        results.visits.push({ case: name, page, round, paint, ready: readyAt });
        results.files[page] ??= files;
        if (!sameFiles(results.files[page], files))
          throw new Error(`${page}: round ${round} of ${name} downloaded other files than the first round`);
      }
      if (round >= 1) process.stderr.write(`${name}: round ${round}/${rounds}\r`);
    }
    process.stderr.write('\n');
  }
  results.load = loadavg().map(value => value.toFixed(2)).join(', ');
} finally {
  await browser.close();
  for (const { site } of pages) await site.close();
}

const text = JSON.stringify(results, null, 1) + '\n';
if (options.out) writeFileSync(options.out, text);
else process.stdout.write(text);
