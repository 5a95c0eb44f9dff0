"""The Debian package that scripts/package.sh built, for the package tests."""

import glob
import os
import subprocess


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
