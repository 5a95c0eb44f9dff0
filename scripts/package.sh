#!/usr/bin/env bash
# Builds the Debian package labirynt_<version>_<arch>.deb: a plain Release
# build (the "package" preset) with Debian's hardening flags in build-package/
# (or the directory given), then cpack. Options after the directory go to
# cmake as they are: the test command adds -DLABIRYNT_BENCH=ON, so that its
# one Release tree serves the benchmark smoke run too. Installs what it needs
# with apt-get, as root or through sudo. Install the package with:
#   sudo apt install ./build-package/labirynt_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-package}"
[ $# -gt 0 ] && shift
mkdir -p "$build"
build="$(cd "$build" && pwd)"

"$root/scripts/install-packages.sh" --for package

# Debian's own compiler and linker flags for packages, with every hardening
# feature on.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
(cd "$root" && cmake --preset package -B "$build" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >/dev/null)
cmake --build "$build" -j"$(nproc)"

rm -f "$build"/labirynt_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/labirynt_*.deb)
[ -f "${debs[0]}" ] || { echo "package: cpack made no labirynt_*.deb" >&2; exit 1; }
echo "Built ${debs[0]}"
echo "Install it with:  sudo apt install ${debs[0]}"
