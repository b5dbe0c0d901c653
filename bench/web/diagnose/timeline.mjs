#!/usr/bin/env node
// Where a page's start-up time goes: first visits in headless Chromium, each noting when every
// file arrived, when WebAssembly was compiled and instantiated, when the runtime came up, the
// fonts were in, the page first painted and the controls took input, and the long tasks of the
// main thread; prints each moment's median over the visits, in the order they happen. With
// --profile, also the functions the main thread spent most time in up to "ready", from Chromium's
// sampling profiler (WebAssembly functions are named only in a build linked with --profiling-funcs).
// With --trace, also what the main thread did up to the first contentful paint, by kind of work,
// and its long tasks there with the files that arrived in them, from Chromium's trace.
// With --type, the input box is tapped and a digit typed as soon as the page has painted, as the benchmark does.
//
//   node bench/web/diagnose/timeline.mjs SITE_DIR [--visits N] [--ready running|load] [--case local|phone-network] [--profile] [--trace] [--type]
import { parseArgs } from 'node:util';
import { OTHER, TRACE_CATEGORIES, mainThreadUpToPaint } from './main_thread.mjs';
import { median } from './median.mjs';
import { CASES, firstVisit, inputBoxCentre, launch } from '../first_visit.mjs';
import { serve } from '../logging_server.mjs';

// Runs before the page's own scripts, after the benchmark's marks.
const HOOKS = `
  window.__timeline = [];
  const note = what => window.__timeline.push([what, performance.now()]);
  for (const name of ['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      note('WebAssembly.' + name + ' called');
      return original.apply(this, args).then(result => { note('WebAssembly.' + name + ' done'); return result; });
    };
  }
  // The page's Module object: its runtime-initialised callback is noted on the way in.
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: value => {
    module = value;
    const initialised = value && value.onRuntimeInitialized;
    if (typeof initialised === 'function' && !initialised.noted) {
      value.onRuntimeInitialized = function (...args) { note('runtime initialised'); return initialised.apply(this, args); };
      value.onRuntimeInitialized.noted = true;
    }
  } });
  document.fonts.addEventListener('loadingdone', () => note('fonts loaded'));
  addEventListener('DOMContentLoaded', () => note('DOMContentLoaded'));
  window.__longTasks = [];
  new PerformanceObserver(list => { for (const task of list.getEntries()) window.__longTasks.push([task.startTime, task.duration]); })
    .observe({ type: 'longtask', buffered: true });
`;

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    visits: { type: 'string', default: '15' },
    ready: { type: 'string', default: 'running' },
    case: { type: 'string', default: 'local' },
    profile: { type: 'boolean', default: false },
    trace: { type: 'boolean', default: false },
    type: { type: 'boolean', default: false },
  },
});
if (positionals.length !== 1 || !(options.case in CASES) || !['running', 'load'].includes(options.ready)) {
  console.error('usage: timeline.mjs SITE_DIR [--visits N] [--ready running|load] [--case local|phone-network] [--profile] [--trace] [--type]');
  process.exit(2);
}


const moments = new Map();  // name -> times over the visits
const add = (name, time) => moments.set(name, [...(moments.get(name) ?? []), time]);
const longTasks = [];
const selfTime = new Map();  // function -> ms over all visits
const traced = [];  // per visit: mainThreadUpToPaint's answer

// Chromium's sampling profiler, from before the navigation.
async function startProfiler(page) {
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Profiler.enable');
  await devtools.send('Profiler.setSamplingInterval', { interval: 200 });
  await devtools.send('Profiler.start');
  page.profiler = devtools;
}

// Adds each function's own time (its samples) to selfTime.
async function stopProfiler(page) {
  const { profile } = await page.profiler.send('Profiler.stop');
  const nodes = new Map(profile.nodes.map(node => [node.id, node]));
  for (let i = 0; i < profile.samples.length; i++) {
    const { functionName, url } = nodes.get(profile.samples[i]).callFrame;
    const name = functionName || (url ? `(anonymous) ${new URL(url).pathname}` : '(program)');
    selfTime.set(name, (selfTime.get(name) ?? 0) + profile.timeDeltas[i] / 1000);
  }
}

