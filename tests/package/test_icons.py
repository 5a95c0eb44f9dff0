"""The menu icon's drawing (packaging/make_icons.cpp): it takes the game's
images in every form the game takes, and a broken or missing one stops it
with the reason, before it writes anything.

    python3 -B test_icons.py --make-icons <make_icons> --data <data dir>
"""

import argparse
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import game_constants as gc  # noqa: E402
import harness  # noqa: E402

SIZES = ["32", "48", "64", "100"]  # multiples of the scene's 64 pixels, and not


class Config:
    make_icons = data = None


class Icons(unittest.TestCase):

    def art(self):
        """A copy of the bundled images to change."""
        path = harness.scratch_dir(self, "labirynt-icons-")
        for name in (gc.HERO_IMAGE_FILE, gc.DIAMOND_IMAGE_FILE, gc.TILESET_IMAGE_FILE):
            shutil.copy(os.path.join(Config.data, name), path)
        return path

    def make_icons(self, data):
        """Runs make_icons on the images in `data`; (status, stderr, the
        icons written by size)."""
        out = harness.scratch_dir(self, "labirynt-icons-")
        done = subprocess.run([Config.make_icons, data, out, *SIZES], capture_output=True,
                              text=True, timeout=120)
        icons = {}
        for name in os.listdir(out):
            with open(os.path.join(out, name), "rb") as f:
                icons[name] = f.read()
        return done.returncode, done.stderr, icons

    def test_images_as_todays_tools_write_them_give_the_same_icons(self):
        status, err, expected = self.make_icons(Config.data)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(sorted(expected), sorted(f"labirynt-{size}.png" for size in SIZES))

        art = self.art()
        harness.rewrite_images_as_todays_tools(art)
        status, err, icons = self.make_icons(art)
        self.assertEqual((status, err), (0, ""))
        self.assertTrue(icons == expected, "the icons differ from those of the original images")

    def test_a_missing_broken_or_small_image_stops_it_with_the_reason(self):
        def remove(path):
            os.remove(path)

        def text(path):
            with open(path, "w") as f:
                f.write("this is not a picture\n")

        def three_rows(path):  # the scene's floor, code 15, is in the fourth
            harness.run(["convert", path, "-crop", f"{4 * gc.TILE_SIZE}x{3 * gc.TILE_SIZE}+0+0",
                         "bmp3:" + path], timeout=30)

        cases = [
            ("missing", gc.HERO_IMAGE_FILE, remove,
             "cannot load {path}: No such file or directory"),
            ("a text file", gc.DIAMOND_IMAGE_FILE, text, "cannot load {path}: not a BMP file"),
            ("a tile set of three rows", gc.TILESET_IMAGE_FILE, three_rows,
             "{path} is smaller than 4 x 4 tiles"),
        ]
        for case, image, spoil, message in cases:
            with self.subTest(case):
                art = self.art()
                path = os.path.join(art, image)
                spoil(path)
                status, err, icons = self.make_icons(art)
                self.assertEqual((status, icons), (1, {}), err)
                self.assertIn("make_icons: " + message.format(path=path), err)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--make-icons", required=True)
    parser.add_argument("--data", required=True)
    args, rest = parser.parse_known_args()
    Config.make_icons = os.path.abspath(args.make_icons)
    Config.data = os.path.abspath(args.data)
    unittest.main(argv=[sys.argv[0], "-v"] + rest)


if __name__ == "__main__":
    main()
