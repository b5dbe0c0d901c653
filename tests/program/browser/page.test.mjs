// What the page tells browsers, search engines and screen readers besides the window: its
// description, icons, web app manifest, heading, and a content security policy that nothing the
// program does runs foul of.
import {describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {calculate, errorDialog, openProgram, sharedBrowserAndSite} from './harness.mjs';

const shared = sharedBrowserAndSite();

// The width and height a PNG file states in its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// Notes every content security policy violation from the page's first script on.
const NOTE_VIOLATIONS = () => {
  window.violations = [];
  document.addEventListener('securitypolicyviolation', (event) => window.violations.push(`${event.violatedDirective}: ${event.blockedURI}`));
};

describe('the page', () => {
  it('describes itself in Slovak and names its icons and manifest', async () => {
    const {context, page} = await openProgram(shared.browser, shared.site.url);
    try {
      const fetchBytes = async (path) => Buffer.from(await (await context.request.get(new URL(path, shared.site.url).href)).body());
      const description = await page.locator('meta[name="description"]').getAttribute('content');
      assert.match(description, /mäso/i);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'sk');

      const touchIcon = await page.locator('link[rel="apple-touch-icon"]').getAttribute('href');
      assert.deepEqual(pngSize(await fetchBytes(touchIcon)), [180, 180]);
      // The tab's icon is a picture of the size it says: a drawing would be read as a document of
      // its own on the page's thread while the program starts.
      const tabIcon = page.locator('link[rel="icon"]');
      assert.equal(await tabIcon.getAttribute('type'), 'image/png');
      const [tabWidth, tabHeight] = pngSize(await fetchBytes(await tabIcon.getAttribute('href')));
      assert.equal(`${tabWidth}x${tabHeight}`, await tabIcon.getAttribute('sizes'));

      const manifest = JSON.parse((await fetchBytes('manifest.webmanifest')).toString('utf8'));
      assert.equal(manifest.id, './');
      const png = manifest.icons.filter((icon) => icon.type === 'image/png');
      for (const icon of png) {
        const [width, height] = pngSize(await fetchBytes(icon.src));
        assert.equal(`${width}x${height}`, icon.sizes, icon.src);
      }
      assert.deepEqual(png.map((icon) => icon.sizes).sort(), ['192x192', '512x512', '512x512']);
      assert.equal(png.filter((icon) => icon.purpose === 'maskable').length, 1);
    } finally {
      await context.close();
    }
  });

  it('has one heading of level 1 for screen readers', async () => {
    const {context, page} = await openProgram(shared.browser, shared.site.url);
    try {
      const headings = page.getByRole('heading', {level: 1});
      assert.equal(await headings.count(), 1);
      assert.equal(await headings.textContent(), 'Kuchtiklo');
    } finally {
      await context.close();
    }
  });

  it('runs its scripts by their hashes alone, and nothing the program does breaks the policy', async () => {
    const {context, page, errors} = await openProgram(shared.browser, shared.site.url, {initScript: NOTE_VIOLATIONS});
    const messages = [];
    page.on('console', (message) => { if (message.type() === 'error') messages.push(message.text()); });
    try {
      const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
      const scripts = policy.split(';').map((part) => part.trim()).find((part) => part.startsWith('script-src'));
      assert.doesNotMatch(scripts, /'unsafe-inline'|'unsafe-eval'|\*/);
      assert.match(scripts, /'sha256-/);
      assert.match(policy, /object-src 'none'/);
      assert.match(policy, /base-uri 'none'/);
      await calculate(page, '10');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
      await calculate(page, 'abc');
      const dialog = await errorDialog(page);
      await dialog.getByRole('button', {name: 'OK'}).click();
      // The offline copy is made once the page is idle; it runs under the policy too.
      await page.evaluate(() => navigator.serviceWorker.ready);
      assert.deepEqual(await page.evaluate(() => window.violations), []);
      assert.deepEqual(messages, []);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
