#!/usr/bin/env node
// What one answer costs in the page: types a mass and presses "Výsledok" many times in headless
// Chromium, timing each press until the result label shows the answer, and, from Chromium's
// sampling profiler, the share of that time spent in the page calls that show a caption (set the
// text, measure it, place the label and the one kept right of it).
//
//   node bench/web/diagnose/answer_cost.mjs SITE_DIR [--answers N] [--case local|phone-network]
import { parseArgs } from 'node:util';
import { median } from './median.mjs';
import { CASES, firstVisit, launch } from '../first_visit.mjs';
import { serve } from '../logging_server.mjs';

const CAPTION_CALLS = ['_kuchtiklo_set_text', '_kuchtiklo_text_extent', '_kuchtiklo_set_bounds'];

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: { answers: { type: 'string', default: '300' }, case: { type: 'string', default: 'local' } },
});
if (positionals.length !== 1 || !(options.case in CASES)) {
  console.error('usage: answer_cost.mjs SITE_DIR [--answers N] [--case local|phone-network]');
  process.exit(2);
}

// In the page: N presses, the mass alternating so that every answer changes the label; each
// press timed from the click to the label's new text.
async function answer(count) {
  const box = document.getElementById('Edit2');
  const button = document.getElementById('Button1');
  const result = document.getElementById('Label6');
  const times = [];
  for (let i = 0; i < count; i++) {
    box.value = i % 2 ? '12' : '10';
    const shown = new Promise(resolve => {
      const observer = new MutationObserver(() => { observer.disconnect(); resolve(performance.now()); });
      observer.observe(result, { childList: true, characterData: true, subtree: true });
    });
    const pressed = performance.now();
    button.click();
    times.push(await shown - pressed);
  }
  return times;
}

const site = await serve(positionals[0]);
const browser = await launch();
try {
  const { times, selfTime, total } = await firstVisit(browser, site.url, 'running', async page => {
    await page.evaluate(answer, 20);  // warm-up: every path compiled
    const devtools = await page.context().newCDPSession(page);
    await devtools.send('Profiler.enable');
    await devtools.send('Profiler.setSamplingInterval', { interval: 50 });
    await devtools.send('Profiler.start');
    const measured = await page.evaluate(answer, Number(options.answers));
    const { profile } = await devtools.send('Profiler.stop');
    const nodes = new Map(profile.nodes.map(node => [node.id, node]));
    const own = new Map();
    let sampled = 0;
    for (let i = 0; i < profile.samples.length; i++) {
      const name = nodes.get(profile.samples[i]).callFrame.functionName || '(other)';
      own.set(name, (own.get(name) ?? 0) + profile.timeDeltas[i] / 1000);
      sampled += profile.timeDeltas[i] / 1000;
    }
    return { times: measured, selfTime: own, total: sampled };
  }, { conditions: CASES[options.case] });
  const answers = times.length;
  const inCalls = CAPTION_CALLS.reduce((sum, name) => sum + (selfTime.get(name) ?? 0), 0);
  console.log(`${positionals[0]}, ${options.case}, ${answers} answers:`);
  console.log(`  press to answer shown: median ${median(times).toFixed(3)} ms (min ${Math.min(...times).toFixed(3)}, max ${Math.max(...times).toFixed(3)})`);
  console.log(`  main thread sampled: ${(total / answers).toFixed(3)} ms per answer`);
  for (const name of CAPTION_CALLS)
    console.log(`  ${name}: ${((selfTime.get(name) ?? 0) / answers).toFixed(3)} ms per answer`);
  console.log(`  the caption calls together: ${(inCalls / answers).toFixed(3)} ms per answer, ${(100 * inCalls / total).toFixed(1)} % of the sampled time`);
} finally {
  await browser.close();
  await site.close();
}
