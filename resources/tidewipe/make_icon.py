#!/usr/bin/env python3
"""Writes an icon file of palette images: each input is a binary PPM (P6) and its
colour count (16 or 256). Magenta (255, 0, 255) pixels become transparent through
the icon's mask. A 16-colour image takes the nearest colours of the standard
16-colour palette; a 256-colour one keeps its colours, or takes the nearest of a
colour cube when it has too many. Usage: make_icon.py OUT.ico IMAGE.ppm:COLOURS ..."""
import struct
import sys

MAGENTA = (255, 0, 255)


def read_ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(width * height)]
    return width, height, pixels


def row_bytes(bits, width):
    return ((bits * width + 31) // 32) * 4


STANDARD_16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
               (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
               (255, 0, 255), (0, 255, 255), (255, 255, 255)]
CUBE = [(r, g, b) for r in range(0, 256, 51) for g in range(0, 256, 51) for b in range(0, 256, 51)]


def nearest(p, choices):
    return min(choices, key=lambda c: sum((a - b) ** 2 for a, b in zip(p, c)))


def entry(width, height, pixels, colours):
    bits = 4 if colours == 16 else 8
    opaque = sorted(set(p for p in pixels if p != MAGENTA))
    if colours == 16:
        choices = [c for c in STANDARD_16 if c != MAGENTA]
        pixels = [p if p == MAGENTA else nearest(p, choices) for p in pixels]
    elif len(opaque) > colours - 1:
        pixels = [p if p == MAGENTA else nearest(p, CUBE) for p in pixels]
    palette = [(0, 0, 0)]
    for p in pixels:
        if p != MAGENTA and p not in palette:
            palette.append(p)
    palette += [(0, 0, 0)] * (colours - len(palette))
    index = {p: i for i, p in enumerate(palette) if i == 0 or p != (0, 0, 0)}
    header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, bits, 0, 0, 0, 0, colours, 0)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    xor, mask = b'', b''
    for y in reversed(range(height)):  # bottom-up rows
        row = [pixels[y * width + x] for x in range(width)]
        values = [0 if p == MAGENTA else index[p] for p in row]
        if bits == 8:
            line = bytes(values)
        else:
            line = bytes((values[x] << 4) | (values[x + 1] if x + 1 < width else 0) for x in range(0, width, 2))
        xor += line.ljust(row_bytes(bits, width), b'\0')
        maskbits = 0
        bitline = bytearray(row_bytes(1, width))
        for x, p in enumerate(row):
            if p == MAGENTA:
                bitline[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bitline)
        del maskbits
    return bits, colours, header + table + xor + mask


def main():
    out = sys.argv[1]
    images = []
    for arg in sys.argv[2:]:
        path, colours = arg.rsplit(':', 1)
        width, height, pixels = read_ppm(path)
        bits, colours, body = entry(width, height, pixels, int(colours))
        images.append((width, height, bits, colours, body))
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    bodies = b''
    for width, height, bits, colours, body in images:
        directory += struct.pack('<BBBBHHII', width % 256, height % 256, colours % 256, 0, 1, bits, len(body),
                                 offset + len(bodies))
        bodies += body
    open(out, 'wb').write(directory + bodies)


main()
