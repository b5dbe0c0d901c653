// Photographs the page at URL on a desktop and on a phone, each after computing INPUT when given.
// Usage: node scripts/screenshot-web.mjs URL DESKTOP.png PHONE.png [INPUT]
import { launchBrowser } from '../tools/browser/launch.mjs';

const HANG_GUARD = 30_000;
const [url, desktopShot, phoneShot, input = ''] = process.argv.slice(2);
if (!phoneShot) {
  console.error('usage: screenshot-web.mjs URL DESKTOP.png PHONE.png [INPUT]');
  process.exit(2);
}

const screens = [
  { path: desktopShot, viewport: { width: 1024, height: 820 }, deviceScaleFactor: 1 },
  { path: phoneShot, viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];

const browser = await launchBrowser(HANG_GUARD);
try {
  for (const { path, ...device } of screens) {
    const context = await browser.newContext({ ...device, locale: 'sk-SK' });
    const page = await context.newPage();
    page.setDefaultTimeout(HANG_GUARD);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
    await page.evaluate(() => document.fonts.ready);
    if (input) {
      await page.getByRole('textbox').fill(input);
      const button = page.getByRole('button', { name: 'Výsledok' });
      await (device.hasTouch ? button.tap() : button.click());
      await page.getByText(String(Number(input) * 0.75).replace('.', ','), { exact: true }).waitFor();
    }
    await page.screenshot({ path });
    await context.close();
  }
} finally {
  await browser.close();
}
