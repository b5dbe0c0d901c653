// The window at any width, zoom, font size and text spacing: as designed where it fits, and as one
// readable column of large enough texts and targets where it does not.
import {describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {withMinimumFontSize} from '../../../tools/browser/launch.mjs';
import {calculate, openProgram, sharedBrowserAndSite, TIMEOUT} from './harness.mjs';

const shared = sharedBrowserAndSite();

// Everything the checks below need of the page as it is now, in CSS pixels.
function measure(page) {
  return page.evaluate(() => {
    const controls = [...document.querySelectorAll('[data-handle]')].map((control) => {
      const box = control.getBoundingClientRect();
      const style = getComputedStyle(control);
      // An inline text that wraps is one box per row it takes.
      const rows = [...control.getClientRects()].map((r) => ({left: r.left, right: r.right, top: r.top, bottom: r.bottom}));
      return {id: control.id, rows, left: box.left, right: box.right, top: box.top, bottom: box.bottom, width: box.width,
        height: box.height, fontSize: parseFloat(style.fontSize), hasText: control.textContent.trim() !== '' || control.tagName === 'INPUT',
        clipped: control.tagName !== 'INPUT' && !control.classList.contains('picture') && control.scrollWidth > control.clientWidth + 1,
        line: control.closest('.line') ? [...document.querySelectorAll('.line')].indexOf(control.closest('.line')) : -1};
    });
    return {controls, column: document.querySelector('.frame').classList.contains('column'),
      scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
      dpr: devicePixelRatio};
  });
}

// Nothing runs out of the page sideways, no two controls overlap and no text is cut off.
function assertNothingLost(layout, where) {
  assert.ok(layout.scrollWidth <= layout.clientWidth, `${where}: the page is ${layout.scrollWidth} wide in ${layout.clientWidth}`);
  const shown = layout.controls.filter((c) => c.width * c.height > 1);
  for (const c of shown) {
    assert.ok(!c.clipped, `${where}: ${c.id}'s text is cut off`);
    assert.ok(c.left >= -0.5 && c.right <= layout.clientWidth + 0.5, `${where}: ${c.id} from ${c.left} to ${c.right}`);
    for (const o of shown) {
      if (o === c) continue;
      for (const a of c.rows) {
        for (const b of o.rows) {
          const apart = a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
          assert.ok(apart, `${where}: ${c.id} overlaps ${o.id}`);
        }
      }
    }
  }
}

const byId = (layout, id) => layout.controls.find((c) => c.id === id);

describe('the window where it fits', () => {
  it('stands as designed on a wide screen', async () => {
    const {context, page} = await openProgram(shared.browser, shared.site.url, {viewport: {width: 1600, height: 900}});
    try {
      const box = await page.locator('.form').boundingBox();
      assert.deepEqual([box.width, box.height], [762, 744]);
      assert.equal((await measure(page)).column, false);
    } finally {
      await context.close();
    }
  });
});

describe('the window on phones', () => {
  for (const [width, height] of [[360, 640], [390, 844], [640, 360]]) {
    it(`reads as one column at ${width} × ${height}, with texts and targets large enough, and a tap calculates`, async () => {
      const {context, page} = await openProgram(shared.browser, shared.site.url,
          {viewport: {width, height}, hasTouch: true, isMobile: true, deviceScaleFactor: 3});
      try {
        const layout = await measure(page);
        assert.equal(layout.column, true);
        assertNothingLost(layout, `${width} × ${height}`);
        for (const c of layout.controls.filter((control) => control.hasText))
          assert.ok(c.fontSize >= 16, `${c.id} at ${c.fontSize}px`);
        for (const id of ['Edit2', 'Button1']) {
          const c = byId(layout, id);
          assert.ok(c.width >= 48 && c.height >= 48, `${id} is ${c.width} × ${c.height}`);
        }
        // The box stays in its question's sentence; the result keeps its unit and its lead-in.
        const [question, box, rest] = ['Label2', 'Edit2', 'Label3'].map((id) => byId(layout, id));
        assert.ok(question.line === box.line && box.line === rest.line, 'the question, its box and its end share a line');
        assert.equal(byId(layout, 'Label6').line, byId(layout, 'Label7').line);
        assert.equal(byId(layout, 'Label4').line + 1, byId(layout, 'Label6').line);
        const picture = byId(layout, 'Image1');
        assert.ok(Math.abs(picture.width / picture.height - 276 / 184) < 0.03, `the picture is ${picture.width} × ${picture.height}`);
        // Stretched over the column at three device pixels to the CSS pixel, a raster picture needs
        // some 1,000 pixels across to stay sharp; a drawing is sharp at any size.
        const image = await page.locator('#Image1 img').evaluate(async (img) => ({
          type: (await fetch(img.currentSrc)).headers.get('content-type'), pixels: img.naturalWidth,
          needed: img.getBoundingClientRect().width * devicePixelRatio * 0.75}));
        assert.ok(image.type === 'image/svg+xml' || image.pixels >= image.needed,
            `the picture is a ${image.type} of ${image.pixels} pixels across, drawn over ${image.needed / 0.75}`);

        await page.locator('#Edit2').tap();
        await page.keyboard.type('10');
        await page.keyboard.press('Enter');
        assert.equal(await page.evaluate(() => document.activeElement.id), '', 'Enter put the keypad away');
        assert.equal(await page.locator('#Label6').textContent(), '', 'Enter alone does not calculate');
        assert.ok(await page.locator('#Button1').isVisible());
        await page.locator('#Button1').tap();
        await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
        assertNothingLost(await measure(page), `${width} × ${height} with a result`);
      } finally {
        await context.close();
      }
    });
  }
});

describe("the window under the browser's zoom", () => {
  // Zoom on a 1280 × 800 screen: the page gets that many CSS pixels fewer, each drawn with more device pixels.
  const zoomed = async (factor) => {
    const {context, page} = await openProgram(shared.browser, shared.site.url,
        {viewport: {width: Math.round(1280 / factor), height: Math.round(800 / factor)}, deviceScaleFactor: factor});
    const layout = await measure(page);
    await context.close();
    return layout;
  };
  it('makes the text larger as the zoom grows, and loses nothing down to 320 CSS pixels', async () => {
    const question = (layout) => byId(layout, 'Label2').fontSize * layout.dpr;
    const [normal, twice, four] = [await zoomed(1), await zoomed(2), await zoomed(4)];
    assert.equal(normal.column, false);
    assert.ok(question(twice) >= 1.9 * question(normal), `200 %: ${question(twice)} against ${question(normal)}`);
    assert.ok(question(four) >= 3.8 * question(normal), `400 %: ${question(four)} against ${question(normal)}`);
    assertNothingLost(twice, '200 %');
    assertNothingLost(four, '400 % (320 CSS pixels)');
  });

  it('opens at its top with the focus in the box, on a phone held sideways at 200 %', async () => {
    // 640 × 360 at 200 %: the box starts below the screen's lower edge.
    const {context, page} = await openProgram(shared.browser, shared.site.url,
        {viewport: {width: 320, height: 180}, deviceScaleFactor: 2, hasTouch: true});
    try {
      await page.waitForFunction(() => document.activeElement.id === 'Edit2');
      assert.equal(await page.evaluate(() => scrollY), 0, 'the page scrolled to the box');
      const firstSentence = await page.evaluate(() => document.getElementById('Label1').getBoundingClientRect().top);
      assert.ok(firstSentence >= 0 && firstSentence < 180, `the first sentence at ${firstSentence}`);
    } finally {
      await context.close();
    }
  });
});

describe('the window with larger text', () => {
  // "Výsledok" whole in its button, and nothing else lost.
  async function assertReadable(page, where) {
    await page.waitForFunction(() => document.querySelector('.frame').classList.contains('column'));
    assertNothingLost(await measure(page), where);
    const button = await page.locator('#Button1').evaluate((b) => ({text: b.scrollWidth, box: b.clientWidth}));
    assert.ok(button.text <= button.box, `${where}: "Výsledok" is whole in its button (${button.text} in ${button.box})`);
  }

  for (const size of [24, 32]) {
    it(`leaves nothing overlapping or cut off with a minimum font size of ${size} px`, async () => {
      await withMinimumFontSize(size, {viewport: {width: 1280, height: 800}, locale: 'sk-SK'}, async (context) => {
        context.setDefaultTimeout(TIMEOUT);
        const page = await context.newPage();
        await page.goto(shared.site.url);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
        await calculate(page, '10');
        await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
        await assertReadable(page, `minimum font size ${size} px`);
      });
    });
  }

  it('leaves nothing overlapping or cut off with the text spacing of WCAG 1.4.12, added to the open page', async () => {
    // The style is added as the criterion's test bookmarklet adds it, which the page's policy allows for styles.
    const {context, page} = await openProgram(shared.browser, shared.site.url, {viewport: {width: 1280, height: 800}});
    try {
      await calculate(page, '10');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
      await page.evaluate(() => {
        const style = document.createElement('style');
        style.textContent = '* { line-height: 1.5 !important; letter-spacing: 0.12em !important;' +
          ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }';
        document.head.append(style);
      });
      await assertReadable(page, 'text spacing');
    } finally {
      await context.close();
    }
  });
});
