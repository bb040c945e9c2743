#!/usr/bin/env python3
"""The program's translations (translations/*.ts) as a table a page reads: one script that sets
window.PANGEO_TR = {"de": {"English source": "Übersetzung" or [plural forms], ...}, ...}.
A source said differently in different contexts is also kept as "Context\\u0004source" for each
context. Vanished, obsolete and unfinished entries are left out: the page says those in English.

    ts2js.py OUT.js translations/pangeo_de.ts translations/pangeo_es.ts
"""
import json
import re
import sys
import xml.etree.ElementTree as ET


def read(path):
    words = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            if source is None or translation is None:
                continue
            if translation.get("type") in ("vanished", "obsolete", "unfinished"):
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")]
            text = forms if message.get("numerus") == "yes" else (translation.text or "")
            if text:
                words.setdefault(source, {})[name] = text
    table = {}
    for source, by_context in words.items():
        texts = list(by_context.values())
        table[source] = texts[0]
        if any(t != texts[0] for t in texts):
            for name, text in by_context.items():
                table[name + "\u0004" + source] = text
    return table


def language(path):
    found = re.search(r"_([a-z]{2})\.ts$", path)
    if not found:
        sys.exit(f"ts2js: no language in the name {path}")
    return found.group(1)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    table = {language(p): read(p) for p in argv[2:]}
    with open(argv[1], "w", encoding="utf-8") as out:
        out.write("window.PANGEO_TR = ")
        json.dump(table, out, ensure_ascii=False, separators=(",", ":"))
        out.write(";\n")


if __name__ == "__main__":
    main(sys.argv)