const site = await serve(positionals[0]);
const browser = await launch();

async function prepare(page) {
  if (options.profile) await startProfiler(page);
  if (options.trace) await browser.startTracing(page, { categories: TRACE_CATEGORIES });
}

try {
  const typeAt = options.type ? await firstVisit(browser, site.url, options.ready, inputBoxCentre) : null;
  for (let i = 0; i < Number(options.visits); i++) {
    const visit = await firstVisit(browser, site.url, options.ready, async page => {
      if (options.profile) await stopProfiler(page);
      if (options.trace) traced.push(mainThreadUpToPaint((await browser.stopTracing()).toString()));
      return page.evaluate(() => ({
        marks: window.__startup,
        timeline: window.__timeline,
        longTasks: window.__longTasks,
        navigation: performance.getEntriesByType('navigation')[0].toJSON(),
        files: performance.getEntriesByType('resource').map(file => [new URL(file.name).pathname, file.startTime, file.responseEnd]),
      }));
    }, { conditions: CASES[options.case], script: HOOKS, prepare, typeAt });
    add('page: response end', visit.navigation.responseEnd);
    for (const [file, start, end] of visit.files) {
      add(`${file}: asked for`, start);
      add(`${file}: arrived`, end);
    }
    for (const [what, time] of visit.timeline) add(what, time);
    add('first contentful paint', visit.marks.paint);
    add(`ready (${options.ready})`, visit.marks[options.ready]);
    if (visit.marks.load !== undefined) add('load event', visit.marks.load);
    if (visit.marks.typed !== undefined) add('a typed digit lands', visit.marks.typed);
    longTasks.push(visit.longTasks);
    for (const [start, duration] of visit.longTasks) {
      add('a long task starts', start);
      add('a long task ends', start + duration);
    }
  }
} finally {
  await browser.close();
  await site.close();
}

const visits = Number(options.visits);
console.log(`${positionals[0]}, ${options.case}, median of ${visits} first visits (ms from navigation start):`);
const rows = [...moments].map(([name, times]) => [name, median(times), times.length]).sort((a, b) => a[1] - b[1]);
for (const [name, time, count] of rows)
  console.log(`${time.toFixed(0).padStart(7)}  ${name}${count < visits ? ` (in ${count} of ${visits} visits)` : ''}`);
const busy = longTasks.map(tasks => tasks.reduce((sum, [, duration]) => sum + duration, 0));
const longest = longTasks.map(tasks => Math.max(0, ...tasks.map(([, duration]) => duration)));
console.log(`main thread in long tasks (> 50 ms): median ${median(busy).toFixed(0)} ms per visit, longest task median ${median(longest).toFixed(0)} ms`);
if (options.profile) {
  console.log('main thread up to ready, by own time (mean per visit):');
  for (const [name, total] of [...selfTime].sort((a, b) => b[1] - a[1]).slice(0, 25))
    console.log(`${(total / visits).toFixed(1).padStart(7)} ms  ${name}`);
}
if (options.trace) {
  console.log(`main thread up to the first contentful paint (median ${median(traced.map(visit => visit.paint)).toFixed(0)} ms ` +
    'under tracing), by kind of work (median ms per visit):');
  const kinds = Object.keys(traced[0].work);
  for (const kind of kinds) console.log(`${median(traced.map(visit => visit.work[kind])).toFixed(0).padStart(7)}  ${kind}`);
  console.log(`${median(traced.map(visit => kinds.reduce((sum, kind) => sum + visit.work[kind], 0))).toFixed(0).padStart(7)}  in all ` +
    `("${OTHER}" is the browser's work no event names here)`);
  console.log('long tasks before that paint, visit by visit (start +duration ms: files that arrived in them):');
  traced.forEach((visit, i) => console.log(`  visit ${i + 1}: ` + (visit.longTasks.map(task =>
    `${task.start.toFixed(0)} +${task.duration.toFixed(0)}${task.arrived.length ? `: ${task.arrived.join(', ')}` : ''}`).join('; ') || 'none')));
}
