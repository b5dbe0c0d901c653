// The page on a school's own web server, set up as docs/hosting.md says: Debian's nginx, run here
// with the very configuration the doc gives, sends the page's brotli copies with their types and
// caching, and the page runs from it, and again from its offline copy once the server is gone.
import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {freePort} from '../../../tools/browser/engines.mjs';
import {calculate, launchBrowser, newContext, SITE, TIMEOUT} from './harness.mjs';

const DOC = join(dirname(fileURLToPath(import.meta.url)), '../../../docs/hosting.md');
const NGINX = '/usr/sbin/nginx';

// The doc's nginx server block, on PORT of 127.0.0.1 and with the built page as its root.
function serverBlock(port) {
  const block = /```nginx\n([\s\S]*?)```/.exec(readFileSync(DOC, 'utf8'))?.[1];
  assert.ok(block, 'docs/hosting.md has no nginx configuration');
  const placed = block.replace(/listen 80;/, `listen 127.0.0.1:${port};`).replace(/root \/var\/www\/kuchtiklo;/, `root ${SITE};`);
  assert.notEqual(placed, block, 'the doc\'s nginx configuration no longer listens on 80 with root /var/www/kuchtiklo');
  return placed;
}

// Answers once `url` answers at all, or fails after the hang guard.
async function answering(url) {
  const until = Date.now() + TIMEOUT;
  for (;;) {
    try {
      await fetch(url);
      return;
    } catch (error) {
      if (Date.now() > until) throw new Error(`${url} never answered: ${error.message}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

describe('the page behind nginx, set up as docs/hosting.md says', () => {
  let browser;
  let nginx;
  let prefix;
  let url;
  before(async () => {
    browser = await launchBrowser();
    const port = await freePort();
    prefix = mkdtempSync(join(tmpdir(), 'kuchtiklo-nginx-'));
    mkdirSync(join(prefix, 'logs'));
    // The parts a machine's own nginx.conf holds around the server block: its modules and its own
    // files. Started by root, its workers read the page as root too: the tree may lie in root's
    // home, which nginx's default user could not read.
    const user = process.getuid() === 0 ? 'user root;\n' : '';
    writeFileSync(join(prefix, 'nginx.conf'), `${user}load_module modules/ngx_http_brotli_static_module.so;
pid ${prefix}/nginx.pid;
error_log ${prefix}/logs/error.log;
events {}
http {
  access_log ${prefix}/logs/access.log;
  client_body_temp_path ${prefix}/body;
  proxy_temp_path ${prefix}/proxy;
  fastcgi_temp_path ${prefix}/fastcgi;
  uwsgi_temp_path ${prefix}/uwsgi;
  scgi_temp_path ${prefix}/scgi;
${serverBlock(port)}
}
`);
    nginx = spawn(NGINX, ['-p', '/usr/share/nginx/', '-c', join(prefix, 'nginx.conf'), '-g', 'daemon off;'], {stdio: 'inherit'});
    url = `http://127.0.0.1:${port}/`;
    await answering(url);
  });
  after(async () => {
    nginx?.kill();
    await browser?.close();
    if (prefix) rmSync(prefix, {recursive: true, force: true});
  });

  it('sends the WebAssembly with brotli, as application/wasm, revalidated on each visit', async () => {
    const response = await fetch(`${url}project1.wasm`, {headers: {'Accept-Encoding': 'br, gzip'}});
    assert.equal(response.status, 200);
    assert.equal(response.headers.get('content-type'), 'application/wasm');
    assert.equal(response.headers.get('content-encoding'), 'br');
    assert.match(response.headers.get('vary') ?? '', /Accept-Encoding/i);
    assert.equal(response.headers.get('cache-control'), 'no-cache');
    const page = await fetch(url, {headers: {'Accept-Encoding': 'gzip'}});
    assert.equal(page.headers.get('content-encoding'), 'gzip');
    assert.match(page.headers.get('content-type'), /^text\/html/);
  });

  it('runs the program, and again from the offline copy once the server is gone', async () => {
    const context = await newContext(browser);
    try {
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
      await calculate(page, '10');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '7,5');
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, {once: true}));
      });
      nginx.kill();
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
      await calculate(page, '8');
      await page.waitForFunction(() => document.getElementById('Label6').textContent === '6');
    } finally {
      await context.close();
    }
  });
});
