// The page in the engines every other browser on a phone uses: WebKit (every browser on an iPhone)
// and Firefox. In each: the answer under a Slovak and an English browser, the error box with OK
// and Cancel, the column a narrow window gets, and a reload with the server gone once the offline
// copy is made; nothing is reported on the page's console.
import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {openInFirefox, openInWebKit} from '../../../../tools/browser/engines.mjs';
import {closeServer, serveSite} from '../harness.mjs';
import {assertReadable, TEXTS} from '../text_contrast.mjs';

// MiniBrowser's window is never narrower than 447 pixels.
const ENGINES = [[openInWebKit, 447], [openInFirefox, 360]];

let site;
before(async () => { site = await serveSite(); });
after(async () => { if (site.server.listening) await closeServer(site.server); });

const running = "return document.documentElement.dataset.state === 'running'";
const result = "return document.getElementById('Label6').textContent";

// Types TEXT into the box, presses the button and waits for ANSWER to show.
async function calculate(page, text, answer) {
  await page.type('Edit2', text);
  await page.click('#Button1');
  await page.until(`${result} === ${JSON.stringify(answer)}`);
}

for (const [open, narrow] of ENGINES) {
  const engine = open === openInWebKit ? 'WebKit' : 'Firefox';
  describe(engine, () => {
    for (const [language, answer] of [['sk-SK', '7,5'], ['en-US', '7.5']]) {
      it(`answers 10 with ${answer} under ${language}, with OK and Cancel in the error box`, async () => {
        const page = await open(site.url, {language, width: 1280, height: 900});
        try {
          await page.until(running);
          assert.equal(await page.run("return document.querySelector('.frame').classList.contains('column')"), false);
          await calculate(page, '10', answer);

          await page.run("document.getElementById('Edit2').value = ''");
          await page.type('Edit2', 'abc');
          await page.click('#Button1');
          await page.until("return document.getElementById('error').open");
          assert.match(await page.run("return document.getElementById('error-text').textContent"), /^"abc" is an invalid integer\./);
          await page.click('#error [value=ok]');
          await page.until("return !document.getElementById('error').open");
          assert.equal(await page.run(result), answer, 'OK leaves the result as it was');
          await page.click('#Button1');
          await page.until("return document.getElementById('error').open");
          await page.click('#error [value=cancel]');
          await page.until("return document.documentElement.dataset.state === 'ended'");
          assert.deepEqual(await page.errors(), []);
        } finally {
          await page.close();
        }
      });
    }

    if (engine === 'Firefox') {
      // Firefox on Linux has no contrast theme to follow: its own preference forces the colours.
      it('keeps every text readable under forced colours', async () => {
        const page = await open(site.url, {language: 'sk-SK', width: 1280, height: 900,
          prefs: {'browser.display.document_color_use': 2}});
        try {
          await page.until(running);
          assert.equal(await page.run("return matchMedia('(forced-colors: active)').matches"), true);
          await calculate(page, '10', '7,5');
          assertReadable(await page.run(`return (${TEXTS})()`), 'the window');
          await page.run("document.getElementById('Edit2').value = ''");
          await page.type('Edit2', 'abc');
          await page.click('#Button1');
          await page.until("return document.getElementById('error').open");
          assertReadable(await page.run(`return (${TEXTS})()`), 'the error box');
        } finally {
          await page.close();
        }
      });
    }

    it(`lays the window out as one column filling a window ${narrow} pixels wide`, async () => {
      const page = await open(site.url, {language: 'sk-SK', width: narrow, height: 800});
      try {
        await page.until(running);
        const layout = await page.run(`const form = document.querySelector('.form').getBoundingClientRect();
          return {column: document.querySelector('.frame').classList.contains('column'), form: form.width,
            page: document.documentElement.clientWidth, scroll: document.documentElement.scrollWidth,
            sentence: ['Label2', 'Edit2', 'Label3'].map((id) => document.getElementById(id).parentElement.className)};`);
        assert.equal(layout.column, true);
        assert.ok(Math.abs(layout.form - layout.page) <= 0.5, `the column is ${layout.form} wide in ${layout.page}`);
        assert.ok(layout.scroll <= layout.page, `the page scrolls sideways: ${layout.scroll} in ${layout.page}`);
        assert.deepEqual(layout.sentence, ['line', 'line', 'line']);
        // The picture, asked for once the window has painted, comes.
        await page.until("const img = document.querySelector('#Image1 img'); return img.complete && img.naturalWidth > 0");
        await calculate(page, '8', '6');
        assert.deepEqual(await page.errors(), []);
      } finally {
        await page.close();
      }
    });

    it('opens and calculates with the server gone once the offline copy is made', async () => {
      const own = await serveSite();
      const page = await open(own.url, {language: 'sk-SK', width: 1280, height: 900});
      try {
        await page.until(running);
        await page.until('return !!(navigator.serviceWorker && navigator.serviceWorker.controller)');
        await closeServer(own.server);
        await page.reload();
        await page.until(running);
        await calculate(page, '4', '3');
        assert.deepEqual(await page.errors(), []);
      } finally {
        await page.close();
        if (own.server.listening) await closeServer(own.server);
      }
    });
  });
}
