// The page under forced colours, as a Windows contrast theme makes every browser show it (Chromium's
// emulation, dark and light): every text of the window and of the error box readable where the
// browser draws it, on its element's background and on the backplate the browser puts behind text,
// the focus visible, and the busy state of a press made before the program runs.
import {describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {calculate, errorDialog, openProgram, sharedBrowserAndSite} from './harness.mjs';
import {assertReadable, TEXTS} from './text_contrast.mjs';

const shared = sharedBrowserAndSite();

describe('the page under forced colours', () => {
  for (const colorScheme of ['dark', 'light']) {
    it(`keeps every text readable, the focus visible and an early press seen, in a ${colorScheme} theme`, async () => {
      const {context, page} = await openProgram(shared.browser, shared.site.url, {forcedColors: 'active', colorScheme});
      try {
        assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
        await calculate(page, '10');
        await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
        assertReadable(await page.evaluate(TEXTS), 'the window');
        // Tab reaches the button: its focus ring is drawn, in a colour of its own.
        await page.locator('#Edit2').focus();
        await page.keyboard.press('Tab');
        const ring = await page.locator('#Button1').evaluate((button) => {
          const style = getComputedStyle(button);
          return {style: style.outlineStyle, width: parseFloat(style.outlineWidth), colour: style.outlineColor, face: style.backgroundColor};
        });
        assert.notEqual(ring.style, 'none', 'the focused button has no outline');
        assert.ok(ring.width >= 1, `the focused button's outline is ${ring.width} px`);
        assert.notEqual(ring.colour, ring.face, 'the focus ring has the colour of the button');
        // A press before the program runs shows as busy: the button looks other than at rest.
        const rest = await page.locator('#Button1').evaluate((button) => getComputedStyle(button).opacity);
        const busy = await page.locator('#Button1').evaluate((button) => {
          button.setAttribute('aria-busy', 'true');
          const opacity = getComputedStyle(button).opacity;
          button.removeAttribute('aria-busy');
          return opacity;
        });
        assert.notEqual(busy, rest, 'a busy button looks as one at rest');
        await calculate(page, 'abc');
        await errorDialog(page);
        assertReadable(await page.evaluate(TEXTS), 'the error box');
      } finally {
        await context.close();
      }
    });
  }
});
