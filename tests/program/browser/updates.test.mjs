// A new version put on the server reaches a returning visitor, whatever the server says of
// caching: offered in the open page, shown on the next visit, and kept for offline use alone. The
// first offline copy costs no second download.
import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, gzipSync} from 'node:zlib';
import {fetchedTwice, logDownloads} from '../../../tools/browser/downloads.mjs';
import {closeServer, launchBrowser, newContext, serveSite, SITE} from './harness.mjs';

const DAY = 24 * 60 * 60 * 1000;

// A copy of the built page as a version of its own: its root element names it, and its service
// worker differs as a new build's does, each with its compressed copies made anew, as the build makes
// them. Its files are dated `age` ms ago, as on a server where they have lain that long (which lets a
// browser keep them for a while when the server says nothing).
function version(folder, name, age) {
  const dir = join(folder, name);
  cpSync(SITE, dir, {recursive: true});
  const rewrite = (file, change) => {
    const text = change(readFileSync(file, 'utf8'));
    writeFileSync(file, text);
    writeFileSync(`${file}.br`, brotliCompressSync(text));
    writeFileSync(`${file}.gz`, gzipSync(text));
  };
  rewrite(join(dir, 'index.html'), (text) => text.replace('<html lang="sk"', `<html lang="sk" data-version="${name}"`));
  rewrite(join(dir, 'sw.js'), (text) => text.replace(/const CACHE = 'kuchtiklo-([^']*)'/, `const CACHE = 'kuchtiklo-$1-${name}'`));
  const when = new Date(Date.now() - age);
  for (const file of readdirSync(dir)) utimesSync(join(dir, file), when, when);
  return dir;
}

// Opens the page in `context` and waits until its controls take input and a service worker serves it.
async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, {once: true}));
  });
  return page;
}

let browser;
let folder;
before(async () => {
  browser = await launchBrowser();
  folder = mkdtempSync(join(tmpdir(), 'kuchtiklo-versions-'));
});
after(async () => {
  await browser?.close();
  rmSync(folder, {recursive: true, force: true});
});

describe('the first offline copy', () => {
  it('is made from what the first visit fetched, from a server without validators too', async () => {
    const site = await serveSite(SITE, {cacheControl: null, validators: false});
    const context = await newContext(browser);
    // Every file the browser got from the server with its body, the page's requests and the worker's.
    const downloads = logDownloads(context);
    try {
      await visit(context, site.url);
      const downloaded = await downloads();
      assert.ok(downloaded.some((download) => download.path === '/project1.wasm'), JSON.stringify(downloaded));
      assert.deepEqual(fetchedTwice(downloaded), [], 'nothing downloaded twice');
    } finally {
      await context.close();
      await closeServer(site.server);
    }
  });
});

describe('a new version on the server', () => {
  for (const cacheControl of [null, 'no-cache']) {
    it(`is offered in the open page and shown on the next visit (${cacheControl ?? 'no Cache-Control'})`, async () => {
      const first = version(folder, `first-${cacheControl ?? 'heuristic'}`, 10 * DAY);
      const second = version(folder, `second-${cacheControl ?? 'heuristic'}`, 0);
      const versionOf = (page) => page.evaluate(() => document.documentElement.dataset.version);
      const site = await serveSite(first, {cacheControl});
      const context = await newContext(browser);
      try {
        (await visit(context, site.url)).close();
        site.deploy(second);

        // The page comes from the first version's offline copy; the new version arrives meanwhile.
        const open = await visit(context, site.url);
        const notice = open.locator('#update');
        await notice.waitFor({state: 'visible'});
        assert.equal((await notice.innerText()).trim(), 'Je pripravená nová verzia. Načítať');
        assert.equal(await notice.getAttribute('role'), 'status');
        assert.equal(await versionOf(open), `first-${cacheControl ?? 'heuristic'}`, 'the open page was not reloaded under the user');
        await open.close();

        const next = await visit(context, site.url);
        assert.equal(await versionOf(next), `second-${cacheControl ?? 'heuristic'}`);
        assert.ok(await next.locator('#update').isHidden());

        // The offline copy is the new version, and only it is kept.
        await closeServer(site.server);
        await context.setOffline(true);
        await next.reload();
        await next.waitForFunction(() => document.documentElement.dataset.state === 'running');
        assert.equal(await versionOf(next), `second-${cacheControl ?? 'heuristic'}`);
        assert.equal(await next.evaluate(async () => (await caches.keys()).length), 1);
      } finally {
        await context.close();
        if (site.server.listening) await closeServer(site.server);
      }
    });
  }
});
