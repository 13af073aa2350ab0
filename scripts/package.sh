#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package the way Debian does: the source release
# (scripts/release.sh, with the working tree's files as they are) unpacked
# into a folder of its own, built there by dpkg-buildpackage from debian/,
# and checked by lintian. Leaves build/package/tolvane_<version>_<arch>.deb
# (or in the folder given with --out) and prints its name.
#
#     scripts/package.sh [--out DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/package"
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out="$2"; shift 2 ;;
        -h|--help) sed -n '3,9s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "package.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
    esac
done
source "$root/scripts/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# A folder of its own, emptied first: dpkg-buildpackage leaves the package
# beside the source folder.
rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
archive="$(bash "$root/scripts/release.sh" --uncommitted --out "$out")"
tar -xzf "$archive" -C "$out"
source_dir="${archive%.tar.gz}"
(cd "$source_dir" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    echo "package.sh: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
deb="$(ls "$out"/tolvane_*.deb)"
# Quiet unless it finds something: an error or a warning fails the package.
lintian --fail-on error,warning "$deb" >&2 || {
    echo "package.sh: lintian found the faults above in $deb" >&2
    exit 1
}
echo "$deb"
