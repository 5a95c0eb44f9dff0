#!/usr/bin/env bash
# Installs the Debian packages that are not yet installed, through apt-get as
# root or through sudo: those of what `--for NAME` names (each script's needs
# live here, under the script's name), and any package named on its own.
#
#   scripts/install-packages.sh --for play
#   scripts/install-packages.sh --list test    # prints a set, installs nothing
set -euo pipefail

# Compiler, build tools and the library with its PNG add-on: enough to build
# the game and its level tool.
build=(g++ cmake make pkg-config liballegro4-dev libloadpng4-dev)
# A private X server, keys and pointer, screenshots.
window=(xvfb xdotool x11-apps x11-utils imagemagick)

# The packages for NAME, one a line; fails for a name it does not know.
packages_for() {
    case $1 in
    play | level-pictures) printf '%s\n' "${build[@]}" ;;
    bench) printf '%s\n' "${build[@]}" libbenchmark-dev python3 ;;
    package) printf '%s\n' "${build[@]}" dpkg-dev file ;;
    screenshot) printf '%s\n' "${build[@]}" "${window[@]}" ;;
    soak) printf '%s\n' "${build[@]}" libgtest-dev python3 "${window[@]}" ;;
    test)
        # The suite builds and runs what play.sh, package.sh, soak.sh and
        # bench.sh do, with their packages, and its own checks.
        packages_for play
        packages_for package
        packages_for soak
        packages_for bench
        # the fuzz run (clang, libFuzzer), the format check, memcheck
        printf '%s\n' clang libclang-rt-14-dev clang-format valgrind
        # the package's checks
        printf '%s\n' lintian desktop-file-utils appstream
        ;;
    *)
        echo "install-packages: no package set named '$1' (play, level-pictures, bench," \
            "package, screenshot, soak, test)" >&2
        return 1
        ;;
    esac
}

wanted=()
list_only=false
while [ $# -gt 0 ]; do
    case $1 in
    --for | --list)
        [ $# -ge 2 ] || { echo "install-packages: $1 takes a name" >&2; exit 2; }
        [ "$1" = --list ] && list_only=true
        set_of=$(packages_for "$2") || exit 2
        mapfile -t -O "${#wanted[@]}" wanted <<<"$set_of"
        shift 2
        ;;
    -*)
        echo "install-packages: unknown option $1" >&2
        exit 2
        ;;
    *)
        wanted+=("$1")
        shift
        ;;
    esac
done
[ ${#wanted[@]} -gt 0 ] || exit 0
# Each package once, in a steady order.
mapfile -t wanted < <(printf '%s\n' "${wanted[@]}" | sort -u)
if $list_only; then
    printf '%s\n' "${wanted[@]}"
    exit 0
fi

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "These Debian packages are missing and I am not root: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
