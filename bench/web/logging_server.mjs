// A static file server on 127.0.0.1 for the benchmark. It sends text and code compressed with
// gzip -9, as a web server in front of the page would, and writes down every file it sends, so
// that the benchmark knows what a visit downloaded, whoever asked for it (the page, its service
// worker, the browser).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, relative, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

// Content type, and whether gzip makes the file smaller (fonts and pictures are compressed already).
const TYPES = {
  '.html': ['text/html; charset=utf-8', true],
  '.js': ['text/javascript; charset=utf-8', true],
  '.mjs': ['text/javascript; charset=utf-8', true],
  '.css': ['text/css; charset=utf-8', true],
  '.json': ['application/json', true],
  '.webmanifest': ['application/manifest+json', true],
  '.wasm': ['application/wasm', true],
  '.svg': ['image/svg+xml', true],
  '.txt': ['text/plain; charset=utf-8', true],
  '.jpg': ['image/jpeg', false],
  '.png': ['image/png', false],
  '.ico': ['image/x-icon', false],
  '.woff2': ['font/woff2', false],
};

// Serves ROOT; resolves to { url, sent, quiet(ms, limit), close() }. `sent` lists { path, status,
// file, body } in the order the answers went out (`file` relative to ROOT, "/" and "/index.html"
// being the same file; `body` the file's bytes before compression); the caller empties it
// between visits.
export function serve(root) {
  root = resolve(root);
  const sent = [];
  const compressed = new Map();  // file -> its gzip -9 bytes, made once
  let busy = 0;
  let lastAnswer = Date.now();
  const server = createServer(async (request, response) => {
    busy++;
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = join(root, path);
    try {
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside the served folder');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      const [type, compressible] = TYPES[extname(file)] ?? ['application/octet-stream', false];
      const gzip = compressible && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      if (gzip && !compressed.has(file)) compressed.set(file, gzipSync(body, { level: 9 }));
      response.writeHead(200, { 'Content-Type': type, ...(gzip && { 'Content-Encoding': 'gzip' }) });
      response.end(request.method === 'HEAD' ? undefined : gzip ? compressed.get(file) : body);
      sent.push({ path, status: 200, file: relative(root, file), body });
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      sent.push({ path, status: 404, file: null, body: null });
    }
    busy--;
    lastAnswer = Date.now();
  });
  // Resolves once nothing has been asked for during `ms`, or rejects after `limit` ms.
  const quiet = (ms, limit) => new Promise((resolvePromise, reject) => {
    const start = Date.now();
    const check = setInterval(() => {
      if (busy === 0 && Date.now() - lastAnswer >= ms) {
        clearInterval(check);
        resolvePromise();
      } else if (Date.now() - start > limit) {
        clearInterval(check);
        reject(new Error(`${root}: still downloading after ${limit} ms`));
      }
    }, 25);
  });
  return new Promise((resolvePromise, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolvePromise({
      url: `http://127.0.0.1:${server.address().port}/`,
      sent,
      quiet,
      close: () => new Promise(done => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}
