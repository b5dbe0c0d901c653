#!/usr/bin/env node
// Summarises bench/web_startup.mjs's measurements: medians, extremes, the program/static ratios
// against the targets, and what the first visit downloads, file by file; optionally the browser
// section of the benchmark page (replaced in place, or added at its end) and its chart.
//
//   node bench/web_summary.mjs RESULTS.json [--markdown docs/benchmark.md] [--chart docs/web-startup-benchmark.png]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { parseArgs } from 'node:util';
import { median } from './web/median.mjs';

// The time targets hold for the machine as it is; the slow network is shown for what it costs.
const TARGETS = { paint: 1.5, ready: 2.0, gzipBytes: 160_000 };
const TARGET_CASE = 'local';

// A case's name for people: the throttling it applies, if any.
function title(conditions) {
  if (!conditions) return 'this machine, local server';
  const { latency, downloadThroughput, cpuSlowdown } = conditions;
  return `slow mobile network: +${latency} ms, ${(downloadThroughput * 8 / 1e6).toFixed(2)} Mbit/s, CPU ${cpuSlowdown} × slower`;
}
const START = '<!-- browser start-up: written by bench/web_summary.mjs -->';
const END = '<!-- end of browser start-up -->';

const ms = value => `${value.toFixed(0)} ms`;
const kb = bytes => `${(bytes / 1000).toFixed(1)} KB`;
const spread = values => `${ms(median(values))} (${ms(Math.min(...values))}–${ms(Math.max(...values))})`;
const sum = (files, key) => files.reduce((total, file) => total + file[key], 0);

// The times of one page in one case.
function times(results, name, page) {
  const visits = results.visits.filter(visit => visit.case === name && visit.page === page);
  return { visits, paint: visits.map(visit => visit.paint), ready: visits.map(visit => visit.ready) };
}

// Median of each round's program figure over the static page's figure of the same round.
function perRound(program, baseline, key) {
  const byRound = new Map(baseline.visits.map(visit => [visit.round, visit[key]]));
  return median(program.visits.map(visit => visit[key] / byRound.get(visit.round)));
}

function summarise(results) {
  const cases = Object.entries(results.cases).map(([name, conditions]) => {
    const program = times(results, name, 'program');
    const baseline = times(results, name, 'baseline');
    const ratio = key => ({
      ratio: median(program[key]) / median(baseline[key]),
      perRound: perRound(program, baseline, key),
      target: name === TARGET_CASE ? TARGETS[key] : undefined,
    });
    return { name, title: title(conditions), program, baseline, paint: ratio('paint'), ready: ratio('ready') };
  });
  const files = page => ({ files: results.files[page], bytes: sum(results.files[page], 'bytes'),
    gzip: sum(results.files[page], 'gzip'), visits: results.visits.filter(visit => visit.page === page).length });
  return { cases, program: files('program'), baseline: files('baseline') };
}

const judged = ({ ratio, target }) => (target === undefined ? 'no target' : `${ratio <= target ? 'ok' : 'OVER'}, target ≤ ${target.toFixed(1)}`);

function table(s) {
  const lines = [
    '| Case | Page | Rounds | First contentful paint, median (min–max) | Ready for input, median (min–max) |',
    '| --- | --- | ---: | ---: | ---: |',
  ];
  const ratio = r => `**${r.ratio.toFixed(2)}** (${judged(r)}; per round ${r.perRound.toFixed(2)})`;
  for (const c of s.cases) {
    lines.push(`| ${c.title} | the program's page | ${c.program.visits.length} | ${spread(c.program.paint)} | ${spread(c.program.ready)} |`);
    lines.push(`| | static page | ${c.baseline.visits.length} | ${spread(c.baseline.paint)} | ${spread(c.baseline.ready)} |`);
    lines.push(`| | **program / static** | | ${ratio(c.paint)} | ${ratio(c.ready)} |`);
  }
  return lines.join('\n');
}

