#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the core and its tests for 64-bit Windows with mingw-w64,
# linked statically, and runs the tests under Wine, where the settings go to
# Wine's real registry.
#
#   scripts/windows.sh [--build DIR] [--compare LINUX_TOLVANE_PATH]
#                      [--compare-doubles LINUX_PATH_DOUBLES]
#                      [--compare-map LINUX_TOLVANE MAP_PICTURE_COMPARE]
#                      [--zip] [--msi] [--bench]
#
# --compare: tolvane-path.exe must print byte for byte what the Linux build
# LINUX_TOLVANE_PATH prints (tests/windows/compare_path.sh).
# --compare-doubles: the doubles of 100,000 paths must be the same bits in
# both builds (tests/numeric/path_doubles.cpp, LINUX_PATH_DOUBLES its Linux
# build).
# --compare-map: tolvane.exe --map-image must draw the map the Linux program
# LINUX_TOLVANE draws of the same saved locations: land and sea agreeing at
# nine points in ten or more (tests/windows/map_picture_compare.cpp, built on
# Linux as MAP_PICTURE_COMPARE).
# --zip: also makes DIR/tolvane-path-<version>-win64.zip: both programs
# (tolvane.exe, the window, and tolvane-path.exe), the README and the
# licence, as text files with CR LF line ends for Notepad.
# --msi: also makes DIR/tolvane-<version>-win64.msi, the installer (a
# per-user install, no administrator needed), and tries it under Wine on a
# virtual display: installed, started from its Start-menu shortcut, a grid
# typed and saved, ended with Esc, uninstalled (tests/windows/installed_run.sh).
# --bench: also builds Google Benchmark for Windows and runs the window's
# benchmarks under Wine (bench/windows_window_bench.cpp), without the tests.
#
# DIR (default build/windows) keeps what is made once: GeographicLib and
# pugixml built from Debian's source packages of the versions installed
# here, GoogleTest built from Debian's /usr/src/googletest, and a Wine
# prefix of its own.
# Nothing else is downloaded, and the machine's apt configuration is left as
# it is: the source package comes through a source list and apt state kept
# in DIR. Wine is started quietly before the tests and stopped after them,
# and every wait on it is bounded.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"

build="$root/build/windows"
compare=""
compare_doubles=""
compare_map=()
zip=no
msi=no
bench=no
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$(mkdir -p "$2" && cd "$2" && pwd)"; shift 2 ;;
        --compare) compare="$2"; shift 2 ;;
        --compare-doubles) compare_doubles="$2"; shift 2 ;;
        --compare-map) compare_map=("$2" "$3"); shift 3 ;;
        --zip) zip=yes; shift ;;
        --msi) msi=yes; shift ;;
        --bench) bench=yes; shift ;;
        *) echo "usage: $0 [--build DIR] [--compare LINUX_TOLVANE_PATH]" \
                "[--compare-doubles LINUX_PATH_DOUBLES]" \
                "[--compare-map LINUX_TOLVANE MAP_PICTURE_COMPARE] [--zip] [--msi] [--bench]" >&2
            exit 2 ;;
    esac
done

ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
toolchain="$root/cmake/mingw-w64.cmake"
deps="$build/deps"   # GeographicLib and GoogleTest for mingw: lib/, include/
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
mkdir -p "$build" "$deps"

# Runs a step quietly; on failure shows what it printed.
quietly() {
    local log="$build/last-step.log"
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "windows.sh: failed: $*" >&2
        return 1
    fi
}

# The GeographicLib classes the core uses: the geodesic and what it needs. A
# core that uses another one fails to link for Windows, naming what is
# missing: add its class here.
geographiclib_classes=(AzimuthalEquidistant Geodesic GeodesicLine Math)

