#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Velto developers
# SPDX-License-Identifier: MIT
"""Reads back velto-pose's pictures for the Windows tests, with the standard library alone.

  pose_pictures.py joints A.png B.png JSON DPI ORIGIN_X ORIGIN_Y
      each point of the pose (JSON: velto-pose --json) dark within a pixel of where the
      mapping (DPI, the origin's device pixel) puts it in both pictures, and the ink around
      it in A where it is in B within a pixel
  pose_pictures.py gif A.gif B.gif                         the same frames, delays and loop
  pose_pictures.py svg A.svg B.svg                         both parse, the same lines and dots
                                                           (SvgWriter: a line is a <polyline>)

Prints one line per failure and exits 1 when there is any, else prints a summary.
"""
import json
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

# The page mapping of render/scene.cpp: a model unit is 15 logical units (1.5 mm), and the
# model's (0, 0) lies 25 units from the page's, truncated toward zero.
LOGICAL_PER_MODEL_UNIT = 15.0
PAGE_MARGIN = 25.0
# MM_LOMETRIC: 254 logical units an inch, y up.
LOGICAL_PER_INCH = 254.0
# A pixel whose every channel is below this is ink, not background or antialiased fringe.
DARK = 128
# The fixed pivots in model units: O, Q and T.
FIXED_POINTS = {"O": (0.0, 0.0), "Q": (30.0, 25.0), "T": (60.0, -10.0)}
MOVING_POINTS = {"P": ("px", "py"), "G": ("gx", "gy"), "H": ("hx", "hy"), "K": ("kx", "ky")}


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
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
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def device_pixel(model, dpi, origin):
    """The device pixel a model point lands on: the page mapping, then MM_LOMETRIC."""
    scale = dpi / LOGICAL_PER_INCH
    logical = [int((value + PAGE_MARGIN) * LOGICAL_PER_MODEL_UNIT) for value in model]
    return (round(origin[0] + logical[0] * scale), round(origin[1] - logical[1] * scale))


def dark_mask(rows, width, height, x, y, radius):
    """Which pixels of the square of the given radius about (x, y) are ink."""
    return {(dx, dy) for dy in range(-radius, radius + 1) for dx in range(-radius, radius + 1)
            if 0 <= x + dx < width and 0 <= y + dy < height and max(rows[y + dy][x + dx]) < DARK}


def best_shift(a, b, reach):
    """The shift of mask a that puts most of its ink on b's, less what it puts off it."""
    def score(shift):
        moved = {(x + shift[0], y + shift[1]) for x, y in a}
        return len(moved & b) - len(moved ^ b)
    shifts = [(dx, dy) for dy in range(-reach, reach + 1) for dx in range(-reach, reach + 1)]
    return max(shifts, key=lambda shift: (score(shift), -abs(shift[0]) - abs(shift[1])))


def joints(png_a, png_b, pose_json, dpi, origin_x, origin_y):
    pictures = [(png, *read_png(png)) for png in (png_a, png_b)]
    if pictures[0][1:3] != pictures[1][1:3]:
        return [f"{png_a} is {pictures[0][1:3]}, {png_b} {pictures[1][1:3]}"], ""
    pose = json.load(open(pose_json))[0]
    points = dict(FIXED_POINTS)
    points.update({name: (pose[x], pose[y]) for name, (x, y) in MOVING_POINTS.items()})
    # Two joint dots' width (a joint's dot is 3 mm) about the point, at any scale.
    radius = round(2 * 30 * int(dpi) / LOGICAL_PER_INCH)
    failures = []
    for name, model in points.items():
        x, y = device_pixel(model, int(dpi), (int(origin_x), int(origin_y)))
        for png, width, height, rows in pictures:
            if not dark_mask(rows, width, height, x, y, 1):
                failures.append(f"{png}: {name} at pixel ({x}, {y}) is not drawn")
        masks = [dark_mask(rows, width, height, x, y, radius) for _, width, height, rows in pictures]
        shift = best_shift(masks[0], masks[1], 4)
        if max(abs(shift[0]), abs(shift[1])) > 1:
            failures.append(f"{png_a}: the ink about {name} ({x}, {y}) lies {shift} pixels off "
                            f"{png_b}'s")
    return failures, (f"{png_a}: {len(points)} points where the mapping puts them and within a "
                      f"pixel of {png_b}'s")


def gif_blocks(path):
    """The screen's size, the loop count and each frame's (delay, transparent) of a GIF."""
    data = open(path, "rb").read()
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError(f"{path} is no GIF")
    width, height, flags = struct.unpack("<HHB", data[6:11])
    at = 13 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
    loop, frames, control = None, [], (0, False)

    def skip_sub_blocks(at):
        while data[at]:
            at += data[at] + 1
        return at + 1

    while data[at] != 0x3B:
        if data[at] == 0x21:
            label = data[at + 1]
            if label == 0xF9:
                packed, delay = struct.unpack("<BH", data[at + 3:at + 6])
                control = (delay, bool(packed & 1))
            elif label == 0xFF and data[at + 3:at + 14] == b"NETSCAPE2.0":
                loop = struct.unpack("<H", data[at + 16:at + 18])[0]
            at = skip_sub_blocks(at + 2)
        elif data[at] == 0x2C:
            local = data[at + 9]
            at += 10 + (3 << ((local & 7) + 1) if local & 0x80 else 0)
            at = skip_sub_blocks(at + 1)  # past the LZW code size
            frames.append(control)
            control = (0, False)
        else:
            raise ValueError(f"{path}: unknown block {data[at]:#x} at byte {at}")
    return (width, height), loop, frames


def gif(a, b):
    size_a, loop_a, frames_a = gif_blocks(a)
    size_b, loop_b, frames_b = gif_blocks(b)
    failures = []
    if size_a != size_b:
        failures.append(f"{a} is {size_a}, {b} {size_b}")
    if loop_a != loop_b or loop_a is None:
        failures.append(f"{a} loops {loop_a}, {b} {loop_b}")
    if len(frames_a) != len(frames_b):
        failures.append(f"{a} has {len(frames_a)} frames, {b} {len(frames_b)}")
    delays_a = [delay for delay, _ in frames_a]
    delays_b = [delay for delay, _ in frames_b]
    if delays_a != delays_b:
        failures.append(f"{a}'s delays {sorted(set(delays_a))}, {b}'s {sorted(set(delays_b))}")
    return failures, (f"{a}: {len(frames_a)} frames of {sorted(set(delays_a))} x 10 ms, "
                      f"loop {loop_a}, as {b}")


def svg_counts(path):
    root = ElementTree.parse(path).getroot()
    counts = {}
    for element in root.iter():
        tag = element.tag.rsplit("}", 1)[-1]
        counts[tag] = counts.get(tag, 0) + 1
    return counts


def svg(a, b):
    counts_a, counts_b = svg_counts(a), svg_counts(b)
    failures = []
    for tag in ("line", "circle", "polyline", "path"):
        if counts_a.get(tag, 0) != counts_b.get(tag, 0):
            failures.append(f"{a} has {counts_a.get(tag, 0)} {tag}, {b} {counts_b.get(tag, 0)}")
    if counts_a.get("polyline", 0) == 0 or counts_a.get("circle", 0) == 0:
        failures.append(f"{a} has no line or no dot")
    return failures, (f"{a}: {counts_a.get('polyline', 0)} lines and "
                      f"{counts_a.get('circle', 0)} dots, as {b}")


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    failures, summary = {"joints": joints, "gif": gif, "svg": svg}[command](*arguments)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print(summary)
    return 0


if __name__ == "__main__":
    sys.exit(main())
