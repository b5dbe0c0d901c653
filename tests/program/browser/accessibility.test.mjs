// axe-core's audit of the page (WCAG 2.2 A and AA, and its best practices) as people meet it:
// at the start, with a result shown, with the error box open, and as a phone's column.
import {describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {calculate, errorDialog, openProgram, sharedBrowserAndSite} from './harness.mjs';

const AXE = createRequire(import.meta.url).resolve('../../../tools/browser/node_modules/axe-core/axe.min.js');
const RULES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice'];

const shared = sharedBrowserAndSite();

/* global axe */
// axe's violations on the page as it is now, one line each: the rule and where it failed.
async function violations(page) {
  await page.addScriptTag({path: AXE});
  const results = await page.evaluate((tags) => axe.run(document, {runOnly: {type: 'tag', values: tags}}), RULES);
  return results.violations.flatMap((v) => v.nodes.map((node) => `${v.id}: ${node.target.join(' ')}`));
}

describe('the accessibility audit', () => {
  it('finds nothing at the start, with a result, or with the error box open', async () => {
    // axe is added to the page as a script, which the page's own policy would refuse.
    const {context, page} = await openProgram(shared.browser, shared.site.url, {bypassCSP: true});
    try {
      assert.deepEqual(await violations(page), [], 'at the start');
      await calculate(page, '10');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
      assert.deepEqual(await violations(page), [], 'with a result');
      await calculate(page, 'abc');
      await errorDialog(page);
      assert.deepEqual(await violations(page), [], 'with the error box open');
    } finally {
      await context.close();
    }
  });

  it('finds nothing in the column a phone shows', async () => {
    const {context, page} = await openProgram(shared.browser, shared.site.url,
        {bypassCSP: true, viewport: {width: 360, height: 640}, hasTouch: true, isMobile: true});
    try {
      assert.ok(await page.evaluate(() => document.querySelector('.frame').classList.contains('column')));
      assert.deepEqual(await violations(page), []);
    } finally {
      await context.close();
    }
  });
});
