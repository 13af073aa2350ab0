#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws docs/main-window.png, docs/locations-setup.png,
# docs/location-editor.png, docs/map.png, and the main window and the map at
# a scale of 2 and the main window with larger text: the real windows under
# Xvfb, with the saved
# locations of docs/Tolv.dat (each row's grid square is the one its
# coordinates lie in), a far-station grid typed into Grid 2, and Cabin opened
# for editing from the Setup list's menu.
#
#     scripts/screenshot.sh [--build DIR]
#
# Builds the release preset, or takes the program already built in DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth imagemagick xdotool

build="$root/build/release"
if [ "${1:-}" = --build ] && [ -n "${2:-}" ]; then
    build="$(cd "$2" && pwd)"
else
    cmake --preset release -S "$root" -B "$build" >/dev/null
    cmake --build "$build" -j "$(nproc)"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/runtime" && chmod 700 "$work/runtime"
cp "$root/docs/Tolv.dat" "$work/Tolv.dat"

cat >"$work/shoot.sh" <<SHOOT
set -e
cd "$work"
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" "$build/tolvane" &
program=\$!
# Waits up to five seconds for the window with this title and focuses it;
# prints its id. A window that never comes ends the run.
window_titled() {
    local id=""
    for _ in \$(seq 50); do
        id=\$(xdotool search --onlyvisible --name "^\$1\\\$" 2>/dev/null | head -n 1) && [ -n "\$id" ] && break
        sleep 0.1
    done
    [ -n "\$id" ] || { echo "\$1 did not open" >&2; kill \$program; exit 1; }
    xdotool windowfocus --sync "\$id"
    echo "\$id"
}
window=\$(window_titled 'Tolvane 1.01')
sleep 0.3
xdotool type --delay 60 'JN58TD'
sleep 0.5
import -window "\$window" "$root/docs/main-window.png"

# Locations Setup, from the Setup button (the tab order reaches it from Grid 2,
# past the results list).
xdotool key --delay 80 Tab Tab Tab Tab Tab Tab Tab Tab space
setup=\$(window_titled 'Locations Setup')
xdotool key --delay 80 Down Down
sleep 0.5
import -window "\$setup" "$root/docs/locations-setup.png"

# The editor on Cabin: the context-menu key, then Edit.
xdotool key Menu
sleep 0.5
xdotool key --delay 150 Down Return
editor=\$(window_titled 'Edit or Create Location')
sleep 0.5
import -window "\$editor" "$root/docs/location-editor.png"

kill \$program
wait \$program 2>/dev/null || true

# The main window again at twice the scale, and with larger text (a font
# resolution of 144 dpi, as a desktop's "large text" setting gives); the map
# beside it, from its Map button (Alt+M), centred on Home and following Grid
# 2, at the normal scale and at twice it. Each run: the setting, the main
# window's picture, the map's picture (none where empty).
for run in QT_SCALE_FACTOR=2:main-window-scale-2:map-scale-2 \
           QT_FONT_DPI=144:main-window-large-font: QT_SCALE_FACTOR=1::map; do
    IFS=: read -r setting main_picture map_picture <<<"\$run"
    env "\$setting" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
        "$build/tolvane" &
    program=\$!
    window=\$(window_titled 'Tolvane 1.01')
    sleep 0.3
    xdotool type --delay 60 'JN58TD'
    sleep 0.5
    if [ -n "\$main_picture" ]; then
        import -window "\$window" "$root/docs/\$main_picture.png"
    fi
    if [ -n "\$map_picture" ]; then
        xdotool key alt+m
        map=\$(window_titled 'Tolvane Map')
        sleep 1
        import -window "\$map" "$root/docs/\$map_picture.png"
    fi
    kill \$program
    wait \$program 2>/dev/null || true
done
SHOOT
mkdir -p "$root/docs"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh"
echo "Wrote docs/main-window.png, docs/locations-setup.png, docs/location-editor.png,"
echo "docs/map.png, docs/main-window-scale-2.png, docs/map-scale-2.png and"
echo "docs/main-window-large-font.png"