function sizeTable(s) {
  const verdict = s.program.gzip <= TARGETS.gzipBytes ? 'ok' : 'OVER';
  const lines = ['| Page | File | Raw | gzip -9 | Share of the page\'s gzip |', '| --- | --- | ---: | ---: | ---: |'];
  for (const [name, f] of [['program', s.program], ['static', s.baseline]]) {
    for (const file of f.files)
      lines.push(`| ${name} | \`${file.file}\`${file.visits < f.visits ? ` (in ${file.visits} of ${f.visits} visits)` : ''} ` +
        `| ${kb(file.bytes)} | ${kb(file.gzip)} | ${(100 * file.gzip / f.gzip).toFixed(0)} % |`);
    lines.push(`| | **${name}, all ${f.files.length} files** | **${kb(f.bytes)}** | **${kb(f.gzip)}** | |`);
  }
  lines.push(`| | **program, target** | | **≤ ${kb(TARGETS.gzipBytes)}** (${verdict}; ${(s.program.gzip / s.baseline.gzip).toFixed(1)} × the static page) | |`);
  return lines.join('\n');
}

function section(results, s, chart) {
  const phone = results.cases['phone-network'];
  return `${START}
## In the browser

The program's page (\`build-web/site/\`, WebAssembly) against a hand-written static page with the
same ten controls, texts, places, face and colours and no program (\`bench/web/baseline/index.html\`,
served with the program's own font file and the same picture, \`resources/meat.jpg\`, which the program
carries inside its WebAssembly). Targets: everything the first
visit downloads at most ${kb(TARGETS.gzipBytes)} after gzip -9 (1 KB = 1000 bytes); on this machine, first
contentful paint at most ${TARGETS.paint.toFixed(1)} × and ready for input at most ${TARGETS.ready.toFixed(1)} × the static page.

Produced by \`bench/web-startup.sh --docs\` on ${results.date.slice(0, 10)} (${results.machine}; ${results.browser},
viewport ${results.viewport.width} × ${results.viewport.height}, language ${results.locale}), Release build.
Load average (1, 5, 15 min) right after the run: ${results.load}.

${table(s)}
${chart ? `\n![Browser start-up: first paint, ready for input, bytes downloaded](${basename(chart)})\n` : ''}
What the first visit downloads, file by file:

${sizeTable(s)}

### How it is measured

- \`bench/web_startup.mjs\` drives Debian's Chromium headless through \`playwright-core\` and serves
  each page from its own local server (127.0.0.1; text, code and the WebAssembly sent with gzip -9 as a
  web server in front of the page would, fonts and pictures as they are), which notes every file it
  sends, whatever asked for it: the page, its service worker or the browser.
- Each visit is a first visit: a fresh browser context (empty cache, no service worker, no storage).
  After ${results.warmup} warm-up rounds that are not kept, the two pages alternate, each round
  swapping who goes first (program, static; static, program; …), so that neither drift of the
  machine nor the order favours one page.
- Before the rounds both pages are photographed once started (caret hidden) and compared pixel by
  pixel (ImageMagick \`compare\`, fuzz 10 %); the run stops when the static page no longer looks like
  the program's page. This run: ${results.differingPixels} pixels differ.
- Both times are on the page's own clock, from the start of the navigation:
  **first contentful paint** is the paint timing entry \`first-contentful-paint\`; **ready for input**
  is, for the program, the moment \`<html data-state>\` becomes \`running\`, which the page sets once its
  controls take input (seen by a mutation observer installed before the page's own scripts), and for
  the static page the start of its \`load\` event, when its picture and font are in (its controls take
  input from their parsing on, so this favours neither page). Each page reports both moments on its
  console; the driver runs nothing in a page until both are in, so as not to take its thread.
- The slow mobile network is Chromium's own throttling with the figures Lighthouse uses for its mobile
  measurements: ${phone.latency} ms added to each round trip, ${(phone.downloadThroughput * 8 / 1e6).toFixed(2)} Mbit/s down,
  ${(phone.uploadThroughput * 8 / 1e6).toFixed(3)} Mbit/s up, the CPU slowed ${phone.cpuSlowdown} times. It shows what the bytes cost a phone
  on a poor connection; the targets are for the machine as it is.
- The size is each file downloaded during the visit, once, compressed with gzip -9; a visit counts as
  complete once nothing has been asked for during ${results.quiet} ms after both moments. A file that
  only some visits downloaded (the browser asks for the page's icon now and then) counts in full.
- The ratios that count for the targets are those of the medians; "per round" is the median of each
  round's ratio, the steadier figure when other work on the machine drifts during the run.
${END}
`;
}

