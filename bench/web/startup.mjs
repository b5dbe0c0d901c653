#!/usr/bin/env node
// Start-up benchmark in the browser: the program's page against a hand-written static page with
// the same ten controls, in headless Chromium, in alternating rounds, each in a fresh browser
// context (empty cache, no service worker). Per visit it takes, from the page's own clock
// (milliseconds since the navigation started):
//   paint: the first contentful paint (paint timing, `first-contentful-paint`);
//   ready: ready for input: the moment a digit lands in the input box, tapped and typed through the
//          browser's own input as soon as the page has painted;
//   running: the program's page: the moment <html data-state> becomes "running", which the page sets
//          once the program has taken its window over; the static page: the start of its load event.
// and, from the server's log, every file the visit downloaded (the page, its service worker and
// the browser alike), each once, with its size raw and over the wire with brotli and with gzip.
// After warm-up rounds that are not kept, the order alternates: program, static; static, program; ...
// Two cases: the machine as it is, and a phone on a slow mobile network (see web/first_visit.mjs).
//
// Before the rounds, it checks that the static page still looks like the program's page.
//
//   node bench/web/startup.mjs --program DIR --baseline DIR --looks DIR [--rounds N] [--warmup N] [--out FILE]
import { spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cpus, loadavg, release } from 'node:os';
import { parseArgs } from 'node:util';
import { fetchedTwice } from '../../tools/browser/downloads.mjs';
import { serve } from './logging_server.mjs';
import { compressed } from './wire_size.mjs';
import { CASES, HANG_GUARD, LOCALE, VIEWPORT, firstVisit, inputBoxCentre, launch } from './first_visit.mjs';

const QUIET = 500;  // ms without a request after which a visit counts as having downloaded everything
// Pixels that may differ between the two pages' pictures: edges of letters drawn at other subpixel offsets.
const LOOK_TOLERANCE = 2000;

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

// One measured visit: both moments, and the files downloaded until the site fell quiet.
function visit(browser, site, started, conditions, typeAt) {
  site.sent.length = 0;
  return firstVisit(browser, site.url, started, async (_page, marks) => {
    await site.quiet(QUIET, HANG_GUARD);
    // What the browser itself downloaded, and the files it got more than once.
    const bodies = await marks.downloads();
    return {
      paint: marks.paint, ready: marks.typed, running: marks.started, files: downloaded(site.sent),
      transferred: bodies.reduce((total, entry) => total + (entry.bytes ?? 0), 0), twice: fetchedTwice(bodies),
      // Bodies whose size the browser did not tell: left out of `transferred`.
      untold: bodies.filter((entry) => entry.bytes === null).map((entry) => entry.path),
    };
  }, { conditions, typeAt });
}

// A fair static page looks like the program's page: both are photographed once started (the
// caret hidden) and compared pixel by pixel; the pictures and their difference stay in FOLDER.
// Each page's input box is found on the way: its centre, in `typeAt`, is where the visits type.
async function compareLooks(browser, pages, folder) {
  const shots = [];
  for (const entry of pages) {
    const path = join(folder, `${entry.name}.png`);
    entry.typeAt = await firstVisit(browser, entry.site.url, entry.ready, async page => {
      await page.evaluate(() => document.fonts.ready);
      await page.screenshot({ path, caret: 'hide', animations: 'disabled' });
      return inputBoxCentre(page);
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

// Each file sent with success, once, whatever the address it was asked for by; by name (the
// order of requests varies from visit to visit).
function downloaded(sent) {
  const files = new Map();
  for (const { status, file, body } of sent)
    if (status === 200 && !files.has(file))
      files.set(file, { file, bytes: body.length, gzip: compressed('gzip', file, body).length,
        brotli: compressed('br', file, body).length });
  return [...files.values()].sort((a, b) => a.file.localeCompare(b.file));
}

// Adds a visit's FILES to the page's list of every file any of its first visits downloaded, each
// with the number of visits that did (the browser asks for the page's icon only now and then).
function gather(list, files) {
  for (const file of files) {
    const known = list.find(entry => entry.file === file.file);
    if (known) known.visits++;
    else list.push({ ...file, visits: 1 });
  }
  list.sort((a, b) => a.file.localeCompare(b.file));
}

function cpuName() {
  return cpus()[0]?.model?.trim() ?? '?';
}

const pages = [
  { name: 'program', ready: 'running', site: await serve(options.program) },
  { name: 'baseline', ready: 'load', site: await serve(options.baseline) },
];
const browser = await launch();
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
  files: {},  // page -> every file its first visits downloaded
};
try {
  mkdirSync(options.looks, { recursive: true });
  results.differingPixels = await compareLooks(browser, pages, options.looks);
  for (const [name, conditions] of Object.entries(CASES)) {
    for (let round = 1 - warmup; round <= rounds; round++) {
      // Each round swaps who goes first, so that the order costs neither page anything.
      for (const { name: page, ready, site, typeAt } of round % 2 ? pages : [...pages].reverse()) {
        const { paint, ready: readyAt, running, files, transferred, twice, untold } =
          await visit(browser, site, ready, conditions, typeAt);
        if (round < 1) continue;
        results.visits.push({ case: name, page, round, paint, ready: readyAt, running, transferred, twice, untold });
        gather(results.files[page] ??= [], files);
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
