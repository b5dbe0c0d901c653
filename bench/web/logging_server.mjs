// A static file server on 127.0.0.1 for the benchmark. It sends text and code compressed as the
// page's own server and nginx or Caddy in front of it would: the compressed copy beside a file
// (FILE.br, FILE.gz) in the best encoding the browser accepts, and a file without one compressed
// as it goes out, as small as brotli or gzip make it; so both pages of the benchmark are served
// alike. It writes down every file it sends, so that the benchmark knows what a visit downloaded,
// whoever asked for it (the page, its service worker, the browser).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, relative, resolve } from 'node:path';
import { TYPES, encodedFile, fileFor } from '../../tools/browser/serve.mjs';
import { compressed, compresses } from './wire_size.mjs';

// Serves ROOT; resolves to { url, sent, quiet(ms, limit), close() }. `sent` lists { path, status,
// file, body, encoding, wire } in the order the answers went out (`file` relative to ROOT, "/" and
// "/index.html" being the same file; `body` the file's bytes before compression, `wire` the number
// of bytes sent for it); the caller empties it between visits.
export function serve(root) {
  root = resolve(root);
  const sent = [];
  const made = new Map();  // "encoding file" -> the bytes compressed as they went out, made once
  let busy = 0;
  let lastAnswer = Date.now();
  const server = createServer(async (request, response) => {
    busy++;
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    try {
      const file = await fileFor(root, path);
      const body = await readFile(file);
      const type = TYPES[extname(file)] ?? 'application/octet-stream';
      const accepted = request.headers['accept-encoding'] ?? '';
      let { path: sentPath, encoding } = await encodedFile(file, accepted);
      let wire = sentPath === file ? body : await readFile(sentPath);
      if (!encoding && compresses(file)) {
        encoding = ['br', 'gzip'].find((name) => new RegExp(`\\b${name}\\b`).test(accepted)) ?? null;
        const key = `${encoding} ${file}`;
        if (encoding && !made.has(key)) made.set(key, compressed(encoding, file, body));
        if (encoding) wire = made.get(key);
      }
      response.writeHead(200, { 'Content-Type': type, 'Vary': 'Accept-Encoding', ...(encoding && { 'Content-Encoding': encoding }) });
      response.end(request.method === 'HEAD' ? undefined : wire);
      sent.push({ path, status: 200, file: relative(root, file), body, encoding, wire: wire.length });
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      sent.push({ path, status: 404, file: null, body: null, encoding: null, wire: 0 });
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
