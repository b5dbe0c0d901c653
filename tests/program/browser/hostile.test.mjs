// Hostile input, as on the desktops: nothing crashes or hangs, the box quotes the text, nothing is lost.
import {describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {calculate, errorDialog, openProgram, sharedBrowserAndSite} from './harness.mjs';

const shared = sharedBrowserAndSite();

const MEGABYTE = '7'.repeat(1 << 20);

// Input, and the start of the quoted text in the error box; null: it calculates to 6.
const CASES = [
  ['control characters', '\x01\x07\x1b10\x7f', '"\x01\x07\x1b10\x7f" is an invalid integer.'],
  ['right-to-left marks', '\u200f10\u200e', '"\u200f10\u200e" is an invalid integer.'],
  ['a 255-byte number', '0'.repeat(254) + '8', null],
  ['a 256-byte number', '0'.repeat(255) + '8', `"${'0'.repeat(255)}8" is an invalid integer.`],
  ['Slovak letters', 'osem kíl', '"osem kíl" is an invalid integer.'],
];

describe('hostile input', () => {
  it('is reported or calculated without losing the previous result', async () => {
    const {context, page, errors} = await openProgram(shared.browser, shared.site.url);
    try {
      await calculate(page, '4');
      for (const [what, input, quoted] of CASES) {
        await calculate(page, input);
        if (quoted === null) {
          await page.waitForFunction(() => document.getElementById('Label6').textContent === '6');
          await calculate(page, '4');
          await page.waitForFunction(() => document.getElementById('Label6').textContent === '3');
          continue;
        }
        const dialog = await errorDialog(page);
        assert.ok((await page.locator('#error-text').textContent()).startsWith(quoted), what);
        await dialog.getByRole('button', {name: 'OK'}).click();
        await dialog.waitFor({state: 'hidden'});
        assert.equal(await page.locator('#Label6').textContent(), '3', what);
        assert.equal(await page.locator('#Edit2').inputValue(), input, what);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  it('takes a pasted megabyte whole and shows it shortened in the error box', async () => {
    const {context, page, errors} = await openProgram(shared.browser, shared.site.url);
    try {
      await calculate(page, '4');
      // Inserted in one piece, as a paste puts it into the box.
      await page.locator('#Edit2').fill(MEGABYTE);
      assert.equal((await page.locator('#Edit2').inputValue()).length, MEGABYTE.length);
      await page.locator('#Button1').click();
      const dialog = await errorDialog(page);
      const shown = await page.locator('#error-text').textContent();
      assert.ok(shown.startsWith('"777'), 'quotes the text');
      assert.ok(shown.includes('\u2026') && shown.length < 2000, `shortened to ${shown.length} characters`);
      assert.ok(shown.includes('" is an invalid integer.'), 'keeps the end of the message');
      await dialog.getByRole('button', {name: 'OK'}).click();
      await dialog.waitFor({state: 'hidden'});
      assert.equal(await page.locator('#Label6').textContent(), '3');
      assert.equal((await page.locator('#Edit2').inputValue()).length, MEGABYTE.length);
      await calculate(page, '8');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '6');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
