// Debian's chromium, headless, as the browser suite, the start-up benchmark and the screenshots
// start it (playwright-core gives each a fresh profile); `timeout` bounds the start.
import {chromium} from 'playwright-core';

export function launchBrowser(timeout) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    timeout,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--disable-dev-shm-usage'],
  });
}