# Debian's source package PACKAGE of VERSION (with Debian's patches applied),
# unpacked into DEST; prints the folder it unpacked.
fetch_source() {
    local package="$1" version="$2" dest="$3"
    local apt="$build/apt"
    rm -rf "$apt" "$dest"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$dest"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
        "http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
    local options=(
        -o "Dir::Etc::SourceList=$apt/sources.list"
        -o "Dir::Etc::SourceParts=$apt/parts"
        -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache=$apt/cache"
        -o "APT::Sandbox::User=$(id -un)"
        -o "Acquire::Languages=none"
        -qq
    )
    quietly apt-get "${options[@]}" update
    if ! (cd "$dest" && quietly apt-get "${options[@]}" source "$package=$version"); then
        echo "windows.sh: Debian's source package $package $version (the version installed" \
             "here) is not in bookworm's sources." >&2
        return 1
    fi
    find "$dest" -mindepth 1 -maxdepth 1 -type d -name "$package-*"
}

# GeographicLib, from Debian's source package of the version we build against
# on Linux, with Debian's patches applied.
build_geographiclib() {
    local version
    version="$(dpkg-query -W -f='${Version}' libgeographiclib-dev)"
    # A build with another set of classes is another build.
    local classes="${geographiclib_classes[*]}"
    local done="$deps/geographiclib-$version-${classes// /-}.built"
    [ -f "$done" ] && return 0
    echo "Building GeographicLib $version for Windows (once for $build) ..."
    local source
    source="$(fetch_source geographiclib "$version" "$build/geographiclib")"

    quietly cmake -S "$source" -B "$build/geographiclib/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_CXX_FLAGS="-ffp-contract=off -fno-fast-math" \
        "${launcher[@]}"
    # Only the classes the core uses: the rest of the library would take
    # most of the build's time.
    local objects=()
    local class
    for class in "${geographiclib_classes[@]}"; do
        objects+=("src/CMakeFiles/GeographicLib_STATIC.dir/$class.cpp.obj")
    done
    quietly cmake --build "$build/geographiclib/build" -j "$jobs" --target "${objects[@]}"
    mkdir -p "$deps/include/GeographicLib" "$deps/lib"
    cp "$source"/include/GeographicLib/*.hpp \
        "$build/geographiclib/build/include/GeographicLib/Config.h" "$deps/include/GeographicLib/"
    rm -f "$deps/lib/libGeographicLib.a"
    (cd "$build/geographiclib/build" && x86_64-w64-mingw32-ar rcs "$deps/lib/libGeographicLib.a" "${objects[@]}")
    touch "$done"
}

# pugixml (ADX logs), from Debian's source package of the version installed
# here: one source file, compiled as it is.
build_pugixml() {
    local version
    version="$(dpkg-query -W -f='${Version}' libpugixml-dev)"
    local done="$deps/pugixml-$version.built"
    [ -f "$done" ] && return 0
    echo "Building pugixml $version for Windows (once for $build) ..."
    local source
    source="$(fetch_source pugixml "$version" "$build/pugixml")"
    mkdir -p "$deps/include" "$deps/lib"
    quietly x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -c "$source/src/pugixml.cpp" \
        -o "$build/pugixml/pugixml.obj"
    rm -f "$deps/lib/libpugixml.a"
    quietly x86_64-w64-mingw32-ar rcs "$deps/lib/libpugixml.a" "$build/pugixml/pugixml.obj"
    cp "$source/src/pugixml.hpp" "$source/src/pugiconfig.hpp" "$deps/include/"
    touch "$done"
}

# Google Benchmark (for --bench), from Debian's source package of the
# version installed here.
build_benchmark() {
    local version
    version="$(dpkg-query -W -f='${Version}' libbenchmark-dev)"
    local done="$deps/benchmark-$version.built"
    [ -f "$done" ] && return 0
    echo "Building Google Benchmark $version for Windows (once for $build) ..."
    local source
    source="$(fetch_source benchmark "$version" "$build/benchmark")"
    # Debian's source takes its version from git, which it has not: the
    # version project() states is used (GIT_VERSION=0.0.0).
    quietly cmake -S "$source" -B "$build/benchmark/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
        -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF \
        -DGIT_VERSION=0.0.0 \
        -DCMAKE_INSTALL_PREFIX="$deps" "${launcher[@]}"
    quietly cmake --build "$build/benchmark/build" -j "$jobs" --target install
    touch "$done"
}

# GoogleTest, from the sources Debian's libgtest-dev brings.
build_googletest() {
    local version
    version="$(dpkg-query -W -f='${Version}' googletest)"
    local done="$deps/googletest-$version.built"
    [ -f "$done" ] && return 0
    echo "Building GoogleTest $version for Windows (once for $build) ..."
    rm -rf "$build/googletest"
    quietly cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
        -DCMAKE_INSTALL_PREFIX="$deps" "${launcher[@]}"
    quietly cmake --build "$build/googletest" -j "$jobs" --target install
    touch "$done"
}

build_tolvane() {
    echo "Building Tolvane's core and tests for Windows ..."
    local with_bench=OFF
    [ "$bench" = yes ] && with_bench=ON
    quietly cmake -S "$root" -B "$build/tolvane" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTOLVANE_WINDOWS_DEPS="$deps" -DTOLVANE_WINE="$wine" \
        -DCMAKE_BUILD_TYPE=Release -DTOLVANE_WITH_UI=OFF -DTOLVANE_WITH_BENCH="$with_bench" \
        "${launcher[@]}"
    quietly cmake --build "$build/tolvane" -j "$jobs"
}

# A prefix of our own, without a display; no Mono or Gecko is offered.
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Wine's graphics driver for the session: null (no display, for the tests)
# or x11. The desktop process reads it as the server starts, so a change is
# made, then the server started afresh.
use_graphics_driver() {
    local driver="$1"
    local current
    current=$(timeout 60 "$wine" reg query 'HKCU\Software\Wine\Drivers' /v Graphics 2>/dev/null |
        tr -d '\r' | awk '$1 == "Graphics" { print $3 }' || true)
    if [ "$current" != "$driver" ]; then
        timeout 60 "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$driver" /f \
            >/dev/null 2>&1
        stop_wine
        timeout 30 "$wineserver" -p60
        timeout 300 "$wine" wineboot >>"$build/wineboot.log" 2>&1
    fi
}

start_wine() {
    mkdir -p "$WINEPREFIX"
    trap stop_wine EXIT
    # A server that stays up between the programs, so that each starts at
    # once; should this script be killed before it stops the server, the
    # server ends by itself a minute after its last program.
    timeout 30 "$wineserver" -p60
    # The prefix is made on the first start (some seconds), checked after.
    # Without 32-bit Wine it reports a missing syswow64\rundll32.exe: harmless.
    if ! timeout 300 "$wine" wineboot >"$build/wineboot.log" 2>&1; then
        tail -n 20 "$build/wineboot.log" >&2
        echo "windows.sh: Wine could not start its prefix $WINEPREFIX" >&2
        return 1
    fi
    # The windows' tests need no display: Wine's null graphics driver.
    use_graphics_driver null
}

stop_wine() {
    timeout 30 "$wineserver" -k 2>/dev/null || true
    timeout 30 "$wineserver" -w 2>/dev/null || true
}

# Each step with the seconds it took, so that a slow one shows.
timed() {
    local started=$SECONDS
    "$@"
    echo "windows.sh: $1 took $((SECONDS - started)) s"
}

compare_tolvane_path() {
    bash "$root/tests/windows/compare_path.sh" "$compare" "$build/tolvane/tolvane-path.exe" \
        "$wine" "$build/compare"
}

# The same doubles on both systems: every bit of 100,000 paths.
compare_path_doubles() {
    local folder="$build/compare-doubles"
    mkdir -p "$folder"
    "$compare_doubles" >"$folder/linux.txt"
    # Written in text mode, as a console program's: CR LF line ends.
    timeout 300 "$wine" "$build/tolvane/tolvane_path_doubles.exe" | tr -d '\r' >"$folder/windows.txt"
    # Lines side by side: a line missing from either output differs too.
    local differing
    differing=$(paste -d '|' "$folder/linux.txt" "$folder/windows.txt" |
        awk -F'|' '$1 != $2' | wc -l)
    local lines
    lines=$(wc -l <"$folder/linux.txt")
    if [ "$differing" -ne 0 ] || [ "$lines" -ne 100000 ]; then
        echo "windows.sh: $differing of $lines paths have other doubles on Windows" \
             "(see $folder)" >&2
        return 1
    fi
    echo "windows.sh: the same doubles in both builds, $lines paths"
}

# The same map from both programs: the Linux one with no display, the
# Windows one under Wine's null driver, of one Tolv.dat.
compare_map() {
    local folder="$build/compare-map"
    rm -rf "$folder"
    mkdir -p "$folder/config"
    mkdir -p -m 700 "$folder/runtime"
    printf 'CurSel: 0\r\nHome,FN31pr,41.729,72.708,0\r\nB1,JN58td,48.146,-11.625,1\r\n' \
        >"$folder/Tolv.dat"
    (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" \
        timeout 120 "${compare_map[0]}" --map-image linux.png --size 800)
    (cd "$folder" && timeout 120 "$wine" "$build/tolvane/win32/tolvane.exe" \
        --map-image windows.png --size 800)
    "${compare_map[1]}" "$folder/linux.png" "$folder/windows.png" 41.729 72.708
}

# What both the zip and the installer hold, in FOLDER: the programs without
# their symbols (a third of the size, the same code), the README and the
# licence.
stage_files() {
    local staging="$1"
    mkdir -p "$staging"
    x86_64-w64-mingw32-strip -o "$staging/tolvane.exe" "$build/tolvane/win32/tolvane.exe"
    x86_64-w64-mingw32-strip -o "$staging/tolvane-path.exe" "$build/tolvane/tolvane-path.exe"
    sed 's/\r*$/\r/' "$root/README.md" >"$staging/README.txt"
    sed 's/\r*$/\r/' "$license" >"$staging/COPYING.txt"
}

version="$(sed -n 's/^project(Tolvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"

# The zip for Windows users: the same bytes from the same commit.
make_zip() {
    local name="tolvane-path-$version-win64"
    local staging="$build/zip/$name"
    rm -rf "$build/zip"
    stage_files "$staging"
    local stamp
    stamp="$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)"
    touch -d "@$stamp" "$staging" "$staging"/*
    rm -f "$build/$name.zip"
    (cd "$build/zip" && TZ=UTC zip -q -X -r "$build/$name.zip" "$name")
    echo "windows.sh: made $build/$name.zip"
}

# The installer, from win32/tolvane.wxs.
make_msi() {
    local staging="$build/msi/files"
    rm -rf "$build/msi"
    stage_files "$staging"
    cp "$build/tolvane/win32/tolvane.ico" "$staging/"
    local name="tolvane-$version-win64.msi"
    rm -f "$build/$name"
    # wixl takes the files' folder relative to where it runs.
    (cd "$staging" && quietly wixl -a x64 -D Version="$version" -D Files=. \
        -o "$build/$name" "$root/win32/tolvane.wxs")
    echo "windows.sh: made $build/$name"
}

try_msi() {
    use_graphics_driver x11
    stop_wine
    bash "$root/tests/windows/installed_run.sh" "$build/tolvane-$version-win64.msi" "$wine" \
        "$build/installed-run"
}

# The licence's text: the project's COPYING, or Debian's copy of the GPL 3.
license="$root/COPYING"
[ -f "$license" ] || license=/usr/share/common-licenses/GPL-3

timed build_geographiclib
timed build_pugixml
timed build_googletest
if [ "$bench" = yes ]; then
    timed build_benchmark
fi
timed build_tolvane
timed start_wine
if [ "$bench" = yes ]; then
    # In the prefix's own folder: the benchmark writes its Tolv.dat files
    # into folders of its own.
    timeout 600 "$wine" "$build/tolvane/bench/windows_window_bench.exe" | tr -d '\r'
    exit 0
fi
timed ctest --test-dir "$build/tolvane" --output-on-failure --timeout 600
if [ -n "$compare" ]; then
    timed compare_tolvane_path
fi
if [ -n "$compare_doubles" ]; then
    timed compare_path_doubles
fi
if [ "${#compare_map[@]}" -gt 0 ]; then
    timed compare_map
fi
if [ "$zip" = yes ]; then
    make_zip
fi
if [ "$msi" = yes ]; then
    make_msi
    timed try_msi
fi
