// A file's bytes as a web server sends them in one encoding: text and code compressed as small as
// brotli (quality 11) or gzip (level 9) make them, fonts and pictures that are compressed already
// as they are, since compressing them again would not make them smaller.
import { extname } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const COMPRESSED_ALREADY = new Set(['.jpg', '.png', '.ico', '.woff2']);

// Whether a server sends `file` compressed at all.
export function compresses(file) {
  return !COMPRESSED_ALREADY.has(extname(file));
}

// `body` of `file` as sent with the Content-Encoding `encoding` ('br' or 'gzip').
export function compressed(encoding, file, body) {
  if (!compresses(file)) return body;
  return encoding === 'br'
    ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } })
    : gzipSync(body, { level: 9 });
}
