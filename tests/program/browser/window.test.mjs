// The window in a desktop-sized browser: its layout, its answers under a Slovak and an English
// browser language, the error box, and what a screen reader finds.
import {describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {boxes, calculate, errorDialog, openProgram, sharedBrowserAndSite, waitForEnd} from './harness.mjs';

const shared = sharedBrowserAndSite();

// Input, and what the result shows with "," as the decimal separator; null: the error box.
const ANSWERS = [
  ['10', '7,5'], ['9', '6,75'], ['19', '14,25'], ['4', '3'], ['1', '0,75'], ['2', '1,5'], ['0', '0'], ['-4', '-3'],
  ['+8', '6'], ['  8', '6'],
  ['$10', '12'], ['x10', '12'], ['0x10', '12'], ['%101', '3,75'], ['&17', '11,25'],
  ['2147483647', '1610612735,25'], ['-2147483648', '-1610612736'],
  ['8 ', null], ['7.5', null], ['7,5', null], ['abc', null], ['', null], ['0'.repeat(255) + '1', null],
];

const REPORT_END = '\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.';

for (const [locale, separator] of [['sk-SK', ','], ['en-US', '.']]) {
  describe(`answers under ${locale}`, () => {
    it('shows every row of the answer table, and an error keeps the previous result', async () => {
      const {context, page, errors} = await openProgram(shared.browser, shared.site.url, {locale});
      try {
        let previous = '';
        for (const [input, expected] of ANSWERS) {
          await calculate(page, input);
          if (expected === null) {
            const dialog = await errorDialog(page);
            assert.equal(await page.locator('#error-text').textContent(), `"${input}" is an invalid integer.${REPORT_END}`, input);
            await dialog.getByRole('button', {name: 'OK'}).click();
            await dialog.waitFor({state: 'hidden'});
            assert.equal(await page.locator('#Label6').textContent(), previous, `${input}: the previous result stays`);
            assert.equal(await page.locator('#Edit2').inputValue(), input, `${input}: the typed text stays`);
          } else {
            previous = expected.replace(',', separator);
            await page.waitForFunction((text) => document.getElementById('Label6').textContent === text, previous);
          }
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  });
}

describe('decimal separator', () => {
  // The page has a worker read it once the window is shown; without one, the program reads it
  // itself when it first shows a number.
  for (const [locale, expected] of [['sk-SK', '7,5'], ['en-US', '7.5']]) {
    it(`is the browser's under ${locale} where the page can start no worker`, async () => {
      const {context, page} = await openProgram(shared.browser, shared.site.url, {
        locale, initScript: () => { delete window.Worker; },
      });
      try {
        assert.equal(await page.evaluate(() => typeof Worker), 'undefined');
        await calculate(page, '10');
        await page.waitForFunction((text) => document.getElementById('Label6').textContent === text, expected);
      } finally {
        await context.close();
      }
    });
  }
});

describe('layout', () => {
  it('places every control where it was designed, in a window of the designed size and colour', async () => {
    const {context, page, requested} = await openProgram(shared.browser, shared.site.url);
    try {
      assert.equal(await page.title(), 'Form1');
      const form = await page.locator('.form').evaluate((element) => ({
        width: element.offsetWidth, height: element.offsetHeight, color: getComputedStyle(element).backgroundColor,
      }));
      assert.deepEqual(form, {width: 762, height: 744, color: 'rgb(192, 220, 192)'});
      const placed = await boxes(page);
      const designed = {
        Label1: [48, 128], Label2: [48, 168], Label3: [552, 168], Edit2: [472, 161, 80, 31], Label5: [208, 40],
        Image1: [112, 224, 272, 184], Label4: [488, 312], Label6: [520, 344, 1, 1], Label7: [560, 344],
        Button1: [488, 224, 111, 57],
      };
      for (const [name, [left, top, width, height]] of Object.entries(designed)) {
        assert.equal(placed[name].left, left, `${name} left`);
        assert.equal(placed[name].top, top, `${name} top`);
        if (width !== undefined) assert.deepEqual([placed[name].width, placed[name].height], [width, height], `${name} size`);
      }
      // The narrowed face keeps the question clear of the box and the box clear of its end.
      assert.ok(placed.Label2.left + placed.Label2.width <= placed.Edit2.left, `question ends at ${placed.Label2.left + placed.Label2.width}`);
      for (const name of ['Label1', 'Label2', 'Label3', 'Label4', 'Label7'])
        assert.ok(placed[name].height >= 20 && placed[name].height <= 26, `${name} height ${placed[name].height}`);
      const fontInUse = await page.evaluate(() => document.fonts.check('italic bold 19px "Comic Neue 90"'));
      assert.ok(fontInUse, 'the web font is loaded');
      // The designed face comes first, for visitors who have it.
      assert.match(await page.locator('#Label1').evaluate((label) => getComputedStyle(label).fontFamily), /^"Balloon Bd AT", "Comic Neue 90"/);
      // Everything comes from the page's own server.
      const origin = new URL(shared.site.url).origin;
      assert.ok(requested.length > 0);
      for (const address of requested) assert.ok(address.startsWith(origin) || address.startsWith('blob:' + origin), address);
    } finally {
      await context.close();
    }
  });

  for (const colorScheme of ['light', 'dark']) {
    it(`keeps black labels on the green and the button in the highlight colours under a ${colorScheme} theme`, async () => {
      const {context, page} = await openProgram(shared.browser, shared.site.url, {colorScheme});
      try {
        const colours = await page.evaluate(() => {
          const probe = document.createElement('div');
          probe.style.background = 'Highlight';
          probe.style.color = 'HighlightText';
          document.body.append(probe);
          const highlight = [getComputedStyle(probe).backgroundColor, getComputedStyle(probe).color];
          probe.remove();
          const style = (id) => getComputedStyle(document.getElementById(id));
          return {
            labels: ['Label1', 'Label4', 'Label5', 'Label7'].map((id) => [style(id).color, style(id).backgroundColor]),
            button: [style('Button1').backgroundColor, style('Button1').color].join() === highlight.join(),
          };
        });
        for (const label of colours.labels) assert.deepEqual(label, ['rgb(0, 0, 0)', 'rgba(0, 0, 0, 0)']);
        assert.ok(colours.button, 'the button has the highlight colour, its text the highlight\'s text colour');
      } finally {
        await context.close();
      }
    });
  }

  it('draws the picture at its natural size from the top-left, clipped to its box', async () => {
    const {context, page} = await openProgram(shared.browser, shared.site.url);
    try {
      const picture = await page.locator('#Image1').evaluate(async (box) => {
        const image = box.querySelector('img');
        await image.decode();  // asked for once the window has painted
        const outer = box.getBoundingClientRect();
        const inner = image.getBoundingClientRect();
        return {natural: [image.naturalWidth, image.naturalHeight], shown: [inner.width, inner.height],
          offset: [inner.left - outer.left, inner.top - outer.top], clipped: getComputedStyle(box).overflow};
      });
      assert.deepEqual(picture, {natural: [276, 183], shown: [276, 183], offset: [0, 0], clipped: 'hidden'});
    } finally {
      await context.close();
    }
  });

  it('lays the box and button over the rest and tabs from the box to the button', async () => {
    const {context, page} = await openProgram(shared.browser, shared.site.url);
    try {
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit2');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');
      const onTop = await page.evaluate(() => ['Edit2', 'Button1'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return document.elementFromPoint(box.left + 3, box.top + box.height / 2)?.id;
      }));
      assert.deepEqual(onTop, ['Edit2', 'Button1']);
      // Enter in the box and Escape press nothing.
      await page.locator('#Edit2').fill('8');
      await page.locator('#Edit2').press('Enter');
      await page.keyboard.press('Escape');
      assert.equal(await page.locator('#Label6').textContent(), '');
    } finally {
      await context.close();
    }
  });

  it('keeps the result left of "KG" and pushes "KG" right for a long result', async () => {
    const {context, page} = await openProgram(shared.browser, shared.site.url);
    try {
      const cases = [['4', false], ['2147483647', true], ['8', false]];
      for (const [input, pushed] of cases) {
        await calculate(page, input);
        await page.waitForFunction(() => document.getElementById('Label6').textContent !== '');
        const placed = await boxes(page);
        const resultEnd = placed.Label6.left + placed.Label6.width;
        assert.equal(placed.Label6.left, 520, input);
        assert.ok(resultEnd < placed.Label7.left, `${input}: result ends at ${resultEnd}, KG at ${placed.Label7.left}`);
        if (pushed) assert.ok(placed.Label7.left > 560 && placed.Label7.left - resultEnd <= 8, `${input}: KG at ${placed.Label7.left}`);
        else assert.equal(placed.Label7.left, 560, input);
      }
    } finally {
      await context.close();
    }
  });
});

describe('error box', () => {
  it('is modal, captioned "project1", and OK carries on', async () => {
    const {context, page} = await openProgram(shared.browser, shared.site.url);
    try {
      await calculate(page, '10');
      await calculate(page, 'abc');
      const dialog = await errorDialog(page);
      assert.equal(await dialog.getByRole('heading').textContent(), 'project1');
      assert.deepEqual(await dialog.getByRole('button').allTextContents(), ['OK', 'Zrušiť']);
      // Nothing behind it takes input: clicks on the input box and the button and typing do not
      // reach the window (a click that reached the button would open a second box after OK).
      const box = await page.locator('#Edit2').boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      await page.keyboard.type('5');
      const button = await page.locator('#Button1').boundingBox();
      await page.mouse.click(button.x + 10, button.y + 10);
      assert.equal(await page.locator('#Edit2').inputValue(), 'abc');
      assert.equal(await page.getByRole('dialog').count(), 1);
      // The keys go round the box's buttons and stay in it, from either end.
      const focused = () => page.evaluate(() => document.activeElement.textContent);
      const walked = [];
      for (const key of ['Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
        await page.keyboard.press(key);
        walked.push(await focused());
      }
      assert.deepEqual(walked, ['Zrušiť', 'OK', 'Zrušiť', 'OK']);
      // The window stays in the accessibility tree while the focus moves into the box: a screen
      // reader that sees the control it was on vanish with the move says nothing of the box.
      assert.equal(await page.locator('#program').evaluate((main) => main.closest('[inert]') === null &&
          !document.getElementById('error').matches(':modal')), true);
      await dialog.getByRole('button', {name: 'OK'}).click();
      await dialog.waitFor({state: 'hidden'});
      assert.equal(await page.locator('#Label6').textContent(), '7,5');
      await calculate(page, '4');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '3');
    } finally {
      await context.close();
    }
  });

  // The page's own texts follow the browser's language; the report's text does not.
  const PAGE_TEXTS = {
    'sk-SK': {cancel: 'Zrušiť', ended: 'Program sa skončil (kód ukončenia 0).', again: 'Spustiť znova'},
    'en-US': {cancel: 'Cancel', ended: 'The program has ended (exit code 0).', again: 'Start again'},
  };
  for (const [how, locale, choose] of [
    ['Cancel', 'sk-SK', (dialog, texts) => dialog.getByRole('button', {name: texts.cancel}).click()],
    ['Cancel', 'en-US', (dialog, texts) => dialog.getByRole('button', {name: texts.cancel}).click()],
    ['Esc', 'sk-SK', (dialog) => dialog.press('Escape')],
  ]) {
    it(`${how} under ${locale} ends the program with exit code 0 and the window takes no more input`, async () => {
      const texts = PAGE_TEXTS[locale];
      const {context, page, errors} = await openProgram(shared.browser, shared.site.url, {locale});
      try {
        await calculate(page, '10');
        await page.waitForFunction(() => document.getElementById('Label6').textContent !== '');
        const shown = await page.locator('#Label6').textContent();
        await calculate(page, '');
        await choose(await errorDialog(page), texts);
        assert.equal(await waitForEnd(page), 0);
        assert.equal(await page.locator('.frame').evaluate((frame) => frame.inert), true);
        await page.locator('#Edit2').evaluate((box) => { box.value = '4'; });
        await page.locator('#Button1').dispatchEvent('click');
        await page.locator('#Button1').evaluate((button) => button.click());
        assert.equal(await page.locator('#Label6').textContent(), shown);
        assert.equal(await page.getByRole('dialog').count(), 0);
        const notice = page.getByRole('status').filter({hasText: texts.ended});
        assert.equal((await notice.textContent()).replace(/\s+/g, ' ').trim(), `${texts.ended} ${texts.again}`);
        assert.deepEqual(errors, []);
        // And it can be started again.
        await notice.getByRole('button', {name: texts.again}).click();
        await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
        assert.equal(await page.locator('#Label6').textContent(), '');
      } finally {
        await context.close();
      }
    });
  }
});

describe('screen readers', () => {
  it('find the box by its question and its context, the button, the result told as a sentence and the alert dialog', async () => {
    // Every text the live region takes, in order: what a screen reader is told.
    const {context, page} = await openProgram(shared.browser, shared.site.url, {initScript: () => {
      window.told = [];
      new MutationObserver(() => {
        const region = document.getElementById('announcement');
        if (region && region.textContent && region.textContent !== window.told.at(-1)) window.told.push(region.textContent);
        if (region && !region.textContent && window.told.at(-1) !== '') window.told.push('');
      }).observe(document, {subtree: true, childList: true, characterData: true});
    }});
    try {
      const box = page.getByRole('textbox', {name: 'Akú hmotnosť bude mať mäso po uvarení, ak dáme variť \u2026 kg surového mäsa?'});
      assert.equal(await box.evaluate((element) => document.getElementById(element.getAttribute('aria-describedby')).textContent),
          'Mäso stratilo varením  25% svojej hmotnosti.');
      await box.fill('10');
      assert.equal(await box.getAttribute('inputmode'), 'numeric');
      const button = page.getByRole('button', {name: 'Výsledok'});
      await button.click();
      const status = page.locator('#announcement');
      assert.equal(await page.locator('.frame :is([aria-live], [role=status], [role=alert], [role=log])').count(), 1,
          'one live region: the result itself is not one');
      await page.waitForFunction(() => window.told.filter(Boolean).length === 1);
      assert.equal((await status.textContent()).trim(), 'Mäso bude mať 7,5 KG');
      await button.click();
      await page.waitForFunction(() => window.told.filter(Boolean).length === 2);
      // The second time with a trailing no-break space, so that no reader takes it for a copy.
      assert.deepEqual(await page.evaluate(() => window.told.filter(Boolean)), ['Mäso bude mať 7,5 KG', 'Mäso bude mať 7,5 KG\u00a0'],
          'the same result again is told again');
      await box.fill('x');
      await button.click();
      const dialog = page.getByRole('dialog', {name: 'project1'});
      await dialog.waitFor();
      const described = await dialog.evaluate((element) => document.getElementById(element.getAttribute('aria-describedby')).textContent);
      assert.match(described, /^"x" is an invalid integer\./);
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
      assert.equal(await page.evaluate(() => window.told.filter(Boolean).length), 2, 'the error is told by its box alone');
      // The box takes the last answer back from the live region, so that nothing there is read
      // again once it closes; the next answer is told as before.
      assert.equal(await status.textContent(), '', 'the live region is empty while the box is open');
      await page.keyboard.press('Enter');
      await dialog.waitFor({state: 'hidden'});
      assert.equal(await status.textContent(), '', 'and after OK');
      await box.fill('10');
      await button.click();
      await page.waitForFunction(() => window.told.filter(Boolean).length === 3);
      assert.equal(await status.textContent(), 'Mäso bude mať 7,5 KG');
    } finally {
      await context.close();
    }
  });
});
