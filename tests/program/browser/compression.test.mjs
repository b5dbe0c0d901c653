// The page as a server sends it compressed: beside each of its files that compresses, a brotli and
// a gzip copy of exactly that file, which a server such as nginx or Caddy sends as they are, and a
// browser that takes the program so still runs it.
import {describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {existsSync, readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {calculate, newContext, sharedBrowserAndSite, SITE} from './harness.mjs';

const shared = sharedBrowserAndSite();
const COMPRESSIBLE = /\.(html|js|wasm|webmanifest|svg|txt)$/;

describe('the page compressed', () => {
  it('has a brotli and a gzip copy of each file that compresses, each holding that file', () => {
    const files = readdirSync(SITE).filter((file) => COMPRESSIBLE.test(file));
    for (const wanted of ['index.html', 'project1.js', 'project1.wasm', 'sw.js', 'meat.svg']) assert.ok(files.includes(wanted), wanted);
    for (const file of files) {
      const original = readFileSync(join(SITE, file));
      for (const [suffix, decompress] of [['.br', brotliDecompressSync], ['.gz', gunzipSync]]) {
        assert.ok(existsSync(join(SITE, file + suffix)), `${file}${suffix} is missing`);
        const copy = readFileSync(join(SITE, file + suffix));
        assert.ok(copy.length < original.length, `${file}${suffix} is no smaller than ${file}`);
        assert.ok(decompress(copy).equals(original), `${file}${suffix} holds another text than ${file}`);
      }
    }
  });

  it('runs from its brotli copies as a browser gets them', async () => {
    // No service worker: every file comes from the server.
    const context = await newContext(shared.browser, {serviceWorkers: 'block'});
    try {
      const encodings = new Map();
      context.on('response', async (response) => {
        encodings.set(new URL(response.url()).pathname, await response.headerValue('content-encoding'));
      });
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error));
      await page.goto(shared.site.url);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
      await calculate(page, '10');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
      assert.equal(encodings.get('/project1.wasm'), 'br');
      assert.equal(encodings.get('/'), 'br');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
