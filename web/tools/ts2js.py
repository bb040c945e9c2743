#!/usr/bin/env python3
"""Turns the desktop's Qt Linguist translations into the page's table of words.

    ts2js.py [-o OUT.js] [FILE.ts ...]
    ts2js.py OUT.js FILE.ts ...

Without files it reads translations/pangeo_de.ts and translations/pangeo_es.ts of this source
tree. It writes one line of JavaScript:

    window.PANGEO_TR = {"de": {"English source": "Deutsch", ...}, "es": {...}};

Each language is named by the file's `language` attribute (de_DE -> de). Only finished entries
are taken: unfinished, obsolete and vanished ones, and empty translations, are left out. A message
with plural forms (numerus="yes") maps to the list of its forms, in the order the file gives them.
When one English text has different translations in different contexts, every one of them is
also keyed "context|source" and, as Qt joins them, "context\u0004source"; the plain key then holds
the translation most contexts use (the first one met on a tie), so a page that knows the context
can ask for it and one that does not still finds a word.
"""

import argparse
import json
import os
import sys
import xml.etree.ElementTree as ET

_SKIPPED = {"unfinished", "obsolete", "vanished"}


class TsError(Exception):
    pass


def _language(root, path):
    lang = root.get("language") or os.path.basename(path).rsplit(".", 1)[0].rsplit("_", 1)[-1]
    lang = lang.split("_")[0].split("-")[0].lower()
    if not lang.isalpha():
        raise TsError(f"{path}: cannot tell the language ({lang!r})")
    return lang


def _translation(message):
    """The finished translation of a <message>: a string, a list of plural forms, or None."""
    node = message.find("translation")
    if node is None or node.get("type") in _SKIPPED:
        return None
    if message.get("numerus") == "yes":
        forms = [f.text or "" for f in node.findall("numerusform")]
        if not forms or not all(forms):
            return None
        return forms
    return node.text or None


def read_ts(path):
    """Returns (language, {source: translation}) for one .ts file."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        raise TsError(f"{path}: {e}") from e
    if root.tag != "TS":
        raise TsError(f"{path}: not a Qt Linguist file (root element <{root.tag}>)")
    lang = _language(root, path)

    seen = {}  # source -> [(context, translation)] in file order
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            source = message.findtext("source")
            if not source:
                continue
            text = _translation(message)
            if text is None:
                continue
            seen.setdefault(source, []).append((name, text))

    table = {}
    for source, found in seen.items():
        distinct = []
        for _, text in found:
            if text not in distinct:
                distinct.append(text)
        if len(distinct) == 1:
            table[source] = distinct[0]
            continue
        counts = [sum(1 for _, t in found if t == text) for text in distinct]
        table[source] = distinct[counts.index(max(counts))]
        for name, text in found:
            table.setdefault(f"{name}|{source}", text)
            table.setdefault(f"{name}\u0004{source}", text)
    return lang, table


def to_js(tables):
    """The script that assigns the tables; safe to inline in a <script> element."""
    text = json.dumps(tables, ensure_ascii=False, sort_keys=True, separators=(",", ":"))
    # Nothing in the words may end the script element or break a line in older parsers.
    text = text.replace("<", "\\u003c").replace("\u2028", "\\u2028").replace("\u2029", "\\u2029")
    return f"window.PANGEO_TR = {text};\n"


def main(argv=None):
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    defaults = [os.path.join(top, "translations", f"pangeo_{l}.ts") for l in ("de", "es")]
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("files", nargs="*", default=defaults, metavar="FILE.ts")
    parser.add_argument("-o", "--output", help="where to write the script (default: stdout)")
    args = parser.parse_args(argv)
    # The page's build names the script first.
    if not args.output and len(args.files) > 1 and args.files[0].endswith(".js"):
        args.output = args.files.pop(0)

    tables = {}
    try:
        for path in args.files:
            lang, table = read_ts(path)
            if lang in tables:
                raise TsError(f"{path}: a second file for the language {lang!r}")
            tables[lang] = table
    except TsError as e:
        print(f"ts2js: {e}", file=sys.stderr)
        return 1

    js = to_js(tables)
    if args.output:
        tmp = args.output + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(js)
        os.replace(tmp, args.output)
    else:
        sys.stdout.write(js)
    return 0


if __name__ == "__main__":
    sys.exit(main())
