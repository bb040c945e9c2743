#!/usr/bin/env python3
"""Tests of ts2js.py: a small .ts fixture with each kind of entry, and the project's own files."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import ts2js  # noqa: E402

FIXTURE = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>A</name>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Not yet</source>
        <translation type="unfinished">Noch nicht</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation type="vanished">Weg</translation>
    </message>
    <message>
        <source>Old</source>
        <translation type="obsolete">Alt</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation></translation>
    </message>
    <message numerus="yes">
        <source>%n places</source>
        <translation>
            <numerusform>%n Ort</numerusform>
            <numerusform>%n Orte</numerusform>
        </translation>
    </message>
    <message>
        <source>Ma</source>
        <translation>Mio. J.</translation>
    </message>
    <message>
        <source>Tag &lt;b&gt; &amp; &apos;q&apos;</source>
        <translation>&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt; &#x2028;</translation>
    </message>
</context>
<context>
    <name>B</name>
    <message>
        <source>Ma</source>
        <translation>Millionen Jahre</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
</context>
<context>
    <name>C</name>
    <message>
        <source>Ma</source>
        <translation>Millionen Jahre</translation>
    </message>
</context>
</TS>
"""


def parse_js(js):
    prefix, suffix = "window.PANGEO_TR = ", ";\n"
    assert js.startswith(prefix) and js.endswith(suffix), js[:60]
    return json.loads(js[len(prefix):-len(suffix)])


class Fixture(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "x_de.ts")
        with open(self.path, "w", encoding="utf-8") as f:
            f.write(FIXTURE)
        self.lang, self.table = ts2js.read_ts(self.path)

    def tearDown(self):
        self.dir.cleanup()

    def test_language_from_the_file(self):
        self.assertEqual(self.lang, "de")

    def test_only_finished_entries(self):
        self.assertEqual(self.table["Play"], "Abspielen")
        for left_out in ("Not yet", "Gone", "Old", "Empty"):
            self.assertNotIn(left_out, self.table)

    def test_plural_forms_are_kept_as_a_list(self):
        self.assertEqual(self.table["%n places"], ["%n Ort", "%n Orte"])

    def test_contexts_only_where_translations_differ(self):
        # The same word everywhere: no context keys.
        self.assertNotIn("A|Play", self.table)
        self.assertNotIn("B|Play", self.table)
        # Different words: each context keyed, the plain key the one most contexts use.
        self.assertEqual(self.table["A|Ma"], "Mio. J.")
        self.assertEqual(self.table["B|Ma"], "Millionen Jahre")
        self.assertEqual(self.table["C|Ma"], "Millionen Jahre")
        self.assertEqual(self.table["Ma"], "Millionen Jahre")
        self.assertEqual(self.table["A\u0004Ma"], "Mio. J.")
        self.assertNotIn("A\u0004Play", self.table)

    def test_markup_cannot_end_the_script(self):
        js = ts2js.to_js({"de": self.table})
        self.assertNotIn("<", js)
        self.assertNotIn("\u2028", js)
        words = parse_js(js)["de"]
        self.assertEqual(words["Tag <b> & 'q'"], "</script><img src=x onerror=alert(1)> \u2028")

    def test_errors_are_reported_not_raised(self):
        bad = os.path.join(self.dir.name, "bad.ts")
        with open(bad, "w", encoding="utf-8") as f:
            f.write("<TS><context>")
        self.assertRaises(ts2js.TsError, ts2js.read_ts, bad)
        self.assertEqual(ts2js.main([bad, "-o", os.path.join(self.dir.name, "out.js")]), 1)
        self.assertFalse(os.path.exists(os.path.join(self.dir.name, "out.js")))
        # The output may also come first, as the page's build writes it.
        out = os.path.join(self.dir.name, "words.js")
        self.assertEqual(ts2js.main([out, self.path]), 0)
        with open(out, encoding="utf-8") as f:
            self.assertEqual(parse_js(f.read())["de"]["Play"], "Abspielen")
        # Two files of one language would silently drop words.
        self.assertEqual(ts2js.main([self.path, self.path]), 1)


class ProjectFiles(unittest.TestCase):
    def test_the_desktop_translations(self):
        out = subprocess.run([sys.executable, os.path.join(HERE, "ts2js.py")], check=True,
                             capture_output=True, text=True).stdout
        tr = parse_js(out)
        self.assertEqual(sorted(tr), ["de", "es"])
        self.assertEqual(tr["de"]["Mid-ocean ridge"], "Mittelozeanischer Rücken")
        self.assertEqual(tr["es"]["Mid-ocean ridge"], "Dorsal mesoceánica")
        # Every finished, current message of the files is in the table.
        for lang in ("de", "es"):
            path = os.path.join(TOP, "translations", f"pangeo_{lang}.ts")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            self.assertNotIn('type="unfinished"', text)
            self.assertGreater(len(tr[lang]), 300)
            for value in tr[lang].values():
                self.assertTrue(value)


if __name__ == "__main__":
    unittest.main()
