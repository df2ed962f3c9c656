"""The pixels of a browser's screenshot (8-bit RGB or RGBA PNG), read with the standard library."""
import struct
import zlib


def rows(png):
    """The picture as a list of rows of (r, g, b) tuples."""
    assert png[:8] == b'\x89PNG\r\n\x1a\n'
    at, data, width, height, channels = 8, b'', 0, 0, 0
    while at < len(png):
        size, kind = struct.unpack('>I4s', png[at:at + 8])
        chunk = png[at + 8:at + 8 + size]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', chunk[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            data += chunk
        at += 12 + size
    raw = zlib.decompress(data)
    stride = width * channels
    out, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 0xFF
        out.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return out


def dark(png, inset=0):
    """How many pixels are dark (each channel under 96), leaving out `inset` pixels at each edge."""
    picture = rows(png)
    h = len(picture)
    w = len(picture[0]) if h else 0
    return sum(1 for y in range(inset, h - inset) for x in range(inset, w - inset)
               if max(picture[y][x]) < 96)
