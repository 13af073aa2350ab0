#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the hicolor PNGs from data/icons/tolvane.svg. The PNGs are checked
# in, so that building Tolvane needs no SVG renderer; run this after changing
# the SVG.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages librsvg2-bin

for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$root/data/icons/tolvane.svg" \
        -o "$root/data/icons/tolvane-$size.png"
done
echo "Rendered data/icons/tolvane-{16..256}.png"
