// A static file server on 127.0.0.1 for the benchmark. It sends text and code compressed with
// gzip -9, as a web server in front of the page would, and writes down every file it sends, so
// that the benchmark knows what a visit downloaded, whoever asked for it (the page, its service
// worker, the browser).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, relative, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { TYPES, fileFor } from '../../tools/browser/serve.mjs';

// Fonts and pictures are compressed already: gzip would not make them smaller.
const COMPRESSED_ALREADY = new Set(['.jpg', '.png', '.ico', '.woff2']);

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
    try {
      const file = await fileFor(root, path);
      const body = await readFile(file);
      const type = TYPES[extname(file)] ?? 'application/octet-stream';
      const gzip = !COMPRESSED_ALREADY.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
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
