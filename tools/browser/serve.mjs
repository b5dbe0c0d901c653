// A static file server for the page, on 127.0.0.1, without dependencies.
// Usage: node serve.mjs DIR [PORT]   (port 0 or none: any free port). Prints the page's address.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.jpg': 'image/jpeg',
  '.txt': 'text/plain; charset=utf-8',
};

// The encodings a request accepts that the page has files for, best first (FILE.br, FILE.gz).
const PRECOMPRESSED = [['br', '.br'], ['gzip', '.gz']];

// What to send for `file`, as nginx's brotli_static and gzip_static and Caddy's precompressed
// choose: the smallest copy the request's Accept-Encoding takes, else the file as it is.
export async function encodedFile(file, acceptEncoding = '') {
  const accepted = acceptEncoding.split(',').map((part) => part.trim().split(';')[0]);
  for (const [encoding, suffix] of PRECOMPRESSED) {
    if (!accepted.includes(encoding)) continue;
    try {
      await stat(file + suffix);
      return {path: file + suffix, encoding};
    } catch {
      // No copy in this encoding: the next one, or the file itself.
    }
  }
  return {path: file, encoding: null};
}

// The file below `root` that the address path `path` names (a folder: its index.html); fails with
// ENOENT for a path outside `root` or a file that is not there.
export async function fileFor(root, path) {
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside the served folder'), {code: 'ENOENT'});
  return (await stat(file)).isDirectory() ? join(file, 'index.html') : file;
}

// Serves `dir` as a plain web server does, each file in the compressed copy beside it that the
// browser accepts (encodedFile): Last-Modified and ETag with every file, and answers
// "not modified" to a request that names them. `cacheControl` is the Cache-Control header sent
// (null: none, which leaves the browser to guess how long to keep a file); without `validators`
// it sends neither Last-Modified nor ETag, as some servers do, and every request gets the whole file;
// `deploy(dir)` serves another folder from then on, as a new version put on the server.
export function serve(dir, port = 0, {cacheControl = 'no-cache', validators = true} = {}) {
  let root = resolve(dir);
  const server = createServer(async (request, response) => {
    try {
      const file = await fileFor(root, decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
      const sent = await encodedFile(file, request.headers['accept-encoding']);
      const {mtime: modified, size} = await stat(sent.path);
      modified.setMilliseconds(0);
      const since = Date.parse(request.headers['if-modified-since'] || '');
      const tag = `"${size.toString(16)}-${modified.getTime().toString(16)}"`;
      const headers = validators ? {'Last-Modified': modified.toUTCString(), 'ETag': tag} : {};
      headers['Vary'] = 'Accept-Encoding';
      if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
      if (cacheControl) headers['Cache-Control'] = cacheControl;
      const match = request.headers['if-none-match'];
      if (validators && (match ? match === tag : !Number.isNaN(since) && modified.getTime() <= since)) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const body = await readFile(sent.path);
      response.writeHead(200, {
        ...headers,
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(error.code === 'ENOENT' || error.code === 'ENOTDIR' ? 404 : 500, {'Content-Type': 'text/plain'});
      response.end('Not found\n');
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolvePromise({
      server, url: `http://127.0.0.1:${server.address().port}/`, deploy: (next) => { root = resolve(next); },
    }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const {url} = await serve(dir, Number(port || 0));
  console.log(url);
}
