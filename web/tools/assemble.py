#!/usr/bin/env python3
"""Puts the page's folder together: the page (web/page), the engine (pangeo.js, its WebAssembly
inside), each packed model as a script of its own, the tables the page reads and its typeface.

Everything the page loads is a script beside it, never a file it fetches: a page opened from the
disk (file://) may not fetch, but it may load scripts from its own folder.

The tables are read from the program's own sources, so that the page and the desktop say the
same: the models and their citations from the catalogue (src/drift/qt/catalogue.cpp), the time
scale in the chart's colours from src/map/GeologicTime.cpp, the places from
src/places/places.tsv, the words from translations/*.ts.

    assemble.py --top SOURCE-TREE --out FOLDER --engine pangeo.js --models PACKED-FOLDER --font TTF
    assemble.py --top SOURCE-TREE --ids        (the catalogue's ids, one a line)
"""
import argparse
import base64
import gzip
import json
import os
import re
import shutil
import subprocess
import sys

STRING = r'"((?:[^"\\]|\\.)*)"'


def c_string(text):
    """The value of a C++ string literal's contents (the escapes the catalogue uses)."""
    text = re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), text)
    return text.replace('\\"', '"').replace("\\\\", "\\")


def literals(text):
    """The string literals in `text`, adjacent ones joined as the compiler joins them."""
    out = []
    for group in re.finditer(r'(?:"(?:[^"\\]|\\.)*"\s*)+', text):
        out.append("".join(c_string(s) for s in re.findall(STRING, group.group(0))))
    return out


def catalogue(top):
    source = open(os.path.join(top, "src/drift/qt/catalogue.cpp"), encoding="utf-8").read()
    table = re.search(r"models\{\{(.*?)\}\};", source, re.S)
    if not table:
        sys.exit("assemble.py: cannot find the catalogue's table")
    models = []
    for entry in re.split(r"\n\s*\{QStringLiteral", table.group(1))[1:]:
        strings = [s for s in literals(entry) if s != "Catalogue"]
        span = re.search(r",\s*([0-9.]+)\s*\}\s*,?\s*$", entry.strip())
        if len(strings) != 4 or not span:
            sys.exit(f"assemble.py: cannot read the catalogue's entry {entry[:60]!r}")
        models.append({"id": strings[0], "title": strings[1], "citation": strings[2],
                       "shortCitation": strings[3], "span": float(span.group(1))})
    if not models:
        sys.exit("assemble.py: the catalogue holds no model")
    return models


def time_scale(top):
    source = open(os.path.join(top, "src/map/GeologicTime.cpp"), encoding="utf-8").read()
    scale = {}
    for table, key in (("periodTable", "periods"), ("eraTable", "eras"), ("eonTable", "eons")):
        body = re.search(table + r"\[\]\s*=\s*\{(.*?)\};", source, re.S)
        if not body:
            sys.exit(f"assemble.py: cannot find {table} in GeologicTime.cpp")
        rows = re.findall(r'\{\s*"([^"]+)",\s*"([^"]+)",\s*([0-9.]+),\s*qRgb\((\d+),\s*(\d+),'
                          r'\s*(\d+)\)\s*\}', body.group(1))
        if not rows:
            sys.exit(f"assemble.py: {table} is empty")
        scale[key] = [{"name": n, "symbol": s, "start": float(a),
                       "colour": "#%02x%02x%02x" % (int(r), int(g), int(b))}
                      for n, s, a, r, g, b in rows]
    return scale


def places(top):
    """The places a pupil can look up (src/places/places.tsv): for each, its English name and
    country, latitude, longitude, kind, and its German and Spanish name and country (empty where
    the English serves); a name or country may give more than one form, split by "|", the first
    the one shown."""
    rows = []
    with open(os.path.join(top, "src/places/places.tsv"), encoding="utf-8") as tsv:
        for line in tsv:
            if line.startswith("#") or not line.strip():
                continue
            f = line.rstrip("\n").split("\t")
            f += [""] * (10 - len(f))
            rows.append([f[0], f[1], float(f[2]), float(f[3]), f[4], f[6], f[7], f[8], f[9]])
    if len(rows) < 100:
        sys.exit("assemble.py: src/places/places.tsv holds too few places")
    return rows


def script(path, name, value):
    with open(path, "w", encoding="utf-8") as out:
        out.write(f"window.{name} = ")
        json.dump(value, out, ensure_ascii=False, separators=(",", ":"))
        out.write(";\n")


def packed_script(path, key, data):
    """Bytes as a script, gzip-compressed and in base64 for the page to inflate: kept under
    PANGEO_BYTES[key], and the page told if it is waiting for them."""
    packed = base64.b64encode(gzip.compress(data, 9, mtime=0)).decode("ascii")
    with open(path, "w", encoding="ascii") as out:
        out.write(f'(window.PANGEO_BYTES = window.PANGEO_BYTES || {{}})["{key}"] = "{packed}";\n'
                  f'if (window.pangeoBytesArrived) window.pangeoBytesArrived("{key}");\n')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--top", required=True)
    parser.add_argument("--ids", action="store_true")
    parser.add_argument("--out")
    parser.add_argument("--engine")
    parser.add_argument("--models")
    parser.add_argument("--font")
    args = parser.parse_args()
    models = catalogue(args.top)
    if args.ids:
        print("\n".join(m["id"] for m in models))
        return
    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, "models"))
    page = os.path.join(args.top, "web/page")
    for name in sorted(os.listdir(page)):
        shutil.copy(os.path.join(page, name), os.path.join(out, name))
    shutil.copy(args.engine, os.path.join(out, "pangeo.js"))
    for model in models:
        data = open(os.path.join(args.models, model["id"] + ".bin"), "rb").read()
        packed_script(os.path.join(out, "models", model["id"] + ".js"), "model:" + model["id"],
                      data)
    script(os.path.join(out, "tables.js"), "PANGEO_TABLES",
           {"models": models, **time_scale(args.top), "places": places(args.top)})
    packed_script(os.path.join(out, "font.js"), "font", open(args.font, "rb").read())
    translations = sorted(os.path.join(args.top, "translations", f)
                          for f in os.listdir(os.path.join(args.top, "translations"))
                          if f.endswith(".ts"))
    subprocess.run([sys.executable, os.path.join(args.top, "web/tools/ts2js.py"),
                    os.path.join(out, "words.js"), *translations], check=True)


if __name__ == "__main__":
    main()
