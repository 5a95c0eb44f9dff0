"""The layers check can fail: run on a copy of src/ with a fault planted (an
include the build does not allow, a circle of folders, a program on another
program's library, a folder no target builds, a stale drawing), it must say
so, and on the copy as it is it must pass. A check that passed everything
would fail here.

LABIRYNT_LAYERS names the build's layers.txt, LABIRYNT_ARCHITECTURE_DOC the
drawing of the graph."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "check_layers.py")
LAYERS = os.environ["LABIRYNT_LAYERS"]
DOC = os.environ["LABIRYNT_ARCHITECTURE_DOC"]


def source_root():
    with open(LAYERS, encoding="utf-8") as f:
        for line in f:
            if line.startswith("root\t"):
                return line.rstrip("\n").split("\t")[1]
    raise AssertionError(f"{LAYERS} names no source tree")


class PlantedFaults(unittest.TestCase):

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="labirynt-layers-")
        self.addCleanup(shutil.rmtree, self.dir)
        shutil.copytree(os.path.join(source_root(), "src"), os.path.join(self.dir, "src"))
        self.layers = os.path.join(self.dir, "layers.txt")
        shutil.copyfile(LAYERS, self.layers)
        self.doc = os.path.join(self.dir, "architecture.md")
        shutil.copyfile(DOC, self.doc)

    def append(self, path, text):
        with open(path, "a", encoding="utf-8") as f:
            f.write(text)

    def check(self):
        run = subprocess.run([sys.executable, "-B", CHECKER, self.layers,
                              "--source-dir", self.dir, "--doc", self.doc],
                             capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout + run.stderr

    def assert_fails_saying(self, *words):
        status, said = self.check()
        self.assertEqual(status, 1, said)
        for w in words:
            self.assertIn(w, said)

    def test_the_copy_as_it_is_passes(self):
        status, said = self.check()
        self.assertEqual(status, 0, said)

    def test_an_include_the_build_does_not_link(self):
        self.append(os.path.join(self.dir, "src", "level", "cells.cpp"),
                    '#include "maze_tool/commands.h"\n')
        self.assert_fails_saying('src/level/cells.cpp (labirynt_level) includes '
                                 '"maze_tool/commands.h" of labirynt_maze_tool, which '
                                 'labirynt_level does not link')

    def test_a_circle_of_folders_that_link_each_other(self):
        # The links allow it; the circle alone is the fault.
        self.append(self.layers, "link\tlabirynt_world\tlabirynt_level\n")
        self.append(os.path.join(self.dir, "src", "world", "map.cpp"),
                    '#include "level/cells.h"\n')
        status, said = self.check()
        self.assertEqual(status, 1, said)
        self.assertIn("the folders include each other in a circle: src/level/ -> src/world/ -> "
                      "src/level/", said)
        self.assertNotIn("does not link", said)

    def test_a_program_on_another_programs_library(self):
        self.append(self.layers, "link\tlabirynt_editor\tlabirynt_maze_tool\n")
        self.assert_fails_saying("labirynt_editor (program labirynt-edit) links "
                                 "labirynt_maze_tool, which belongs to program labirynt-maze")

    def test_a_folder_no_target_builds(self):
        os.mkdir(os.path.join(self.dir, "src", "stray"))
        self.append(os.path.join(self.dir, "src", "stray", "stray.h"), "#pragma once\n")
        self.append(os.path.join(self.dir, "src", "level", "cells.cpp"),
                    '#include "stray/stray.h"\n')
        self.assert_fails_saying("src/stray/stray.h: no target builds the folder of it",
                                 'includes "stray/stray.h" from src/stray/, which no library '
                                 'builds')

    def test_a_drawing_the_build_no_longer_matches(self):
        with open(self.doc, encoding="utf-8") as f:
            text = f.read()
        edge = "    labirynt_level --> labirynt_world\n"
        self.assertIn(edge, text)
        with open(self.doc, "w", encoding="utf-8") as f:
            f.write(text.replace(edge, "").replace("`src/level_draw/`", "level_draw"))
        self.assert_fails_saying("its drawing differs from the build's links",
                                 "no line says what lives in `src/level_draw/`")


if __name__ == "__main__":
    unittest.main()
