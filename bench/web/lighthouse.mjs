#!/usr/bin/env node
// Lighthouse's audit of the program's page, served compressed from 127.0.0.1 as by the benchmark's
// server, in Debian's Chromium: with the mobile preset (a mid-range phone on a slow network, as
// Lighthouse simulates it) and the desktop preset. Lighthouse's performance score moves from run
// to run on a busy machine, so it runs RUNS times (5 unless --runs says otherwise) and writes, per
// preset, the median of each category's score and of the largest contentful paint, every run's
// performance score and largest contentful paint beside them, and the audits that failed in most
// runs, as JSON for bench/summarize.py.
//
//   node bench/web/lighthouse.mjs SITE_DIR [--runs N] [--out FILE]
import { writeFileSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { lighthouseReports } from '../../tools/browser/lighthouse.mjs';
import { median } from './diagnose/median.mjs';
import { serve } from './logging_server.mjs';

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: { out: { type: 'string' }, runs: { type: 'string', default: '5' } },
});
const runs = Number(options.runs);
if (positionals.length !== 1 || !(runs >= 1)) {
  console.error('usage: node bench/web/lighthouse.mjs SITE_DIR [--runs N] [--out FILE]');
  process.exit(2);
}

const site = await serve(positionals[0]);
const results = { date: new Date().toISOString(), lighthouse: '', runs, presets: {} };
const reports = {};  // preset -> one report per run
try {
  for (let run = 0; run < runs; run++) {
    for (const [preset, lhr] of Object.entries(await lighthouseReports(site.url))) {
      results.lighthouse = lhr.lighthouseVersion;
      (reports[preset] ??= []).push(lhr);
    }
    process.stderr.write(`Lighthouse: run ${run + 1}/${runs}\r`);
  }
  process.stderr.write('\n');
} finally {
  await site.close();
}
for (const [preset, lhrs] of Object.entries(reports)) {
  const score = (lhr, id) => Math.round(lhr.categories[id].score * 100);
  const lcps = lhrs.map((lhr) => lhr.audits['largest-contentful-paint'].numericValue);
  // What keeps a score below 100: every audit that failed in most runs.
  const failures = new Map();
  for (const lhr of lhrs)
    for (const audit of Object.values(lhr.audits))
      if (audit.score !== null && audit.score < 0.9) failures.set(audit.id, (failures.get(audit.id) ?? 0) + 1);
  results.presets[preset] = {
    scores: Object.fromEntries(Object.keys(lhrs[0].categories).map((id) => [id, median(lhrs.map((lhr) => score(lhr, id)))])),
    performanceRuns: lhrs.map((lhr) => score(lhr, 'performance')),
    largestContentfulPaint: median(lcps),
    largestContentfulPaintRuns: lcps,
    failed: [...failures].filter(([, count]) => count * 2 > lhrs.length).map(([id]) => id),
  };
}
const json = JSON.stringify(results, null, 2);
if (options.out) writeFileSync(options.out, json);
console.log(json);
