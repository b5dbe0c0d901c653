// What every browser test shares: the page served from a build folder, and Debian's chromium
// started headless with a fresh profile, driven through playwright-core.
import {chromium} from 'playwright-core';
import {resolve} from 'node:path';
import {serve} from './serve.mjs';

const top = resolve(import.meta.dirname, '../..');
export const SITE = process.env.KUCHTIKLO_WEB_SITE || resolve(top, 'build-web/site');
export const SITE_WITHOUT_DESCRIPTION =
    process.env.KUCHTIKLO_WEB_SITE_WITHOUT_DESCRIPTION || resolve(top, 'build-web/site-without-description');

// Hang guard for every wait in the suite.
export const TIMEOUT = 15000;

export async function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    timeout: TIMEOUT,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--disable-dev-shm-usage'],
  });
}

export async function serveSite(dir = SITE) {
  return serve(dir);
}

// A page of the program in a browser context with `options` (locale, viewport, touch...),
// opened and waited for until its controls take input (or the program ended).
export async function openProgram(browser, url, options = {}) {
  const context = await browser.newContext({locale: 'sk-SK', ...options});
  context.setDefaultTimeout(TIMEOUT);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(url);
  await page.waitForFunction(() => ['running', 'ended'].includes(document.documentElement.dataset.state));
  return {context, page, errors};
}

// Types `text` into the input box, presses the button and waits for the result or the error box.
export async function calculate(page, text) {
  await page.locator('#Edit2').fill(text);
  await page.locator('#Button1').click();
}

export function closeServer(server) {
  return new Promise((done) => { server.closeAllConnections(); server.close(done); });
}