function writeMarkdown(path, text) {
  const old = existsSync(path) ? readFileSync(path, 'utf8') : '# Start-up benchmark\n';
  const start = old.indexOf(START);
  const end = old.indexOf(END);
  const updated = start >= 0 && end > start
    ? old.slice(0, start) + text.trimEnd() + old.slice(end + END.length)
    : old.trimEnd() + '\n\n' + text;
  writeFileSync(path, updated);
}

// What kind of file a path is, for the chart's stacked bars.
function kind(file) {
  const extension = file.slice(file.lastIndexOf('.') + 1);
  if (['woff2', 'woff', 'ttf', 'otf'].includes(extension)) return 'font';
  if (['jpg', 'png', 'svg', 'ico'].includes(extension)) return 'pictures';
  if (['wasm', 'js', 'mjs'].includes(extension)) return extension === 'wasm' ? 'wasm' : 'script';
  return extension === 'html' ? 'html' : 'other';
}

function draw(s, path) {
  const folder = mkdtempSync(join(tmpdir(), 'web-chart-'));
  try {
    const bar = values => `${median(values)} ${Math.min(...values)} ${Math.max(...values)}`;
    const timePlots = s.cases.map((c, index) => {
      const data = join(folder, `times-${index}`);
      writeFileSync(data, `0 "first paint" ${bar(c.program.paint)} ${bar(c.baseline.paint)}\n` +
        `1 "ready for input" ${bar(c.program.ready)} ${bar(c.baseline.ready)}\n`);
      return `set title "${c.title}\\n(median, min-max)"
plot "${data}" using ($1-0.18):3:4:5:(0.34):xtic(2) with boxerrorbars lc rgb "#c0392b" title "program", \\
     "" using ($1+0.18):6:7:8:(0.34) with boxerrorbars lc rgb "#7f8c8d" title "static page"`;
    });
    const sizes = join(folder, 'sizes');
    const kinds = ['wasm', 'script', 'font', 'pictures', 'html', 'other'];
    const byKind = f => kinds.map(k => sum(f.files.filter(file => kind(file.file) === k), 'gzip') / 1000);
    writeFileSync(sizes, `page ${kinds.join(' ')}\nprogram ${byKind(s.program).join(' ')}\n` +
      `static ${byKind(s.baseline).join(' ')}\n`);
    const top = Math.max(TARGETS.gzipBytes, s.program.gzip) / 1000 * 1.15;
    const script = `
set terminal png size ${420 * (s.cases.length + 1)},400 font ",10"
set output "${path}"
set multiplot layout 1,${s.cases.length + 1}
set style fill solid 0.8 border -1
set grid ytics
set key top left
set yrange [0:*]
set boxwidth 0.35
set xrange [-0.6:1.6]
set ylabel "ms from navigation start"
${timePlots.join('\n')}
set title "First visit downloads, gzip -9"
set ylabel "KB"
set key outside right top
set style data histograms
set style histogram rowstacked
set boxwidth 0.5
set yrange [0:${top}]
set arrow from -0.6,${TARGETS.gzipBytes / 1000} to 1.6,${TARGETS.gzipBytes / 1000} nohead dt 2 lc rgb "#000000"
set label "target" at -0.5,${TARGETS.gzipBytes / 1000 * 1.04}
plot for [i=2:${kinds.length + 1}] "${sizes}" using i:xtic(1) title columnheader
unset multiplot
`;
    execFileSync('gnuplot', { input: script });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: { markdown: { type: 'string' }, chart: { type: 'string' } },
});
if (positionals.length !== 1) {
  console.error('usage: web_summary.mjs RESULTS.json [--markdown FILE] [--chart FILE.png]');
  process.exit(2);
}
const results = JSON.parse(readFileSync(positionals[0], 'utf8'));
const s = summarise(results);
console.log(table(s));
console.log();
console.log(sizeTable(s));
if (options.chart) draw(s, options.chart);
if (options.markdown) writeMarkdown(options.markdown, section(results, s, options.chart));
const target = s.cases.find(c => c.name === TARGET_CASE);
const over = [
  target.paint.ratio > TARGETS.paint && 'first paint',
  target.ready.ratio > TARGETS.ready && 'ready for input',
  s.program.gzip > TARGETS.gzipBytes && 'size',
].filter(Boolean);
if (over.length) console.error(`browser: over the target for ${over.join(', ')}`);
