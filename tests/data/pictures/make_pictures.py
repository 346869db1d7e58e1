#!/usr/bin/env python3
"""Writes the picture fixtures of the loader's tests into this folder.

Every file is built byte by byte here, except the JPEG, which ImageMagick encodes.
Run it again only when a fixture has to change; the files are committed.
"""
import os
import struct
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def colorref(r, g, b):
    return r | (g << 8) | (b << 16)


def bmp_24(width, height, pixel):
    """A 24-bit bottom-up BMP; pixel(x, y) gives (r, g, b) with y counted from the top."""
    row_size = (width * 3 + 3) // 4 * 4
    rows = b""
    for y in reversed(range(height)):
        row = b"".join(bytes(reversed(pixel(x, y))) for x in range(width))
        rows += row + b"\0" * (row_size - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return header + info + rows


def ico_32(size, pixel):
    """A one-image icon with a 32-bit BGRA bitmap and an all-opaque AND mask."""
    xor = b""
    for y in reversed(range(size)):
        xor += b"".join(bytes((b, g, r, a)) for (r, g, b, a) in (pixel(x, y) for x in range(size)))
    mask_row = (size + 31) // 32 * 4
    mask = b"\0" * (mask_row * size)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def wmf_record(function, *words):
    return struct.pack("<IH", 3 + len(words), function) + struct.pack("<%dH" % len(words), *(w & 0xFFFF for w in words))


def record_offsets(records):
    at = 0
    while at < len(records):
        yield at
        at += struct.unpack_from("<I", records, at)[0] * 2


def wmf_text_out(x, y, text):
    data = text + (b"\0" if len(text) % 2 else b"")
    words = struct.unpack("<%dH" % (len(data) // 2), data)
    return wmf_record(0x0521, len(text), *words, y, x)


def wmf_rectangle(width_units, height_units, units_per_inch, rect, rgb, text=None):
    """A placeable WMF: a solid brush, no pen, and one filled rectangle (left, top, right, bottom),
    then the text if one is given, in the system code page."""
    color = colorref(*rgb)
    records = b"".join([
        wmf_record(0x020B, 0, 0),  # SetWindowOrg (y, x)
        wmf_record(0x020C, height_units, width_units),  # SetWindowExt (y, x)
        # CreateBrushIndirect: solid style, COLORREF as two words, hatch
        wmf_record(0x02FC, 0, color & 0xFFFF, color >> 16, 0),
        wmf_record(0x012D, 0),  # SelectObject: the brush
        wmf_record(0x02FA, 5, 0, 0, 0, 0),  # CreatePenIndirect: PS_NULL
        wmf_record(0x012D, 1),  # SelectObject: the pen
        wmf_record(0x041B, rect[3], rect[2], rect[1], rect[0]),  # Rectangle (bottom, right, top, left)
        wmf_text_out(10, 300, text) if text else b"",
        wmf_record(0x0000),  # EOF
    ])
    header_words = 9
    size_words = header_words + len(records) // 2
    max_record = max(struct.unpack_from("<I", records, at)[0] for at in record_offsets(records))
    header = struct.pack("<HHHIHIH", 1, header_words, 0x0300, size_words, 2, max_record, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, width_units, height_units,
                            units_per_inch, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    return placeable + struct.pack("<H", checksum) + header + records


def emf_rectangle(width_px, height_px, rect, rgb):
    """An EMF at 96 pixels per inch: a solid brush, the stock null pen, one filled rectangle."""
    records = [
        struct.pack("<IIIIII", 39, 24, 1, 0, colorref(*rgb), 0),  # CreateBrushIndirect
        struct.pack("<III", 37, 12, 1),  # SelectObject: the brush
        struct.pack("<III", 37, 12, 0x80000008),  # SelectObject: stock NULL_PEN
        struct.pack("<IIiiii", 43, 24, *rect),  # Rectangle (left, top, right, bottom)
        struct.pack("<IIIII", 14, 20, 0, 16, 20),  # EOF
    ]
    body = b"".join(records)
    header_size = 88
    hundredth_mm = lambda px: round(px * 2540 / 96)
    header = struct.pack(
        "<II4i4iIIIIHHIII2i2i", 1, header_size,
        0, 0, width_px - 1, height_px - 1,
        0, 0, hundredth_mm(width_px), hundredth_mm(height_px),
        0x464D4520, 0x10000, header_size + len(body), len(records) + 1, 2, 0, 0, 0, 0,
        1024, 768, 271, 203)
    return header + body


def main():
    red, blue, green = (220, 20, 60), (0, 0, 255), (0, 160, 0)
    bmp = bmp_24(4, 3, lambda x, y: blue if y == 0 else red)  # top row blue
    write("picture.bmp", bmp)
    write("damaged.bmp", bmp[:40])  # header cut off in the middle of the info block

    ico = ico_32(8, lambda x, y: (0, 160, 0, 255) if x < 4 else (255, 255, 0, 255))
    write("picture.ico", ico)
    write("damaged.ico", ico[:6] + b"\xff" * 16)  # directory entry pointing nowhere

    jpg = os.path.join(HERE, "picture.jpg")
    subprocess.run(["convert", "-size", "10x6", "xc:rgb(0,128,255)", "-quality", "95",
                    "-strip", jpg], check=True)
    with open(jpg, "rb") as f:
        data = f.read()
    write("damaged.jpg", data[:2] + b"\x00" * 64)  # start-of-image marker, then nothing valid

    # 1000 x 500 units at 1000 units an inch: 96 x 48 pixels; the right half filled.
    wmf = wmf_rectangle(1000, 500, 1000, (500, 0, 1000, 500), green)
    write("picture.wmf", wmf)
    write("damaged.wmf", wmf[:22] + b"\x01\x00\x09\x00" + b"\xff" * 30)
    # Markup, a printf directive and Cyrillic (Windows-1251) in the text must not break the picture.
    write("text.wmf", wmf_rectangle(1000, 500, 1000, (500, 0, 1000, 500), green,
                                    "<a&b> %n%s ".encode() + "Вопрос".encode("cp1251")))

    emf = emf_rectangle(96, 48, (48, 0, 96, 48), blue)
    write("picture.emf", emf)
    write("damaged.emf", emf[:40])
    # A description said to run far past the header's end, as the converter would read it.
    write("description-overrun.emf", emf[:60] + struct.pack("<II", 4000, 88) + emf[68:])


if __name__ == "__main__":
    main()
