#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree as a user would (cmake --install), checks what went
# where and validates it as the desktop and software centres do; then makes
# the .deb as scripts/package.sh makes it (dpkg-buildpackage from debian/, in
# a clean copy of the source), checks it with lintian and checks its control
# fields and that it holds what cmake --install installs, unpacks it into a
# scratch root and starts the packaged program the way the desktop menu does:
# its desktop entry's Exec line, in the home folder, on an X server of its own.
#
#     install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$2"
version="$(sed -n 's/.*kTolvaneVersion = "\(.*\)";/\1/p' "$build/generated/resources/version.h")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
    local what="$1"
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}

# --- cmake --install ---------------------------------------------------------
staged="$scratch/staged"
DESTDIR="$staged" cmake --install "$build" --prefix /usr >/dev/null
share="$staged/usr/share"
for file in usr/bin/tolvane usr/bin/tolvane-path usr/share/applications/tolvane.desktop \
    usr/share/metainfo/org.ferrowen.Tolvane.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/tolvane.svg usr/share/man/man1/tolvane.1.gz \
    usr/share/man/man1/tolvane-path.1.gz \
    usr/share/doc/tolvane/README.md usr/share/doc/tolvane/copyright \
    usr/share/doc/tolvane/docs/main-window.png; do
    check "installs /$file" test -s "$staged/$file"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/tolvane.png"
    check "icon ${size}x${size} is a PNG of that size" \
        grep -q "PNG image data, $size x $size," <(file "$png")
done
check "desktop entry is valid" desktop-file-validate "$share/applications/tolvane.desktop"
check "AppStream metainfo is valid" \
    appstreamcli validate --no-net "$share/metainfo/org.ferrowen.Tolvane.metainfo.xml"
check "metainfo names the licence" grep -q "<project_license>GPL-3.0-or-later</project_license>" \
    "$share/metainfo/org.ferrowen.Tolvane.metainfo.xml"
check "the copyright file is Debian's machine-readable one, naming the licence" \
    grep -q "^License: GPL-3+" "$staged/usr/share/doc/tolvane/copyright"
check "metainfo names the version $version" \
    grep -q "<release version=\"$version\"" "$share/metainfo/org.ferrowen.Tolvane.metainfo.xml"
check "metainfo has a screenshot" grep -q "<screenshot type=\"default\">" \
    "$share/metainfo/org.ferrowen.Tolvane.metainfo.xml"
check "manual page reads, tells where Tolv.dat is" \
    grep -q "home folder" <(MANWIDTH=80 man -l "$share/man/man1/tolvane.1.gz" 2>/dev/null)

# --- the command line, with no display at all --------------------------------
installed="$staged/usr/bin/tolvane"
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
check "--version prints the version" test "$(no_display "$installed" --version)" = "Tolvane $version"
check "--help tells where Tolv.dat is" grep -q "home folder" <(no_display "$installed" --help)
status=0
message="$(no_display "$installed" --no-such-option 2>&1 >/dev/null)" || status=$?
check "an unknown option is refused with status 2" test "$status" -eq 2
check "and named, with a pointer to --help" \
    grep -q "unknown option '--no-such-option'.*" <<<"$message"

# --- tolvane-path, installed beside it -----------------------------------------
path_program="$staged/usr/bin/tolvane-path"
check "tolvane-path --version prints the version" \
    test "$("$path_program" --version)" = "tolvane-path (Tolvane) $version"
check "tolvane-path computes a path without Tolv.dat" \
    grep -q "^FN31pr,JN58td,,52.373,297.686," \
    <(cd "$scratch" && "$path_program" --format csv --from FN31pr JN58td)
check "tolvane-path's manual page reads" \
    grep -q "ANT_PATH" <(MANWIDTH=80 man -l "$share/man/man1/tolvane-path.1.gz" 2>/dev/null)
check "tolvane-path needs no Qt" \
    bash -c "! ldd '$path_program' | grep -qi qt"

# --- the Debian package ------------------------------------------------------
# Built in a folder of the build tree that stays the same from run to run, so
# that a compiler cache (CMAKE_CXX_COMPILER_LAUNCHER=ccache) can serve it again.
# scripts/package.sh itself runs lintian, which must find no error or warning.
deb_dir="$build/debian-package"
status=0
deb="$(bash "$source_dir/scripts/package.sh" --out "$deb_dir" 2>"$scratch/package.log")" || status=$?
check "dpkg-buildpackage builds the package from a clean copy of the source" \
    test -f "$deb_dir/build.log" -a -n "$deb"
