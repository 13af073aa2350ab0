#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Converts world-atlas's TopoJSON (countries-110m.json, countries-50m.json)
into the compact outline files that Tolvane compiles in (data/map/*.bin).

What is kept: the land polygons (outer ring first, then its holes, in the
TopoJSON's own order and direction: the land lies to the right of every ring
as one walks it on the globe) and the country borders (the arcs that two
different countries share). Coordinates stay in TopoJSON's quantised integers,
so nothing is rounded again; the file carries the transform back to degrees.

File layout (all integers little-endian; "varint" is LEB128, "zigzag" maps a
signed delta to an unsigned varint):
  8 bytes   magic "TOLVMAP1"
  4 doubles longitude scale, longitude offset, latitude scale, latitude offset
            (degrees east and north = quantised * scale + offset)
  varint    polygon count; per polygon: varint ring count; per ring: a line
  varint    border count; per border: a line
A line is a varint point count, then per point zigzag(dx), zigzag(dy): the
change in quantised longitude and latitude from the point before (the first
from zero). A ring's closing point (equal to its first) is not stored.
"""
import json
import struct
import sys

MAGIC = b"TOLVMAP1"


def varint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def zigzag(value):
    return (value << 1) if value >= 0 else ((-value << 1) - 1)


def decode_arcs(topology):
    """Delta-decoded quantised arcs, as lists of (x, y) integer pairs."""
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x, y))
        arcs.append(points)
    return arcs


def ring_points(arcs, indices):
    """A ring stitched from its arcs (a negative index is arc ~i reversed),
    without the closing point."""
    points = []
    for index in indices:
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        points.extend(arc if not points else arc[1:])
    if len(points) > 1 and points[0] == points[-1]:
        points.pop()
    return points


def polygons_of(geometry):
    if geometry["type"] == "Polygon":
        return [geometry["arcs"]]
    if geometry["type"] == "MultiPolygon":
        return geometry["arcs"]
    return []


def arc_indices(geometry):
    for polygon in polygons_of(geometry):
        for ring in polygon:
            for index in ring:
                yield index if index >= 0 else ~index


def encode_line(points):
    out = bytearray(varint(len(points)))
    px = py = 0
    for x, y in points:
        out += varint(zigzag(x - px)) + varint(zigzag(y - py))
        px, py = x, y
    return bytes(out)


def convert(source, target):
    with open(source, encoding="utf-8") as f:
        topology = json.load(f)
    (sx, sy), (tx, ty) = topology["transform"]["scale"], topology["transform"]["translate"]
    arcs = decode_arcs(topology)

    land_polygons = []
    for geometry in topology["objects"]["land"]["geometries"]:
        for polygon in polygons_of(geometry):
            rings = [ring_points(arcs, ring) for ring in polygon]
            rings = [ring for ring in rings if len(ring) >= 3]
            if rings:
                land_polygons.append(rings)

    # An arc that two different countries use is a border between them; an
    # arc one country uses twice (a slit along the 180th meridian) is not.
    users = {}
    for number, geometry in enumerate(topology["objects"]["countries"]["geometries"]):
        for index in arc_indices(geometry):
            users.setdefault(index, set()).add(number)
    borders = [arcs[index] for index in sorted(users) if len(users[index]) >= 2]

    out = bytearray(MAGIC)
    out += struct.pack("<4d", sx, tx, sy, ty)
    out += varint(len(land_polygons))
    for rings in land_polygons:
        out += varint(len(rings))
        for ring in rings:
            out += encode_line(ring)
    out += varint(len(borders))
    for border in borders:
        out += encode_line(border)
    with open(target, "wb") as f:
        f.write(out)
    points = sum(len(r) for p in land_polygons for r in p)
    print(f"{target}: {len(land_polygons)} land polygons ({points} points), "
          f"{len(borders)} borders ({sum(len(b) for b in borders)} points), {len(out)} bytes")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: map_data.py countries-NNm.json world-NNm.bin")
    convert(sys.argv[1], sys.argv[2])
