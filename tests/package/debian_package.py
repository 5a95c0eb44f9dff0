"""The Debian package that scripts/package.sh built, and the files in it, for
the package tests."""

import glob
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import game_constants as gc  # noqa: E402

# The bundled data: the game's images and its maze file.
DATA_FILES = [gc.HERO_IMAGE_FILE, gc.DIAMOND_IMAGE_FILE, gc.TILESET_IMAGE_FILE, gc.MAZE_FILE]


def find(build):
    """The one labirynt_*.deb in the package build directory."""
    debs = glob.glob(os.path.join(build, "labirynt_*.deb"))
    if len(debs) != 1:
        raise AssertionError(f"expected one labirynt_*.deb in {build}, found {debs}")
    return debs[0]


def field(deb, name):
    """A field of the package's control data."""
    return subprocess.run(["dpkg-deb", "--field", deb, name], check=True,
                          capture_output=True, text=True).stdout.strip()


def unpack(deb, root):
    """Unpacks the package's files under root, as dpkg would install them
    under /."""
    subprocess.run(["dpkg-deb", "--extract", deb, root], check=True, capture_output=True)


def desktop_entry(path):
    """The keys of a desktop file's [Desktop Entry] group."""
    entry, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and not line.startswith("#") and "=" in line:
                key, value = line.split("=", 1)
                entry[key] = value
    return entry


def png_header(path):
    """(width, height, bit depth, colour type) of a PNG file, from its
    header; an AssertionError when it is no PNG file."""
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">IIBB", head[16:26])
