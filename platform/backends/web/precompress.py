#!/usr/bin/env python3
"""Writes FILE.br and FILE.gz beside each FILE named, as small as brotli and gzip make them, for a
web server to send as they are (nginx's brotli_static and gzip_static, Caddy's precompressed,
Apache's type maps) instead of compressing every answer itself, or sending the file whole.
The same file always gives the same bytes: the gzip header holds no name and no time.
Usage: precompress.py FILE..."""
import gzip
import sys

import brotli


def main():
    for path in sys.argv[1:]:
        with open(path, "rb") as f:
            data = f.read()
        with open(path + ".br", "wb") as f:
            f.write(brotli.compress(data, quality=11))
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()
