#!/usr/bin/env node
// Lighthouse's audit of the program's page, served with gzip from 127.0.0.1 as by the benchmark's
// server, in Debian's Chromium: with the mobile preset (a mid-range phone on a slow network, as
// Lighthouse simulates it) and the desktop preset. Writes the scores of the four categories and the
// largest contentful paint of each as JSON, for bench/summarize.py.
//
//   node bench/web/lighthouse.mjs SITE_DIR [--out FILE]
import { writeFileSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { lighthouseReports } from '../../tools/browser/lighthouse.mjs';
import { serve } from './logging_server.mjs';

const { values: options, positionals } = parseArgs({ allowPositionals: true, options: { out: { type: 'string' } } });
if (positionals.length !== 1) {
  console.error('usage: node bench/web/lighthouse.mjs SITE_DIR [--out FILE]');
  process.exit(2);
}

const site = await serve(positionals[0]);
const results = { date: new Date().toISOString(), lighthouse: '', presets: {} };
try {
  for (const [preset, lhr] of Object.entries(await lighthouseReports(site.url))) {
    results.lighthouse = lhr.lighthouseVersion;
    results.presets[preset] = {
      scores: Object.fromEntries(Object.entries(lhr.categories).map(([id, category]) => [id, Math.round(category.score * 100)])),
      largestContentfulPaint: lhr.audits['largest-contentful-paint'].numericValue,
      // What keeps a score below 100: every audit that failed.
      failed: Object.values(lhr.audits).filter((audit) => audit.score !== null && audit.score < 0.9).map((audit) => audit.id),
    };
  }
} finally {
  await site.close();
}
const json = JSON.stringify(results, null, 2);
if (options.out) writeFileSync(options.out, json);
console.log(json);
