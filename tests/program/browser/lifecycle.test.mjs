// The window while the program loads, starting without a window description or without the
// program, and opening again with the network gone.
import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {boxes, calculate, closeServer, errorDialog, launchBrowser, newContext, openProgram, serveSite, SITE,
  SITE_WITHOUT_DESCRIPTION, TIMEOUT, waitForEnd} from './harness.mjs';

// How wide the page is and where the window lies in it, in CSS pixels.
function windowLayout(page) {
  return page.evaluate(() => {
    const box = document.querySelector('.form').getBoundingClientRect();
    return {scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
      left: box.left, right: box.right, width: box.width, height: box.height};
  });
}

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

describe('while the program loads', () => {
  let site;
  before(async () => { site = await serveSite(); });
  after(async () => { await closeServer(site.server); });

  // The page opened with the WebAssembly answered by `answer` (by default once `release` is
  // called) and the page itself changed by `changePage`, if given; with `holdPicture`, the
  // window's picture never comes. No service worker: it would fetch the page again once the
  // program runs, through these routes, as the test ends.
  async function openWhileLoading({holdPicture = false, ...options} = {}, answer, changePage) {
    const context = await newContext(browser, {serviceWorkers: 'block', ...options});
    if (holdPicture) await context.route('**/meat.svg', () => {});
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    await context.route('**/project1.wasm', answer ?? (async (route) => { await released; await route.continue(); }));
    if (changePage) {
      await context.route(site.url, async (route) => {
        const response = await route.fetch();
        await route.fulfill({response, body: changePage(await response.text())});
      });
    }
    const page = await context.newPage();
    await page.goto(site.url, {waitUntil: 'domcontentloaded'});
    return {context, page, release};
  }

  // The page's resource timing of the file whose address ends in `ending`.
  const fileTiming = (page, ending) => page.evaluate((ending) =>
    performance.getEntriesByType('resource').find((file) => file.name.endsWith(ending))?.toJSON(), ending);

  const controls = (page) => page.evaluate(() =>
    Array.from(document.querySelector('.form').children, (element) => [element.id, element.className]));

  it('shows the window the program shows, takes input from the start, and the program takes it over', async () => {
    const {context, page, release} = await openWhileLoading();
    try {
      assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'loading');
      const carried = {boxes: await boxes(page), controls: await controls(page)};
      await page.evaluate(() => { window.carriedInput = document.getElementById('Edit2'); });
      // The picture comes while the program loads, asked for only once the window has painted.
      await page.waitForFunction(() => {
        const img = document.querySelector('#Image1 img');
        return img.complete && img.naturalWidth === 276;
      });
      const pictureAsked = (await fileTiming(page, '/meat.svg'))?.startTime;
      const painted = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime);
      assert.ok(pictureAsked > painted, `picture asked for at ${pictureAsked} ms, first paint at ${painted} ms`);
      // Typed before the program runs, straight away (the box has the focus, as on the desktop), and
      // pressed twice: kept, and handed over once.
      await page.waitForFunction(() => document.activeElement.id === 'Edit2');
      await page.keyboard.type('10');
      await page.locator('#Button1').click();
      await page.locator('#Button1').click();
      assert.equal(await page.locator('#Edit2').inputValue(), '10');
      assert.equal(await page.locator('#Button1').getAttribute('aria-busy'), 'true');
      assert.match(await page.locator('#waiting[aria-live="polite"]').textContent(), /^Výsledok príde/);
      await page.evaluate(() => {
        window.results = [];
        new MutationObserver(() => window.results.push(document.getElementById('Label6').textContent))
          .observe(document.getElementById('Label6'), {childList: true, characterData: true, subtree: true});
      });

      release();
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
      // The WebAssembly is asked for once the window's face is in, never beside it.
      const faceIn = (await fileTiming(page, '.woff2'))?.responseEnd;
      const programAsked = (await fileTiming(page, '/project1.wasm'))?.startTime;
      assert.ok(programAsked >= faceIn, `WebAssembly asked for at ${programAsked} ms, the face in at ${faceIn} ms`);
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
      assert.equal(await page.locator('.frame').count(), 1);
      // The program took the very window over rather than drawing it again.
      assert.ok(await page.evaluate(() => document.getElementById('Edit2') === window.carriedInput));
      assert.deepEqual(await controls(page), carried.controls);
      const shown = await boxes(page);
      for (const [name, place] of Object.entries(shown)) {
        assert.deepEqual([carried.boxes[name].left, carried.boxes[name].top], [place.left, place.top], `${name} place`);
        // Labels take the size of their text once the program has measured it.
        if (!name.startsWith('Label')) assert.deepEqual(carried.boxes[name], place, `${name} size`);
      }
      assert.equal(await page.locator('#Button1').getAttribute('aria-busy'), null);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit2');
      // One press reached the program: the result was shown once.
      await page.waitForTimeout(300);
      assert.deepEqual(await page.evaluate(() => window.results), ['7,5']);
      await calculate(page, '4');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '3');
    } finally {
      await context.close();
    }
  });

  it('puts its own window in place of a carried one that is not the same', async () => {
    // Only the window's markup changes: a changed inline script would no longer match the page's policy.
    const {context, page, release} =
        await openWhileLoading({}, undefined, (html) => html.replaceAll('Výsledok</button>', 'Starý</button>'));
    try {
      assert.equal(await page.locator('#Button1').textContent(), 'Starý');
      await page.locator('#Edit2').fill('4');
      await page.evaluate(() => { window.carriedInput = document.getElementById('Edit2'); });
      release();
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
      assert.equal(await page.locator('.frame').count(), 1);
      assert.equal(await page.locator('#Button1').textContent(), 'Výsledok');
      assert.ok(await page.evaluate(() => document.getElementById('Edit2') !== window.carriedInput));
      assert.equal(await page.locator('#Edit2').inputValue(), '4', 'what was typed went into the new box');
      // The program knows its picture by name only: the page's file stays in the new window.
      assert.ok(await page.locator('#Image1 img').evaluate((img) => img.complete && img.naturalWidth === 276));
      await calculate(page, '4');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '3');
    } finally {
      await context.close();
    }
  });

  it('fits the window to a phone screen before the program runs', async () => {
    const {context, page} = await openWhileLoading(
        {viewport: {width: 360, height: 640}, hasTouch: true, isMobile: true, holdPicture: true});
    try {
      const layout = await windowLayout(page);
      assert.ok(layout.scrollWidth <= layout.clientWidth, `page ${layout.scrollWidth} wide in ${layout.clientWidth}`);
      assert.ok(Math.abs(layout.width - 360) <= 1, `window ${layout.width} wide`);
      // The picture, not in yet, already holds its place in the column: nothing moves when it comes.
      const picture = await page.locator('#Image1 img').evaluate((img) => {
        const box = img.getBoundingClientRect();
        return {loaded: img.naturalWidth > 0, width: box.width, height: box.height};
      });
      assert.equal(picture.loaded, false);
      assert.ok(picture.width > 300 && Math.abs(picture.width / picture.height - 276 / 183) < 0.01,
          `the picture's place is ${picture.width} × ${picture.height}`);
    } finally {
      await context.close();
    }
  });

  it('starts where the server does not call the WebAssembly application/wasm', async () => {
    const {context, page} = await openWhileLoading({}, async (route) => {
      const response = await route.fetch();
      await route.fulfill({response, headers: {...response.headers(), 'content-type': 'application/octet-stream'}});
    });
    try {
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
      await calculate(page, '8');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '6');
    } finally {
      await context.close();
    }
  });

  for (const [what, file] of [['its WebAssembly', 'project1.wasm'], ['its start-up script', 'project1.js']]) {
    it(`says so when ${what} cannot be loaded, and offers to try again`, async () => {
      const context = await newContext(browser, {serviceWorkers: 'block'});
      try {
        await context.route(`**/${file}`, (route) => route.fulfill({status: 404, body: 'gone'}));
        const page = await context.newPage();
        await page.goto(site.url);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'failed');
        const notice = page.getByRole('alert');
        assert.equal((await notice.textContent()).replace(/\s+/g, ' ').trim(), 'Program sa nepodarilo spustiť. Skúsiť znova');
        assert.equal(await page.locator('#program').evaluate((main) => main.inert), true);
        await context.unroute(`**/${file}`);
        await notice.getByRole('button', {name: 'Skúsiť znova'}).click();
        await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
      } finally {
        await context.close();
      }
    });
  }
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
