// A static file server on 127.0.0.1 that writes down every file it sends, so that the benchmark
// knows what a visit downloaded, whoever asked for it (the page, its service worker, the browser).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.jpg': 'image/jpeg',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves ROOT; resolves to { url, sent, quiet(ms, limit), close() }. `sent` lists
// { path, status, body } in the order the answers went out; the caller empties it between visits.
export function serve(root) {
  const sent = [];
  let busy = 0;
  let lastAnswer = Date.now();
  const server = createServer(async (request, response) => {
    busy++;
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    let status = 200;
    let body;
    try {
      if (!file.startsWith(normalize(root + sep))) throw new Error('outside the served folder');
      body = await readFile(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
    } catch {
      status = 404;
      body = Buffer.from('not found\n');
      response.writeHead(404, { 'Content-Type': 'text/plain' });
    }
    response.end(request.method === 'HEAD' ? undefined : body);
    sent.push({ path, status, body });
    busy--;
    lastAnswer = Date.now();
  });
  // Resolves once nothing has been asked for during `ms`, or rejects after `limit` ms.
  const quiet = (ms, limit) => new Promise((resolve, reject) => {
    const start = Date.now();
    const check = setInterval(() => {
      if (busy === 0 && Date.now() - lastAnswer >= ms) {
        clearInterval(check);
        resolve();
      } else if (Date.now() - start > limit) {
        clearInterval(check);
        reject(new Error(`${root}: still downloading after ${limit} ms`));
      }
    }, 25);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      sent,
      quiet,
      close: () => new Promise(done => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}
