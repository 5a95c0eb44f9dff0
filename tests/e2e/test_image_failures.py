"""Every way an image can fail at start-up ends the same way: the message box
with "nie mogę załadować obrazka!", then exit status 1 once it is dismissed.
The broken files are those that the library's own BMP loader would crash on,
stall on or read as garbage."""

import os
import subprocess

import harness

# The library hands xmessage the text in ASCII, one '^' for each Polish letter.
IMAGE_MESSAGE = r"nie mog. za.adowa. obrazka!"

# (case, image, what is put in its place: None removes it, bytes are written
# as they stand, a name is a broken BMP of that kind from write_bad_bmp)
CASES = [
    ("ludek.bmp missing", "ludek.bmp", None),
    ("only mapa.bmp missing", "mapa.bmp", None),
    ("text file named diament.bmp", "diament.bmp", b"this is not a picture\n"),
    ("truncated header", "ludek.bmp", "truncated-header"),
    ("truncated pixels", "diament.bmp", "truncated-pixels"),
    ("absurd size", "mapa.bmp", "absurd-size"),
    ("unsupported bit count", "ludek.bmp", "bad-bit-count"),
    ("overlong RLE run", "diament.bmp", "overlong-rle-run"),
    ("unterminated RLE", "mapa.bmp", "unterminated-rle"),
    ("huge pixel offset", "ludek.bmp", "huge-pixel-offset"),
]


class ImageFailures(harness.GameTestCase):

    def put_in_place(self, image, replacement):
        path = self.path(image)
        os.remove(path)
        if isinstance(replacement, bytes):
            with open(path, "wb") as f:
                f.write(replacement)
        elif replacement is not None:
            subprocess.run([harness.Config.bad_bmp, replacement, path], check=True, timeout=20)

    def test_each_image_failure_shows_the_message_box_and_ends_with_1(self):
        for case, image, replacement in CASES:
            with self.subTest(case):
                self.fresh_workdir()
                self.put_in_place(image, replacement)
                game = self.start_game()
                box = game.message_box()
                self.assertRegex(" ".join(box[1:]), IMAGE_MESSAGE)
                # The game's window is closed before the box comes up.
                self.assertEqual(self.server.find_windows("--name", "^labirynt$"), [])
                game.dismiss_message_box()
                status = game.wait_exit()
                game.check_no_sanitizer_report()
                self.assertEqual(status, 1)


if __name__ == "__main__":
    harness.main()
