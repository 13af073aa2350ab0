# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the entry-point scripts: makes sure the Debian packages a step
# needs are installed, installing them itself when it runs as root.

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What every build needs; the program's own window needs Qt 6 Widgets (with
# Print Support, in the same package) and Qt SVG (its icon is drawn from the
# SVG at every size, and the map is exported as SVG), and the path
# calculation and the map GeographicLib; ADX logs (XML) pugixml; rotators
# are driven through Hamlib. The tests compile a German locale from glibc's
# locale sources (locales) to check that no number follows the user's
# decimal comma.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev qt6-base-dev locales
    qt6-svg-dev libgeographiclib-dev libpugixml-dev libhamlib-dev)
# The rotator tests run Hamlib's own rotctld and rotctl.
ROTATOR_TEST_PACKAGES=(libhamlib-utils)
# The benchmarks: GeographicLib's own command-line solver, GeodSolve, timed
# on the batch's pairs; SLEEF's deterministic elementary functions, which
# ours are timed against (bench/elementary_bench.cpp).
BENCH_PACKAGES=(libbenchmark-dev geographiclib-tools libsleef-dev)
# The house style, checked among the tests: the format (clang-format) and the
# naming convention (clang-tidy and its run-clang-tidy).
STYLE_PACKAGES=(clang-format clang-tidy)
# Making the .deb from debian/ (dpkg-buildpackage, debhelper) and checking it
# as Debian's archive does (lintian).
PACKAGE_PACKAGES=(dpkg-dev debhelper lintian)
# The install and package tests: the freedesktop and AppStream validators,
# and an X server to start the installed program on; the screen-reader test
# reads the program's accessibility tree over AT-SPI, from Python, on a D-Bus
# session of its own.
INSTALL_TEST_PACKAGES=(desktop-file-utils appstream xvfb xauth xdotool man-db file
    at-spi2-core python3-pyatspi dbus-daemon)
# libFuzzer: clang and its fuzzer runtime (scripts/fuzz.sh, and its short
# runs among the tests).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The Windows build (scripts/windows.sh): mingw-w64 with the posix thread
# model (the win32 one has no std::mutex), Wine to run what it builds, and
# dpkg-dev, whose dpkg-source unpacks Debian's GeographicLib and pugixml sources, zip
# for the archive Windows users download, icoutils to make the program's .ico,
# msitools and wixl for the installer, and an X server, xdotool and
# ImageMagick to try the installed program on a virtual display.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 dpkg-dev zip icoutils msitools wixl
    xvfb xdotool imagemagick)
