"""Every way an image can fail at start-up ends the same way: the message box
with "nie mogę załadować obrazka!", then exit status 1 once it is dismissed.
Standard error has the same text, and on the next line the file, the reason
and the directory the game looked in, before the box waits for the user. The
broken files are those that the library's own BMP loader would crash on,
stall on or read as garbage."""

import os
import subprocess

import harness

# The library hands xmessage the text in ASCII, one '^' for each Polish letter.
IMAGE_MESSAGE = r"nie mog. za.adowa. obrazka!"
MESSAGE_LINE = "labirynt: nie mogę załadować obrazka!\n"

FIFO = "a named pipe"
DIRECTORY = "a directory"

# (case, image, what is put in its place: None removes it, bytes are written
# as they stand, FIFO and DIRECTORY make one of those, a name is a broken BMP
# of that kind from write_bad_bmp; the reason given for it)
CASES = [
    ("ludek.bmp missing", "ludek.bmp", None, "No such file or directory"),
    ("only mapa.bmp missing", "mapa.bmp", None, "No such file or directory"),
    ("text file named diament.bmp", "diament.bmp", b"this is not a picture\n",
     "not a BMP file"),
    # Opened without blocking: a pipe with no writer must not hold the game.
    ("named pipe named ludek.bmp", "ludek.bmp", FIFO, "a named pipe, not a file"),
    ("directory named diament.bmp", "diament.bmp", DIRECTORY, "Is a directory"),
    ("truncated header", "ludek.bmp", "truncated-header",
     "corrupt BMP: the file ends inside its header"),
    ("truncated pixels", "diament.bmp", "truncated-pixels",
     "corrupt BMP: its pixel data runs past the end of the file"),
    ("absurd size", "mapa.bmp", "absurd-size",
     "unsupported BMP: 65536 x 65536 pixels is larger than the game takes "
     "(at most 16777216 pixels, and 65536 on a side)"),
    ("unsupported bit count", "ludek.bmp", "bad-bit-count", "unsupported BMP: 7-bit pixels"),
    ("overlong RLE run", "diament.bmp", "overlong-rle-run",
     "corrupt BMP: its RLE data writes outside the image"),
    ("unterminated RLE", "mapa.bmp", "unterminated-rle",
     "corrupt BMP: its RLE data ends before its end-of-bitmap mark"),
    ("huge pixel offset", "ludek.bmp", "huge-pixel-offset",
     "corrupt BMP: its pixel data starts past the end of the file"),
]


class ImageFailures(harness.GameTestCase):

    def put_in_place(self, image, replacement):
        path = self.path(image)
        os.remove(path)
        if isinstance(replacement, bytes):
            with open(path, "wb") as f:
                f.write(replacement)
        elif replacement == FIFO:
            os.mkfifo(path)
        elif replacement == DIRECTORY:
            os.mkdir(path)
        elif replacement is not None:
            subprocess.run([harness.Config.bad_bmp, replacement, path], check=True, timeout=20)

    def expect_failure_with(self, game, detail):
        """The message box comes up with the game's window closed, standard
        error already names what went wrong, and the status is 1 once the
        box is dismissed."""
        box = game.message_box()
        self.assertRegex(" ".join(box[1:]), IMAGE_MESSAGE)
        self.assertEqual(self.server.find_windows("--name", "^labirynt$"), [])
        _, err = game.output()
        self.assertIn(MESSAGE_LINE + "labirynt: " + detail + "\n", err)
        game.dismiss_message_box()
        status = game.wait_exit()
        game.check_no_sanitizer_report()
        self.assertEqual(status, 1)

    def test_each_image_failure_shows_the_message_box_and_ends_with_1(self):
        for case, image, replacement, reason in CASES:
            with self.subTest(case):
                self.fresh_workdir()
                self.put_in_place(image, replacement)
                game = self.start_game()
                here = os.path.realpath(self.workdir)
                self.expect_failure_with(
                    game, f"cannot load {image}: {reason} (looked in {here})")

    def test_started_from_the_wrong_directory_it_names_the_file_and_the_directory(self):
        # Named whole however long it is: three names of 220 bytes each.
        long_name = os.path.join(*["ścieżka z odstępami " * 10] * 3)
        # (case, where the game starts, below an empty scratch directory)
        for case, below in [("an empty directory", ""),
                            ("a long name with spaces and Polish letters", long_name)]:
            with self.subTest(case):
                self.fresh_workdir()
                for name in os.listdir(self.workdir):
                    os.remove(self.path(name))
                if below:
                    self.workdir = os.path.join(self.workdir, below)
                    os.makedirs(self.workdir)
                game = self.start_game()
                here = os.path.realpath(self.workdir)
                self.expect_failure_with(
                    game, f"cannot load ludek.bmp: No such file or directory (looked in {here})")


if __name__ == "__main__":
    harness.main()
