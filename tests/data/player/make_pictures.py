#!/usr/bin/env python3
"""Writes the tiny pictures the player tests load: a Windows metafile and an
enhanced metafile, each a red disc on a yellow field, built record by record.
The bitmap, icon and JPEG fixtures come from ImageMagick:
  convert -size 16x12 xc:yellow -fill red -draw "circle 8,6 8,2" BMP3:disc.bmp
  convert -size 16x16 xc:yellow -fill red -draw "circle 8,8 8,3" disc.ico
  convert -size 16x12 xc:yellow -fill red -draw "circle 8,6 8,2" -quality 80 disc.jpg
"""
import struct

W, H = 200, 150
YELLOW, RED = 0x0000FFFF, 0x000000FF   # COLORREF is 0x00BBGGRR


def wmf():
    def rec(function, *params):
        return struct.pack('<IH', 3 + len(params), function) + struct.pack('<%dh' % len(params), *params)

    def brush(color):
        lo, hi = color & 0xFFFF, color >> 16
        return struct.pack('<IHHHHH', 7, 0x02FC, 0, lo, hi, 0)

    body = b''.join([
        rec(0x020B, 0, 0),                # SETWINDOWORG y, x
        rec(0x020C, H, W),                # SETWINDOWEXT y, x
        brush(YELLOW), rec(0x012D, 0),    # CREATEBRUSHINDIRECT, SELECTOBJECT 0
        rec(0x041B, H, W, 0, 0),          # RECTANGLE bottom, right, top, left
        rec(0x01F0, 0),                   # DELETEOBJECT 0
        brush(RED), rec(0x012D, 0),
        rec(0x0418, 125, 150, 25, 50),    # ELLIPSE
        rec(0x01F0, 0),
        rec(0x0000),                      # EOF
    ])
    words = (18 + len(body)) // 2
    header = struct.pack('<HHHIHIH', 1, 9, 0x0300, words, 1, 7, 0)
    placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, W, H, 96, 0)
    checksum = 0
    for (word,) in struct.iter_unpack('<H', placeable):
        checksum ^= word
    return placeable + struct.pack('<H', checksum) + header + body


def emf():
    def rec(kind, *ints):
        return struct.pack('<II', kind, 8 + 4 * len(ints)) + struct.pack('<%di' % len(ints), *ints)

    records = [
        rec(39, 1, 0, YELLOW, 0),         # CREATEBRUSHINDIRECT ih, style, colour, hatch
        rec(37, 1),                       # SELECTOBJECT
        rec(43, 0, 0, W, H),              # RECTANGLE
        rec(40, 1),                       # DELETEOBJECT
        rec(39, 1, 0, RED, 0),
        rec(37, 1),
        rec(42, 50, 25, 150, 125),        # ELLIPSE
        rec(40, 1),
        rec(14, 0, 16, 20),               # EOF
    ]
    body = b''.join(records)
    size = 88 + len(body)
    header = struct.pack('<II4i4iIIIIHHIIIiiii', 1, 88, 0, 0, W - 1, H - 1, 0, 0, W * 2540 // 96, H * 2540 // 96,
                         0x464D4520, 0x10000, size, len(records) + 1, 2, 0, 0, 0, 0, 1024, 768, 271, 203)
    return header + body


if __name__ == '__main__':
    with open('disc.wmf', 'wb') as f:
        f.write(wmf())
    with open('disc.emf', 'wb') as f:
        f.write(emf())
