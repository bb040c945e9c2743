#!/usr/bin/env python3
"""Puts the page's folder together: the page (web/page), the engine (pangeo.js, its WebAssembly
inside), each packed model as a script of its own, the tables the page reads and its typeface.

Everything the page loads is a script beside it, never a file it fetches: a page opened from the
disk (file://) may not fetch, but it may load scripts from its own folder.

The tables are read from the program's own sources, so that the page and the desktop say the
same: the models and their citations from the catalogue (the core's src/drift/catalogue.cpp, or
the desktop's src/drift/qt/catalogue.cpp), the time
scale in the chart's colours from the core's src/atlas/geotime.cpp (or the desktop's
src/map/GeologicTime.cpp), the places' list src/places/places.tsv, the words from
translations/*.ts.

    assemble.py --top SOURCE-TREE --out FOLDER --engine pangeo.js --models PACKED-FOLDER --font TTF
        [--font-bold TTF --font-italic TTF --font-narrow TTF]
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


# Where the catalogue's table is: the core's, else the desktop's.
CATALOGUE_SOURCES = ("src/drift/catalogue.cpp", "src/drift/qt/catalogue.cpp")


def catalogue(top):
    found = [p for p in CATALOGUE_SOURCES if os.path.exists(os.path.join(top, p))]
    source = open(os.path.join(top, found[0]), encoding="utf-8").read() if found else ""
    table = re.search(r"(?:kCatalogue|models)\{\{(.*?)\}\};", source, re.S)
    if not table:
        sys.exit("assemble.py: cannot find the catalogue's table")
    models = []
    for entry in re.split(r"\n\s*\{(?=QStringLiteral|\")", table.group(1))[1:]:
        strings = [s for s in literals(entry) if s != "Catalogue"]
        span = re.search(r",\s*([0-9.]+)\s*\}\s*,?\s*$", entry.strip())
        if len(strings) != 4 or not span:
            sys.exit(f"assemble.py: cannot read the catalogue's entry {entry[:60]!r}")
        models.append({"id": strings[0], "title": strings[1], "citation": strings[2],
                       "shortCitation": strings[3], "span": float(span.group(1))})
    if not models:
        sys.exit("assemble.py: the catalogue holds no model")
    return models


# Where the time scale's tables are: the core's, else the desktop's.
TIME_SCALE_SOURCES = ("src/atlas/geotime.cpp", "src/map/GeologicTime.cpp")


def time_scale(top):
    found = [p for p in TIME_SCALE_SOURCES if os.path.exists(os.path.join(top, p))]
    if not found:
        sys.exit("assemble.py: cannot find the time scale's tables")
    source = open(os.path.join(top, found[0]), encoding="utf-8").read()
    scale = {}
    for table, key in (("periodTable", "periods"), ("eraTable", "eras"), ("eonTable", "eons")):
        body = re.search(table + r"\[\]\s*=\s*\{(.*?)\};", source, re.S)
        if not body:
            sys.exit(f"assemble.py: cannot find {table} in {found[0]}")
        rows = re.findall(r'\{\s*"([^"]+)",\s*"([^"]+)",\s*([0-9.]+),\s*q?[Rr]gb\((\d+),\s*(\d+),'
                          r'\s*(\d+)\)\s*\}', body.group(1))
        if not rows:
            sys.exit(f"assemble.py: {table} is empty")
        scale[key] = [{"name": n, "symbol": s, "start": float(a),
                       "colour": "#%02x%02x%02x" % (int(r), int(g), int(b))}
                      for n, s, a, r, g, b in rows]
    return scale


def places(top):
    """The places a pupil can look up (src/places/places.tsv), as the text the engine reads
    (atlas::parsePlaces)."""
    with open(os.path.join(top, "src/places/places.tsv"), encoding="utf-8") as tsv:
        text = tsv.read()
    if sum(1 for line in text.splitlines() if line.strip() and not line.startswith("#")) < 100:
        sys.exit("assemble.py: src/places/places.tsv holds too few places")
    return text


def names(top):
    """The names of continents and oceans the map letters (src/map/PlaceNames.tsv), as the text
    the engine reads (atlas::parsePlaceNames)."""
    with open(os.path.join(top, "src/map/PlaceNames.tsv"), encoding="utf-8") as tsv:
        text = tsv.read()
    if not any(line.strip() and not line.startswith("#") for line in text.splitlines()):
        sys.exit("assemble.py: src/map/PlaceNames.tsv holds no names")
    return text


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
    # The faces of the names: bold for a continent's, italic for an ocean's.
    parser.add_argument("--font-bold")
    parser.add_argument("--font-italic")
    # The captions' narrow face, in which a saved picture letters its age and source.
    parser.add_argument("--font-narrow")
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
           {"models": models, **time_scale(args.top), "placesTsv": places(args.top),
            "namesTsv": names(args.top)})
    packed_script(os.path.join(out, "font.js"), "font", open(args.font, "rb").read())
    for face, path in (("bold", args.font_bold), ("italic", args.font_italic),
                       ("narrow", args.font_narrow)):
        if path:
            packed_script(os.path.join(out, f"font-{face}.js"), "font-" + face,
                          open(path, "rb").read())
    translations = sorted(os.path.join(args.top, "translations", f)
                          for f in os.listdir(os.path.join(args.top, "translations"))
                          if f.endswith(".ts"))
    subprocess.run([sys.executable, os.path.join(args.top, "web/tools/ts2js.py"),
                    os.path.join(out, "words.js"), *translations], check=True)


if __name__ == "__main__":
    main()
