#!/usr/bin/env python3
"""Draws the crop kinds' icons (assets/textures/<kind>_icon.png).

Run it again after changing a drawing: python3 tools/crop_icons/make_crop_icons.py
Only the standard library: shapes are filled with 4x4 supersampling and
written as RGBA PNGs.
"""
import math
import os
import struct
import zlib

SIZE = 128
SS = 4  # samples per pixel side


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def hex_colour(text, alpha=255):
    return (int(text[1:3], 16), int(text[3:5], 16), int(text[5:7], 16), alpha)


def ellipse(cx, cy, rx, ry, angle=0.0):
    c, s = math.cos(angle), math.sin(angle)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
    return inside


def draw(layers):
    """layers: (shape, colour) painted in order over a transparent image; y grows downwards."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for shape, fill in layers:
                        if shape(x, y):
                            colour = fill
                    if colour is not None:
                        a = colour[3] / 255.0
                        acc[0] += colour[0] * a
                        acc[1] += colour[1] * a
                        acc[2] += colour[2] * a
                        acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if alpha > 0:
                row += [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha * 255)]
            else:
                row += [0, 0, 0, 0]
        pixels.append(row)
    return pixels


BADGE = [(ellipse(64, 66, 60, 60), hex_colour("#6b4a2f", 110)),  # soft shadow
         (ellipse(64, 62, 58, 58), hex_colour("#f3e7c6")),
         (ellipse(64, 62, 52, 52), hex_colour("#fff8e6"))]


def wheat():
    layers = list(BADGE)
    stalk = hex_colour("#c9962e")
    grain = hex_colour("#f2c14e")
    layers.append((rect(61, 40, 67, 104), stalk))
    for i in range(5):
        y = 36 + i * 12
        layers.append((ellipse(55, y, 7, 11, -0.5), grain))
        layers.append((ellipse(73, y, 7, 11, 0.5), grain))
    layers.append((ellipse(64, 28, 6, 11), grain))
    layers.append((ellipse(50, 96, 12, 5, -0.6), hex_colour("#8cc152")))
    return layers


def corn():
    layers = list(BADGE)
    layers.append((ellipse(64, 58, 17, 36), hex_colour("#ffd23f")))
    for row in range(6):
        for col in range(3):
            layers.append((ellipse(55 + col * 9, 32 + row * 10, 3.2, 3.6), hex_colour("#e8b21c")))
    layers.append((ellipse(46, 80, 11, 30, 0.45), hex_colour("#5fae3c")))
    layers.append((ellipse(82, 80, 11, 30, -0.45), hex_colour("#72c04a")))
    return layers


def pumpkin():
    layers = list(BADGE)
    body = hex_colour("#f08a2c")
    rib = hex_colour("#d9701c")
    layers.append((ellipse(64, 70, 40, 32), body))
    layers.append((ellipse(64, 70, 10, 32), rib))
    layers.append((ellipse(64, 70, 6, 31), body))
    layers.append((ellipse(44, 70, 6, 28), rib))
    layers.append((ellipse(84, 70, 6, 28), rib))
    layers.append((rounded_rect(59, 28, 69, 46, 3), hex_colour("#5a7d2a")))
    layers.append((ellipse(80, 38, 12, 6, 0.4), hex_colour("#72c04a")))
    return layers


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "textures")
    os.makedirs(root, exist_ok=True)
    for name, layers in (("wheat_icon", wheat()), ("corn_icon", corn()), ("pumpkin_icon", pumpkin())):
        png(os.path.join(root, name + ".png"), draw(layers))


if __name__ == "__main__":
    main()
