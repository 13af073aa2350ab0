#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program as a user meets it, under Wine and a virtual X
# display: the installer installs it for this user, the Start-menu shortcut
# starts it in the profile folder (where a Tolv.dat waits), a grid typed into
# Grid 2 shows its path (a screenshot keeps it), Save stores the grid in the
# registry, Esc ends the program, and uninstalling removes the program and
# leaves Tolv.dat and the settings.
#
#   tests/windows/installed_run.sh MSI WINE FOLDER
#
# WINEPREFIX names the prefix, whose graphics driver is X11; its server must
# not be running. FOLDER gets
# the screenshot (tolvane.png). Every wait is bounded.
set -euo pipefail
msi="$1" wine="$2" folder="$3"
root="$(cd "$(dirname "$0")/../.." && pwd)"
wineserver="$(dirname "$wine")/wineserver"
mkdir -p "$folder"

fail() {
    echo "installed_run.sh: $*" >&2
    exit 1
}

# A display of its own, for Wine's X11 driver (scripts/windows.sh chose it
# for the prefix).
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$display_fd" number || fail "Xvfb did not start"
export DISPLAY=":$number"
cleanup() {
    timeout 30 "$wineserver" -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
timeout 60 "$wine" reg delete 'HKCU\Software\Ferrowen' /f >/dev/null 2>&1 || true

profile="$WINEPREFIX/drive_c/users/$(id -un)"
programs="$profile/AppData/Local/Programs/Tolvane"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tolvane.lnk"

cd "$(dirname "$msi")"
timeout 120 "$wine" msiexec /i "$(basename "$msi")" /qn ||
    fail "the installer failed"
for file in tolvane.exe tolvane-path.exe README.txt COPYING.txt; do
    [ -f "$programs/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"

cp "$root/docs/Tolv.dat" "$profile/Tolv.dat"
# The shortcut itself: its target, in its working folder.
timeout 120 "$wine" start /unix "$shortcut" &
started=$!
window=""
for _ in $(seq 60); do
    window=$(xdotool search --name '^Tolvane [0-9]' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "the window did not open"
# Bare Xvfb has no window manager: the window is given the focus here, and
# Grid 2 has it within the window.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool type --delay 40 jn58td
sleep 1
import -window root "$folder/tolvane.png"
xdotool key alt+s
sleep 0.5
stored=$(timeout 30 "$wine" reg query 'HKCU\Software\Ferrowen\Tolvane\1.00' /v MruList 2>/dev/null | tr -d '\r')
[[ "$stored" == *JN58TD* ]] || fail "Save did not store the grid: $stored"
xdotool key Escape
for _ in $(seq 40); do
    xdotool search --name '^Tolvane [0-9]' >/dev/null 2>&1 || break
    sleep 0.25
done
! xdotool search --name '^Tolvane [0-9]' >/dev/null 2>&1 || fail "Esc did not end the program"
wait "$started" || true

timeout 120 "$wine" msiexec /x "$(basename "$msi")" /qn ||
    fail "uninstalling failed"
[ ! -e "$programs" ] || fail "uninstalling left $programs"
[ ! -e "$shortcut" ] || fail "uninstalling left the shortcut"
[ -f "$profile/Tolv.dat" ] || fail "uninstalling removed Tolv.dat"
timeout 30 "$wine" reg query 'HKCU\Software\Ferrowen\Tolvane\1.00' /v MruList >/dev/null 2>&1 ||
    fail "uninstalling removed the settings"
rm -f "$profile/Tolv.dat"
echo "installed_run.sh: installed, started from its shortcut, Save stored the grid, Esc ended it," \
     "uninstalled; screenshot $folder/tolvane.png"