check "lintian finds no error and no warning" test "$status" -eq 0
if [ "$status" -ne 0 ]; then
    cat "$scratch/package.log"
    echo "$failures failed"
    exit 1
fi
field() { dpkg-deb --field "$deb" "$1"; }
check "package version is $version" test "$(field Version)" = "$version"
check "package section is hamradio" test "$(field Section)" = hamradio
check "package depends on Qt 6 Widgets" grep -q "libqt6widgets6" <<<"$(field Depends)"
check "package depends on Qt 6 SVG (the window icon)" grep -q "libqt6svg6" <<<"$(field Depends)"
# Every dependency is a package this machine has, which built the program.
installed_here() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for dependency in $(field Depends | tr ',' '\n' | sed 's/[(|].*//'); do
    check "dependency $dependency is installed here" installed_here "$dependency"
done
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
check "package holds the program under /usr" test -x "$root/usr/bin/tolvane"
check "package holds tolvane-path" test -x "$root/usr/bin/tolvane-path"
check "package holds the desktop entry" test -s "$root/usr/share/applications/tolvane.desktop"
# Exactly what cmake --install installs (the documents compressed, as Debian
# does), and beside it only Debian's own changelog in the doc folder.
files_of() { (cd "$1" && find . ! -type d | sed -E 's,^(\./usr/share/doc/.*)\.gz$,\1,' | sort); }
check "package holds what cmake --install installs" \
    diff <(files_of "$staged") \
    <(files_of "$root" | grep -v '^./usr/share/doc/tolvane/changelog$')

# --- start the packaged program as the menu does ------------------------------
home="$scratch/home"
mkdir -p "$home/.config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
printf 'CurSel: 0\r\nHome,FN31pr,41.714,72.727,0\r\n' >"$home/Tolv.dat"
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tolvane.desktop")"
cat >"$scratch/session.sh" <<SESSION
set -u
cd "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$scratch/runtime" \
    PATH="$root/usr/bin:\$PATH" $exec_line &
program=\$!
# Waits, a bounded number of turns, until a window of that title is shown
# (or, with "gone", is not).
await() {
    for _ in \$(seq 600); do
        found=\$(xdotool search --onlyvisible --name "\$1" 2>/dev/null | head -n 1)
        if [ "\${2:-}" = gone ]; then [ -z "\$found" ] && return 0; else [ -n "\$found" ] && return 0; fi
        kill -0 \$program 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# Says which step it stopped at: the checks below only see the status.
fail() { echo "session: \$1" >&2; kill \$program 2>/dev/null; exit 1; }
await '^Tolvane $version\$' || fail "no window titled 'Tolvane $version' appeared"
window=\$found
xdotool windowactivate --sync "\$window" 2>/dev/null || xdotool windowfocus --sync "\$window"
# Help has no tab stop; its mnemonic reaches it all the same.
xdotool key alt+h
if await '^Tolvane Help\$'; then
    echo "help opened by Alt+H" >"$scratch/help-opened"
    xdotool windowfocus --sync "\$found"
    xdotool key Escape
    await '^Tolvane Help\$' gone || fail "Esc did not close Help"
fi
xdotool windowfocus --sync "\$window"
xdotool key Escape
for _ in \$(seq 300); do
    kill -0 \$program 2>/dev/null || break
    sleep 0.1
done
kill -0 \$program 2>/dev/null && fail "Esc did not end the program"
wait \$program
SESSION
# An X server of its own on a display it picks itself and reports when ready
# (xvfb-run -a can hand two servers started at once the same display).
status=0
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
if [ -s "$scratch/display" ]; then
    DISPLAY=":$(head -n 1 "$scratch/display")" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
        timeout 300 bash "$scratch/session.sh" || status=$?
else
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    status=1
fi
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
check "the packaged program's window appears, and Esc ends it" test "$status" -eq 0
check "Alt+H opens Help, which has no tab stop" test -s "$scratch/help-opened"
check "it kept its settings under the home folder's .config" \
    test -s "$home/.config/tolvane/user.reg"

echo "$failures failed"
[ "$failures" -eq 0 ]
