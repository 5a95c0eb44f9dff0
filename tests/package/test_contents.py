"""The Debian package as scripts/package.sh builds it: its name, control data
and files, and what desktop-file-validate, appstreamcli and lintian say.

    python3 -B test_contents.py --build <package build dir> --data <data dir>
"""

import argparse
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

import debian_package

ICON_SIZES = [32, 48, 64, 128, 256]
EXECUTABLE, PLAIN = 0o755, 0o644


def expected_files(app_id):
    """Every file the package must hold, with its mode."""
    files = {
        "usr/games/labirynt": EXECUTABLE,
        "usr/lib/games/labirynt/labirynt": EXECUTABLE,
        "usr/share/applications/labirynt.desktop": PLAIN,
        "usr/games/labirynt-edit": EXECUTABLE,
        "usr/lib/games/labirynt/labirynt-edit": EXECUTABLE,
        "usr/share/applications/labirynt-edit.desktop": PLAIN,
        "usr/share/man/man6/labirynt-edit.6.gz": PLAIN,
        f"usr/share/metainfo/{app_id}.metainfo.xml": PLAIN,
        "usr/share/man/man6/labirynt.6.gz": PLAIN,
        "usr/bin/labirynt-maze": EXECUTABLE,
        "usr/share/man/man1/labirynt-maze.1.gz": PLAIN,
        "usr/share/lintian/overrides/labirynt": PLAIN,
        "usr/share/doc/labirynt/copyright": PLAIN,
        "usr/share/doc/labirynt/changelog.gz": PLAIN,
    }
    for name in debian_package.DATA_FILES:
        files[f"usr/share/games/labirynt/{name}"] = PLAIN
    for size in ICON_SIZES:
        files[f"usr/share/icons/hicolor/{size}x{size}/apps/labirynt.png"] = PLAIN
    return files


def run(argv):
    return subprocess.run(argv, capture_output=True, text=True, timeout=240)


class Config:
    build = data = None


