#!/usr/bin/env python3
"""tools/include-graph: the edges it draws from a small fixture tree, with each option, and
on the repository itself the claims docs/architecture.md makes with it (every module of the
table reached, nothing in engine/ including a header from outside it).

Usage: include_graph_test.py PATH/TO/tools/include-graph
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = None

FIXTURE = {
    "engine/core/a.h": '#pragma once\n#include <vector>\n',
    "engine/core/b.cpp": '#include "engine/core/a.h"\n',
    "engine/time/t.h": '#include "engine/core/a.h"\n',
    "game/g.h": '#pragma once\n',
    "game/g.cpp": '#include "game/g.h"\n#include "engine/core/a.h"\n  #  include "engine/time/t.h"\n'
                  '#include "elsewhere/missing.h"\n#include <SDL.h>\n// #include "engine/time/t.h" is not one\n',
    "game/scenes/module.cpp": '#include "game/g.h"\napp::Module module() {\n    return {};\n}\n',
    "modules/CMakeLists.txt": 'set(CHALKDOTS_MODULES\n  game   # the only game\n)\n',
    "modules/game.cpp": '#include "engine/core/a.h"\n',
    "tests/x_test.cpp": '#include "game/g.h"\n',
}


def run(root, *args):
    out = subprocess.run([sys.executable, TOOL, "--root", str(root), "--list", *args],
                         capture_output=True, text=True)
    if out.returncode != 0:
        raise AssertionError(f"include-graph {' '.join(args)} failed: {out.stderr}")
    return set(line.strip() for line in out.stdout.splitlines() if line.strip())


class Fixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = pathlib.Path(cls.tmp.name)
        for path, text in FIXTURE.items():
            (cls.root / path).parent.mkdir(parents=True, exist_ok=True)
            (cls.root / path).write_text(text)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_edges_for_each_option(self):
        cases = [
            # every folder its own node; includes within a folder, of system headers and of
            # headers the tree lacks are no edges; the table's row reaches its module.cpp
            ((), {"engine/time -> engine/core  1", "game -> engine/core  1", "game -> engine/time  1",
                  "game/scenes -> game  1", "modules -> engine/core  1", "modules -> game/scenes  table"}),
            (("--depth", "1"), {"game -> engine  2", "modules -> engine  1", "modules -> game  table"}),
            (("--depth", "2", "--fold", "engine"), {"game -> engine  2", "game/scenes -> game  1",
                                                    "modules -> engine  1", "modules -> game/scenes  table"}),
            (("--within", "engine"), {"engine/time -> engine/core  1"}),
            (("--files", "engine/core"), {"engine/core/b.cpp -> engine/core/a.h  1", "engine/time -> engine/core/a.h  1",
                                          "game -> engine/core/a.h  1", "modules -> engine/core/a.h  1"}),
            (("--with-tests", "--depth", "1"), {"game -> engine  2", "modules -> engine  1", "modules -> game  table",
                                                "tests -> game  1"}),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(run(self.root, *args), expected)

    def test_dot_output_is_a_graph_with_the_table_dashed(self):
        out = subprocess.run([sys.executable, TOOL, "--root", str(self.root), "--depth", "1"],
                             capture_output=True, text=True, check=True).stdout
        self.assertTrue(out.startswith("digraph includes {") and out.rstrip().endswith("}"), out)
        self.assertIn('"game" -> "engine" [label=2];', out)
        self.assertIn('"modules" -> "game" [label=table, style=dashed];', out)

    def test_a_folder_that_is_not_there_is_an_error(self):
        for option in ("--files", "--within"):
            with self.subTest(option=option):
                out = subprocess.run([sys.executable, TOOL, "--root", str(self.root), option, "nowhere"],
                                     capture_output=True, text=True)
                self.assertEqual(out.returncode, 2)
                self.assertIn("no sources under nowhere", out.stderr)


class Repository(unittest.TestCase):
    def test_every_module_of_the_table_is_reached_and_the_engine_includes_only_itself(self):
        root = pathlib.Path(TOOL).resolve().parent.parent
        edges = run(root, "--depth", "1")
        table = [line for line in edges if line.endswith("  table")]
        rows = []
        text = (root / "modules/CMakeLists.txt").read_text().split("set(CHALKDOTS_MODULES", 1)[1]
        for line in text.splitlines():
            code = line.split("#")[0]
            rows += code.split(")")[0].split()
            if ")" in code:
                break
        self.assertTrue(rows, "no rows read from modules/CMakeLists.txt")
        self.assertEqual(sorted(table), sorted(f"modules -> {row}  table" for row in rows))
        leaving = [line for line in edges if line.startswith("engine -> ")]
        self.assertEqual(leaving, [])
        self.assertIn("main -> modules  1", edges)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main(verbosity=2)
