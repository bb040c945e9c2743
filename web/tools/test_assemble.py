#!/usr/bin/env python3
"""Tests of the page's assembly (assemble.py): the tables it reads from the program's sources
and the scripts it writes bytes into."""
import base64
import gzip
import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import assemble  # noqa: E402


def tree_with(path, text):
    """A source tree holding one file, for the readers' fixtures."""
    top = tempfile.mkdtemp()
    os.makedirs(os.path.join(top, os.path.dirname(path)))
    with open(os.path.join(top, path), "w", encoding="utf-8") as out:
        out.write(text)
    return top


class Catalogue(unittest.TestCase):
    def test_the_models_are_those_the_build_packs(self):
        models = assemble.catalogue(TOP)
        with open(os.path.join(TOP, "src/drift/qt/CMakeLists.txt"), encoding="utf-8") as f:
            packed = re.findall(r"^drift_pack_model\((\w+)", f.read(), re.M)
        self.assertEqual(sorted(m["id"] for m in models), sorted(packed))
        for m in models:
            self.assertTrue(m["title"] and m["citation"] and m["shortCitation"], m)
            self.assertGreater(m["span"], 0)
            self.assertNotIn("QStringLiteral", m["citation"])

    def test_joined_literals_and_escapes(self):
        top = tree_with("src/drift/qt/catalogue.cpp", """
    static const std::array<ModelInfo, kModels> models{{
        {QStringLiteral("one"),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "One: \\\\ to \\"today\\"")),
         QStringLiteral("M\\u00fcller, R. D. " "(2016). 226\\u2013250."),
         QStringLiteral("M\\u00fcller (2016)"), 410},
    }};""")
        [m] = assemble.catalogue(top)
        self.assertEqual(m["title"], 'One: \\ to "today"')
        self.assertEqual(m["citation"], "Müller, R. D. (2016). 226–250.")
        self.assertEqual(m["span"], 410.0)

    def test_the_cores_table(self):
        top = tree_with("src/drift/catalogue.cpp", """
constexpr std::array<CatalogueEntry, 2> kCatalogue{{
    {"one",
     QT_TRANSLATE_NOOP("Catalogue", "One: late to today"),
     "M\\u00fcller, R. D. "
     "(2016). 226\\u2013250.",
     "M\\u00fcller (2016)", 410},
    {"two", QT_TRANSLATE_NOOP("Catalogue", "Two"), "Scotese (2016).", "Scotese (2016)", 750},
}};""")
        one, two = assemble.catalogue(top)
        self.assertEqual((one["id"], one["title"]), ("one", "One: late to today"))
        self.assertEqual(one["citation"], "Müller, R. D. (2016). 226–250.")
        self.assertEqual((two["id"], two["shortCitation"], two["span"]),
                         ("two", "Scotese (2016)", 750.0))

    def test_an_entry_it_cannot_read_stops_the_build(self):
        top = tree_with("src/drift/qt/catalogue.cpp", """
    static const std::array<ModelInfo, kModels> models{{
        {QStringLiteral("one"), QStringLiteral("One"), 410},
    }};""")
        with self.assertRaises(SystemExit):
            assemble.catalogue(top)


class TimeScale(unittest.TestCase):
    def test_oldest_first_in_the_charts_colours_and_covering_every_model(self):
        scale = assemble.time_scale(TOP)
        oldest = max(m["span"] for m in assemble.catalogue(TOP))
        for key in ("periods", "eras", "eons"):
            starts = [s["start"] for s in scale[key]]
            self.assertEqual(starts, sorted(starts, reverse=True), key)
            self.assertEqual(len(set(starts)), len(starts), key)
            self.assertGreaterEqual(starts[0], oldest, key)
            for s in scale[key]:
                self.assertRegex(s["colour"], r"^#[0-9a-f]{6}$")
        names = [s["name"] for s in scale["periods"]]
        self.assertLess(names.index("Permian"), names.index("Triassic"))


class Places(unittest.TestCase):
    def test_every_place_of_the_list(self):
        text = assemble.places(TOP)
        rows = [line for line in text.splitlines() if line.strip() and not line.startswith("#")]
        self.assertEqual(len(rows), 601)
        self.assertTrue(any(row.startswith("Zürich\tSwitzerland\t") for row in rows))


class Names(unittest.TestCase):
    def test_every_model_has_its_names(self):
        text = assemble.names(TOP)
        rows = [line.split("\t") for line in text.splitlines()
                if line.strip() and not line.startswith("#")]
        self.assertEqual({row[0] for row in rows}, {m["id"] for m in assemble.catalogue(TOP)})

    def test_a_table_without_names_stops_the_build(self):
        top = tree_with("src/map/PlaceNames.tsv", "# only a comment\n")
        with self.assertRaises(SystemExit):
            assemble.names(top)


class PackedScript(unittest.TestCase):
    def test_the_bytes_come_back(self):
        data = bytes(range(256)) * 50
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "m.js")
            assemble.packed_script(path, "model:x", data)
            text = open(path, encoding="ascii").read()
        found = re.search(r'\["model:x"\] = "([A-Za-z0-9+/=]+)";', text)
        self.assertIsNotNone(found, text[:200])
        self.assertEqual(gzip.decompress(base64.b64decode(found.group(1))), data)
        self.assertIn('pangeoBytesArrived("model:x")', text)


if __name__ == "__main__":
    unittest.main()
