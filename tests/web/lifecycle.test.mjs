// Starting without a window description, phones, and opening again with the network gone.
import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {calculate, closeServer, errorDialog, launchBrowser, openProgram, serveSite, SITE, SITE_WITHOUT_DESCRIPTION,
  TIMEOUT, waitForEnd} from './harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

describe('a page whose program has no window description', () => {
  it('reports the missing description, shows no window and ends with exit code 1', async () => {
    const site = await serveSite(SITE_WITHOUT_DESCRIPTION);
    const {context, page, errors} = await openProgram(browser, site.url);
    try {
      const dialog = await errorDialog(page);
      assert.equal(await page.locator('#error-text').textContent(),
          'Form resource TForm1 not found. For resourceless forms CreateNew constructor must be used. ' +
          'See the global variable RequireDerivedFormResource.');
      assert.equal(await dialog.getByRole('heading').textContent(), 'project1');
      assert.deepEqual(await dialog.getByRole('button').allTextContents(), ['OK']);
      assert.equal(await page.locator('.form').count(), 0);
      await dialog.getByRole('button', {name: 'OK'}).click();
      assert.equal(await waitForEnd(page), 1);
      assert.match(await page.locator('#ended').textContent(), /kód ukončenia 1/);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      await closeServer(site.server);
    }
  });
});

describe('phones', () => {
  let site;
  before(async () => { site = await serveSite(); });
  after(async () => { await closeServer(site.server); });

  for (const [width, height] of [[360, 640], [390, 844]]) {
    it(`shows the whole window at ${width} × ${height} without sideways scrolling, and a tap calculates`, async () => {
      const {context, page} = await openProgram(browser, site.url,
          {viewport: {width, height}, hasTouch: true, isMobile: true, deviceScaleFactor: 2});
      try {
        const layout = await page.evaluate(() => {
          const box = document.querySelector('.form').getBoundingClientRect();
          return {scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
            left: box.left, right: box.right, width: box.width, height: box.height};
        });
        assert.ok(layout.scrollWidth <= layout.clientWidth, `page ${layout.scrollWidth} wide in ${layout.clientWidth}`);
        assert.ok(layout.left >= 0 && layout.right <= width + 0.5, `window from ${layout.left} to ${layout.right}`);
        assert.ok(layout.width >= width - 1, `window ${layout.width} wide: it uses the screen's width`);
        assert.ok(Math.abs(layout.width / layout.height - 762 / 744) < 0.01, 'scaled as a whole');
        await page.locator('#Edit2').tap();
        await page.keyboard.type('10');
        await page.locator('#Button1').tap();
        await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
      } finally {
        await context.close();
      }
    });
  }

  it('keeps the designed size on a wide screen', async () => {
    const {context, page} = await openProgram(browser, site.url, {viewport: {width: 1600, height: 900}});
    try {
      const box = await page.locator('.form').boundingBox();
      assert.deepEqual([box.width, box.height], [762, 744]);
    } finally {
      await context.close();
    }
  });
});

describe('offline', () => {
  it('opens and calculates after one visit with the network gone', async () => {
    const site = await serveSite(SITE);
    const {context, page} = await openProgram(browser, site.url);
    try {
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, {once: true}));
      });
      await closeServer(site.server);
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running', null, {timeout: TIMEOUT});
      await calculate(page, '8');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '6');
      assert.ok(await page.evaluate(() => document.fonts.check('italic bold 19px "Comic Neue 90"')), 'the web font came from the cache');
    } finally {
      await context.close();
      if (site.server.listening) await closeServer(site.server);
    }
  });
});