class Package(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.deb = debian_package.find(Config.build)
        cls.root = tempfile.mkdtemp(prefix="labirynt-deb-")
        debian_package.unpack(cls.deb, cls.root)
        listing = run(["dpkg-deb", "--contents", cls.deb]).stdout.splitlines()
        # "-rwxr-xr-x root/root  3686 2026-12-16 02:31 ./usr/games/labirynt"
        cls.entries = {}
        for line in listing:
            mode, owner, _size, _date, _time, path = line.split(None, 5)
            cls.entries[path.removeprefix("./").rstrip("/")] = (mode, owner)
        metainfo = os.listdir(os.path.join(cls.root, "usr/share/metainfo"))
        cls.app_id = metainfo[0].removesuffix(".metainfo.xml") if len(metainfo) == 1 else None

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.root, name)

    def test_name_and_control_data(self):
        version = debian_package.field(self.deb, "Version")
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        self.assertEqual(os.path.basename(self.deb), f"labirynt_{version}_{arch}.deb")
        for name, expected in [("Package", "labirynt"), ("Architecture", arch),
                               ("Section", "games"), ("Priority", "optional")]:
            self.assertEqual(debian_package.field(self.deb, name), expected, name)
        self.assertRegex(debian_package.field(self.deb, "Maintainer"), r"^[^<>]+ <[^<>@]+@[^<>]+>$")
        # Computed from the game's and the level tool's own libraries.
        depends = debian_package.field(self.deb, "Depends")
        for library in ("liballegro4.4", "libloadpng4.4", "libc6", "libstdc++6"):
            self.assertRegex(depends, rf"(^|, ){re.escape(library)} \(>= [^)]+\)")
        synopsis, *extended = debian_package.field(self.deb, "Description").split("\n")
        self.assertTrue(synopsis and len(extended) >= 3, synopsis)

    def test_every_file_is_at_its_place_with_its_mode_and_nothing_else_is_there(self):
        expected = expected_files(self.app_id)
        files = {path: entry for path, entry in self.entries.items()
                 if not entry[0].startswith("d")}
        self.assertEqual(sorted(files), sorted(expected))
        for path, (mode, owner) in self.entries.items():
            with self.subTest(path):
                self.assertEqual(owner, "root/root")
                want = EXECUTABLE if mode.startswith("d") else expected[path]
                self.assertEqual(mode[1:], stat.filemode(want)[1:])

    def test_bundled_data_is_the_games_own_and_the_programs_are_plain_builds(self):
        for name in debian_package.DATA_FILES:
            with open(os.path.join(Config.data, name), "rb") as source, \
                 open(self.path(f"usr/share/games/labirynt/{name}"), "rb") as packed:
                self.assertEqual(packed.read(), source.read(), name)
        for program in ("usr/lib/games/labirynt/labirynt", "usr/lib/games/labirynt/labirynt-edit",
                        "usr/bin/labirynt-maze"):
            with self.subTest(program):
                symbols = run(["nm", "--dynamic", self.path(program)]).stdout
                self.assertNotRegex(symbols, r"__asan|__ubsan", "sanitized")
                self.assertIn("ELF", run(["file", self.path(program)]).stdout)

    def test_manuals_read_without_warnings(self):
        for manual, title in [("usr/share/man/man6/labirynt.6.gz", "LABIRYNT(6)"),
                              ("usr/share/man/man6/labirynt-edit.6.gz", "LABIRYNT-EDIT(6)"),
                              ("usr/share/man/man1/labirynt-maze.1.gz", "LABIRYNT-MAZE(1)")]:
            with self.subTest(manual):
                shown = subprocess.run(["man", "--warnings", "-l", self.path(manual)],
                                       capture_output=True, text=True, timeout=60,
                                       env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
                self.assertEqual((shown.returncode, shown.stderr), (0, ""))
                self.assertTrue(shown.stdout.startswith(title), shown.stdout[:80])

    def test_level_tools_manual_has_every_command_and_option_of_its_help(self):
        shown = subprocess.run(["man", "-l", self.path("usr/share/man/man1/labirynt-maze.1.gz")],
                               capture_output=True, text=True, timeout=60,
                               env=dict(os.environ, MANWIDTH="200", LC_ALL="C.UTF-8"))
        manual = re.sub(r"\s+", " ", shown.stdout.replace("\u2010 ", "").replace("\u2010", "-"))
        help_text = run([self.path("usr/bin/labirynt-maze"), "--help"]).stdout
        sections = re.findall(r"(?m)^([A-Z][A-Z ]+)$", help_text)
        self.assertEqual(sections, ["NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS",
                                    "EXIT STATUS", "EXAMPLES"])
        synopsis = help_text.split("SYNOPSIS\n")[1].split("\n\n")[0].splitlines()
        for words in [re.sub(r"\s+", " ", line.strip()) for line in synopsis] + \
                sorted(set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", help_text))):
            with self.subTest(words):
                self.assertIn(words, manual)

    def test_icons_are_see_through_pngs_of_their_sizes(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = self.path(f"usr/share/icons/hicolor/{size}x{size}/apps/labirynt.png")
                # 8 bits a channel, RGBA (colour type 6)
                self.assertEqual(debian_package.png_header(path), (size, size, 8, 6))

    def test_menu_entries_validate_and_start_the_launchers(self):
        for launcher, name in [("labirynt", "Labirynt"),
                               ("labirynt-edit", "Labirynt Level Editor")]:
            with self.subTest(launcher):
                desktop = self.path(f"usr/share/applications/{launcher}.desktop")
                check = run(["desktop-file-validate", desktop])
                self.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""))
                entry = debian_package.desktop_entry(desktop)
                self.assertEqual(entry["Type"], "Application")
                self.assertEqual(entry["Name"], name)
                self.assertEqual(entry["Exec"], launcher)  # on the PATH in /usr/games
                self.assertEqual(entry["Icon"], "labirynt")
                self.assertEqual(entry["Categories"].split(";")[:2], ["Game", "ArcadeGame"])

    def test_metainfo_validates_and_matches_the_package(self):
        self.assertIsNotNone(self.app_id, "one metainfo file")
        for argv in (["appstreamcli", "validate", "--no-net", "--pedantic",
                      self.path(f"usr/share/metainfo/{self.app_id}.metainfo.xml")],
                     # The menu entry and icons the metainfo names, in place.
                     ["appstreamcli", "validate-tree", "--no-net", self.root]):
            check = run(argv)
            print(check.stdout, end="")
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        with open(self.path(f"usr/share/metainfo/{self.app_id}.metainfo.xml")) as f:
            metainfo = f.read()
        self.assertIn(f"<id>{self.app_id}</id>", metainfo)
        self.assertIn('<launchable type="desktop-id">labirynt.desktop</launchable>', metainfo)
        version = debian_package.field(self.deb, "Version")
        self.assertIn(f'<release version="{version}"', metainfo)

    def test_lintian_finds_no_error_and_no_warning(self):
        check = run(["lintian", "--fail-on", "error,warning", "--display-info", self.deb])
        print("lintian:\n" + (check.stdout or "(nothing)\n"), end="")
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        self.assertNotRegex(check.stdout, r"(?m)^[EW]: ")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--data", required=True)
    args, rest = parser.parse_known_args()
    Config.build, Config.data = os.path.abspath(args.build), os.path.abspath(args.data)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)


if __name__ == "__main__":
    main()
