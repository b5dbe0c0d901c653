// A first visit of a page in headless Chromium, with the moments the browser benchmark measures
// noted on the page's own clock; shared by the benchmark and its timeline.
import { logDownloads } from '../../tools/browser/downloads.mjs';
import { launchBrowser } from '../../tools/browser/launch.mjs';

export const VIEWPORT = { width: 1280, height: 900 };
export const LOCALE = 'sk-SK';
export const HANG_GUARD = 30_000;
const REPORT = 'kuchtiklo-benchmark-marks ';
// The cases measured. "phone-network": the round-trip time, bandwidths and CPU slow-down that
// Lighthouse uses for its mobile figures ("slow 4G"), through Chromium's own throttling.
export const CASES = {
  local: null,
  'phone-network': { latency: 150, downloadThroughput: 1.6e6 * 0.9 / 8, uploadThroughput: 750e3 * 0.9 / 8, cpuSlowdown: 4 },
};

// Runs in every page before its own scripts: notes the moments on the page's clock (the first
// paint, the first digit typed into a box, the program running, the load event) and reports each
// on the console, which the driver hears without running anything in the page (a
// script of the driver's own, polling or not, would take the page's thread while it starts).
const MARKS = `
  window.__startup = {};
  const report = () => console.debug(${JSON.stringify(REPORT)} + JSON.stringify(window.__startup));
  new PerformanceObserver(list => {
    for (const entry of list.getEntries())
      if (entry.name === 'first-contentful-paint') { window.__startup.paint = entry.startTime; report(); }
  }).observe({ type: 'paint', buffered: true });
  new MutationObserver(() => {
    if (document.documentElement.dataset.state === 'running' && window.__startup.running === undefined) {
      window.__startup.running = performance.now();
      report();
    }
  }).observe(document, { attributes: true, attributeFilter: ['data-state'], subtree: true });
  addEventListener('load', () => { window.__startup.load = performance.now(); report(); });
  document.addEventListener('input', () => {
    if (window.__startup.typed === undefined) { window.__startup.typed = performance.now(); report(); }
  }, true);
`;

// Runs ACTION(page, marks) on a first visit of URL (a fresh context: empty cache, no service
// worker), once STARTED, the mark that says the page has started (the program running, or the
// static page's load), and the first paint are in; with TYPE_AT, a point {x, y} of the viewport,
// the input box there is tapped and a digit typed as soon as the page has painted, as a user in a
// hurry does, and the moment the digit lands is waited for too. Under CONDITIONS (one of CASES)
// if given, with SCRIPT run before the page's own after MARKS, and PREPARE(page) awaited before
// the navigation. ACTION's marks carry `downloads()`: the bodies the visit got from the network as
// the browser logged them, the page's and its service worker's.
export async function firstVisit(browser, url, started, action,
    { conditions = null, script = '', prepare = null, typeAt = null } = {}) {
  const type = typeAt !== null;
  const context = await browser.newContext({ viewport: VIEWPORT, locale: LOCALE });
  const downloads = logDownloads(context);
  try {
    await context.addInitScript(MARKS + script);
    const page = await context.newPage();
    if (conditions) await throttle(page, conditions);
    if (prepare) await prepare(page);
    const marksIn = new Promise(resolve => page.on('console', message => {
      if (!message.text().startsWith(REPORT)) return;
      const marks = JSON.parse(message.text().slice(REPORT.length));
      if (marks.paint !== undefined && marks[started] !== undefined && (!type || marks.typed !== undefined))
        resolve({ paint: marks.paint, started: marks[started], typed: marks.typed });
    }));
    if (type) await typeOnFirstPaint(page, typeAt);
    await page.goto(url, { waitUntil: type ? 'commit' : 'load', timeout: HANG_GUARD });
    let timer;
    const marks = await Promise.race([marksIn, new Promise(resolve => { timer = setTimeout(resolve, HANG_GUARD); })]);
    clearTimeout(timer);
    if (marks === undefined) {
      // Which marks never came: a tap that missed the box, say, leaves only "typed" out.
      const { state, seen } = await page.evaluate(() => ({ state: document.documentElement.dataset.state, seen: window.__startup }))
        .catch(() => ({ state: '?', seen: {} }));
      const missing = ['paint', started, ...(type ? ['typed'] : [])].filter(mark => seen?.[mark] === undefined);
      throw new Error(`${url}: no ${missing.join(', ')} mark within ${HANG_GUARD} ms (data-state: ${state})`);
    }
    return await action(page, { ...marks, downloads });
  } finally {
    await context.close();
  }
}

// Once the browser reports the page's first contentful paint, taps AT and types "5", through the
// browser's own input, as a person's finger and keys arrive. Playwright's own typing would first
// put its large script into the page, to be compiled on the page's thread: no part of a person's
// typing, and the page's first paint and tasks then wait for it or not, by chance.
async function typeOnFirstPaint(page, at) {
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Page.enable');
  await devtools.send('Page.setLifecycleEventsEnabled', { enabled: true });
  let typed = false;
  devtools.on('Page.lifecycleEvent', ({ name }) => {
    if (name !== 'firstContentfulPaint' || typed) return;
    typed = true;
    const mouse = type => devtools.send('Input.dispatchMouseEvent', { type, ...at, button: 'left', clickCount: 1 });
    const key = (type, text) => devtools.send('Input.dispatchKeyEvent',
      { type, key: '5', code: 'Digit5', windowsVirtualKeyCode: 53, ...text });
    mouse('mousePressed').then(() => mouse('mouseReleased'))
      .then(() => key('keyDown', { text: '5', unmodifiedText: '5' })).then(() => key('keyUp'))
      .catch(() => {});  // the visit ended meanwhile: its marks say what is missing
  });
}

// The centre of PAGE's first input box, in the viewport: where a visit taps to type.
export async function inputBoxCentre(page) {
  const box = await page.locator('input').first().boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// Chromium's own throttling of the network and the CPU, for this page.
async function throttle(page, { cpuSlowdown, ...network }) {
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Network.emulateNetworkConditions', { offline: false, ...network });
  await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
}

export function launch() {
  return launchBrowser(HANG_GUARD);
}
