#!/usr/bin/env python3
"""Pack square RGBA PNGs into one Windows .ico file.

    make-ico.py OUT.ico IN-256.png IN-128.png ...

Images keep the order given. A 256 px image goes in as its PNG bytes
unchanged (Vista and later read that, and it keeps the file small); the
smaller ones become 32-bit BGRA DIBs with an AND mask, which every
Windows icon reader understands.

Standard library only, so it runs wherever python3 does.
"""

import struct
import sys
import zlib

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


def read_png(path):
    """Return (png_bytes, width, height, rgba) for an 8-bit RGB/RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_MAGIC:
        sys.exit(f"{path}: not a PNG file")

    pos = 8
    idat = []
    header = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        sys.exit(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    # rsvg-convert writes 8-bit RGBA without interlacing; refuse anything
    # else rather than decode it wrongly.
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        sys.exit(f"{path}: need an 8-bit, non-interlaced RGB or RGBA PNG")

    step = 4 if colour == 6 else 3
    stride = width * step
    raw = zlib.decompress(b"".join(idat))
    if len(raw) != (stride + 1) * height:
        sys.exit(f"{path}: image data has the wrong length")

    rgba = bytearray()
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:  # Sub
            for i in range(step, stride):
                row[i] = (row[i] + row[i - step]) & 0xFF
        elif kind == 2:  # Up
            for i in range(stride):
                row[i] = (row[i] + prev[i]) & 0xFF
        elif kind == 3:  # Average
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:  # Paeth
            for i in range(stride):
                a = row[i - step] if i >= step else 0
                b = prev[i]
                c = prev[i - step] if i >= step else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                if pa <= pb and pa <= pc:
                    pred = a
                elif pb <= pc:
                    pred = b
                else:
                    pred = c
                row[i] = (row[i] + pred) & 0xFF
        elif kind != 0:
            sys.exit(f"{path}: unknown PNG filter {kind} in row {y}")
        prev = row
        if step == 4:
            rgba += row
        else:
            for i in range(0, stride, 3):
                rgba += row[i:i + 3] + b"\xff"
    return data, width, height, bytes(rgba)


def dib(width, height, rgba):
    """BITMAPINFOHEADER + bottom-up BGRA rows + 1-bpp AND mask."""
    xor = bytearray()
    for y in range(height - 1, -1, -1):
        row = rgba[y * width * 4:(y + 1) * width * 4]
        for x in range(0, width * 4, 4):
            r, g, b, a = row[x:x + 4]
            xor += bytes((b, g, r, a))

    # Mask bit 1 = transparent; only fully clear pixels, whose colour is
    # black anyway, so old readers that ignore alpha still draw the disc.
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray(mask_stride)
        for x in range(width):
            if rgba[(y * width + x) * 4 + 3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line

    header = struct.pack(
        "<IiiHHIIiiII",
        40,               # biSize
        width,
        height * 2,       # colour rows plus mask rows
        1,                # biPlanes
        32,               # biBitCount
        0,                # BI_RGB
        len(xor) + len(mask),
        0, 0, 0, 0,
    )
    return header + bytes(xor) + bytes(mask)


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: make-ico.py OUT.ico IN.png [IN.png ...]")
    out, inputs = argv[1], argv[2:]

    images = []
    for path in inputs:
        png, width, height, rgba = read_png(path)
        if width != height or not 1 <= width <= 256:
            sys.exit(f"{path}: need a square image of at most 256 px, got {width}x{height}")
        payload = png if width == 256 else dib(width, height, rgba)
        images.append((width, payload))

    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for width, payload in images:
        size_byte = 0 if width == 256 else width  # 0 means 256 here
        entries += struct.pack("<BBBBHHII", size_byte, size_byte, 0, 0, 1, 32,
                               len(payload), offset)
        offset += len(payload)

    with open(out, "wb") as f:
        f.write(directory + entries + b"".join(p for _, p in images))


if __name__ == "__main__":
    main(sys.argv)
