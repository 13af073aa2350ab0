#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches Natural Earth's land and borders as the npm package world-atlas
# packages them, and converts them into the outline files the program
# compiles in (data/map/world-110m.bin, data/map/world-50m.bin). The files
# are checked in: run this only to change the map data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
WORLD_ATLAS_VERSION=2.0.2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "world-atlas@$WORLD_ATLAS_VERSION" >/dev/null)
tar -xzf "$work/world-atlas-$WORLD_ATLAS_VERSION.tgz" -C "$work"
for scale in 110m 50m; do
    python3 "$root/scripts/map_data.py" "$work/package/countries-$scale.json" \
        "$root/data/map/world-$scale.bin"
done
sha256sum "$work/world-atlas-$WORLD_ATLAS_VERSION.tgz"
