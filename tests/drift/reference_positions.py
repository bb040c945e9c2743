#!/usr/bin/env python3
"""Where present-day places were, worked out apart from the engine, for the models' tests.

    python3 tests/drift/reference_positions.py MODEL-FOLDER "NAME LAT LON AGE" ...

For each place: the coastline feature that holds it today (point in polygon in longitude and
latitude, lakes left out) and that exists at AGE (FROMAGE at least AGE; none given means always);
that feature's plate; the plate's total rotation at AGE (each plate's finite rotation relative to
its fixed plate, quaternions interpolated by slerp between the two rows of one sequence that
bracket the age, composed down the chain to plate 0); the place turned by it. Prints
"NAME PLATE AGE LAT LON" to two decimals. Plain Python, no packages.
"""
import glob
import json
import math
import os
import sys


def quat_from_pole(lat, lon, angle):
    la, lo, half = math.radians(lat), math.radians(lon), math.radians(angle) / 2
    s = math.sin(half)
    return (math.cos(half), s * math.cos(la) * math.cos(lo), s * math.cos(la) * math.sin(lo),
            s * math.sin(la))


def mul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return (w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2)


def slerp(q0, q1, f):
    d = sum(a * b for a, b in zip(q0, q1))
    if d < 0:
        q1, d = tuple(-c for c in q1), -d
    if d > 0.9999995:
        q = tuple(a + f * (b - a) for a, b in zip(q0, q1))
    else:
        th = math.acos(d)
        q = tuple((math.sin((1 - f) * th) * a + math.sin(f * th) * b) / math.sin(th)
                  for a, b in zip(q0, q1))
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def read_rotations(path):
    seqs, prev = {}, None
    with open(path, encoding="utf-8", errors="replace") as fh:
        for line in fh:
            fields = line.split("!", 1)[0].split()
            if len(fields) < 6:
                continue
            moving, fixed = int(fields[0]), int(fields[5])
            age, lat, lon, ang = (float(v) for v in fields[1:5])
            if moving == 999:
                prev = None
                continue
            lst = seqs.setdefault(moving, [])
            if (moving, fixed) != prev or not lst:
                lst.append((fixed, [], []))
            lst[-1][1].append(age)
            lst[-1][2].append(quat_from_pole(lat, lon, ang))
            prev = (moving, fixed)
    return seqs


def total(seqs, plate, t, depth=0):
    if plate == 0:
        return (1.0, 0.0, 0.0, 0.0)
    if depth > 64:
        return None
    for fixed, ages, quats in seqs.get(plate, []):
        for i in range(len(ages)):
            if ages[i] == t:
                q = quats[i]
            elif i + 1 < len(ages) and ages[i] < t < ages[i + 1]:
                q = slerp(quats[i], quats[i + 1], (t - ages[i]) / (ages[i + 1] - ages[i]))
            else:
                continue
            base = total(seqs, fixed, t, depth + 1)
            return None if base is None else mul(base, q)
    return None


def in_ring(ring, lon, lat):
    inside = False
    for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
        if (y0 > lat) != (y1 > lat) and lon < x0 + (lat - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def plate_at(features, lon, lat, age):
    for f in features:
        p, g = f["properties"], f["geometry"]
        if float(p.get("FROMAGE", math.inf)) < age:
            continue
        polys = g["coordinates"] if g["type"] == "MultiPolygon" else [g["coordinates"]]
        for poly in polys:
            if in_ring(poly[0], lon, lat) and not any(in_ring(h, lon, lat) for h in poly[1:]):
                return int(p["PLATEID1"])
    return None


def main():
    folder = sys.argv[1]
    seqs = read_rotations(glob.glob(os.path.join(folder, "*.rot"))[0])
    with open(glob.glob(os.path.join(folder, "*.geojson"))[0], encoding="utf-8") as fh:
        features = json.load(fh)["features"]
    for spec in sys.argv[2:]:
        name, lat, lon, age = spec.split()
        lat, lon, age = float(lat), float(lon), float(age)
        plate = plate_at(features, lon, lat, age)
        q = total(seqs, plate, age) if plate is not None else None
        if q is None:
            print(name, plate, age, "not placed")
            continue
        la, lo = math.radians(lat), math.radians(lon)
        v = (0.0, math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la))
        r = mul(mul(q, v), (q[0], -q[1], -q[2], -q[3]))
        print(name, plate, age, "%.2f" % math.degrees(math.atan2(r[3], math.hypot(r[1], r[2]))),
              "%.2f" % math.degrees(math.atan2(r[2], r[1])))


if __name__ == "__main__":
    main()
