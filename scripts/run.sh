#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program and starts it in the current
# directory (where it keeps Tolv.dat).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}"

build="$root/build/release"
cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built $build/tolvane, but there is no display to open its window on." >&2
    echo "Run it from a desktop session, or see scripts/screenshot.sh for a look under Xvfb." >&2
    exit 1
fi
exec "$build/tolvane" "$@"
