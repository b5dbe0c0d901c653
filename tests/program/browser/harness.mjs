// What every browser test shares: the page served from a build folder, and Debian's chromium
// started headless with a fresh profile, driven through playwright-core.
import {after, before} from 'node:test';
import {resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchBrowser as launchChromium} from '../../../tools/browser/launch.mjs';
import {serve} from '../../../tools/browser/serve.mjs';

// Through the module's URL: import.meta.dirname needs Node.js 20.11, Debian 12 has 18.
const root = fileURLToPath(new URL('../../..', import.meta.url));
export const SITE = process.env.KUCHTIKLO_WEB_SITE || resolve(root, 'build-web/site');
export const SITE_WITHOUT_DESCRIPTION =
    process.env.KUCHTIKLO_WEB_SITE_WITHOUT_DESCRIPTION || resolve(root, 'build-web/site-without-description');

// Hang guard for every wait in the suite.
export const TIMEOUT = 15000;

export function launchBrowser() {
  return launchChromium(TIMEOUT);
}

export async function serveSite(dir = SITE, options = {}) {
  return serve(dir, 0, options);
}

// A browser context with `options` (locale, viewport, touch...), Slovak unless they say otherwise,
// whose every wait is bounded.
export async function newContext(browser, options = {}) {
  const context = await browser.newContext({locale: 'sk-SK', ...options});
  context.setDefaultTimeout(TIMEOUT);
  return context;
}

// A page of the program in a new context with `options`, opened and waited for until its controls
// take input, the program ended, or a start-up error is shown; `initScript` runs in the page
// before the page's own scripts.
export async function openProgram(browser, url, {initScript, ...options} = {}) {
  const context = await newContext(browser, options);
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  const requested = [];  // every address the page asked for
  page.on('request', (request) => requested.push(request.url()));
  await page.goto(url);
  await page.waitForFunction(() => ['running', 'ended'].includes(document.documentElement.dataset.state) ||
      document.getElementById('error').open);
  return {context, page, errors, requested};
}

// Types `text` into the input box and presses the button; the caller waits for what follows.
export async function calculate(page, text) {
  await page.locator('#Edit2').fill(text);
  await page.locator('#Button1').click();
}

export function closeServer(server) {
  return new Promise((done) => { server.closeAllConnections(); server.close(done); });
}

// The error box, once it is open.
export async function errorDialog(page) {
  const dialog = page.getByRole('dialog');
  await dialog.waitFor({state: 'visible'});
  return dialog;
}

// The program's exit code, as the page shows it once the program has ended (shell/page.js).
export async function waitForEnd(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ended');
  return Number(await page.locator('#ended output').textContent());
}

// Each control's box relative to the window's top-left corner, in CSS pixels of the design.
export async function boxes(page) {
  return page.evaluate(() => {
    const form = document.querySelector('.form');
    const origin = form.getBoundingClientRect();
    const scale = origin.width / form.offsetWidth;
    const result = {};
    for (const element of form.children) {
      const box = element.getBoundingClientRect();
      result[element.id] = {
        left: Math.round((box.left - origin.left) / scale), top: Math.round((box.top - origin.top) / scale),
        width: Math.round(box.width / scale), height: Math.round(box.height / scale),
      };
    }
    return result;
  });
}

// Registers hooks that start one browser and serve the page for a test file; returns both once started.
export function sharedBrowserAndSite(dir = SITE) {
  const shared = {browser: null, site: null};
  before(async () => {
    shared.browser = await launchBrowser();
    shared.site = await serve(dir);
  });
  after(async () => {
    await shared.browser?.close();
    if (shared.site) await closeServer(shared.site.server);
  });
  return shared;
}
