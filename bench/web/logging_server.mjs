// The page's own static server (tests/web/serve.mjs), listening in on it: every file it sends is
// written down, so that the benchmark knows what a visit downloaded, whoever asked for it (the
// page, its service worker, the browser).
import { readFileSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { serve as servePage } from '../../tests/web/serve.mjs';

// Serves ROOT; resolves to { url, sent, quiet(ms, limit), close() }. `sent` lists { path, status,
// file, body } in the order the answers went out (`file` relative to ROOT, "/" and "/index.html"
// being the same file; the body as read from it); the caller empties it between visits.
export async function serve(root) {
  root = resolve(root);
  const { server, url } = await servePage(root);
  const sent = [];
  let busy = 0;
  let lastAnswer = Date.now();
  server.prependListener('request', (request, response) => {
    busy++;
    response.on('close', () => {
      const path = decodeURIComponent(new URL(request.url, url).pathname);
      const status = response.statusCode;
      const file = status === 200 ? fileOf(root, path) : null;
      sent.push({ path, status, file: file && relative(root, file), body: file && readFileSync(file) });
      busy--;
      lastAnswer = Date.now();
    });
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
  const close = () => new Promise(done => { server.closeAllConnections(); server.close(done); });
  return { url, sent, quiet, close };
}

// The file the server sent for PATH: a folder stands for its index.html.
function fileOf(root, path) {
  const file = join(root, path);
  return statSync(file).isDirectory() ? join(file, 'index.html') : file;
}
