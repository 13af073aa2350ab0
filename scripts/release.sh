#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the source release tolvane-<version>.tar.gz: the files git tracks, and
# nothing else (no build products, nothing untracked), under one folder
# tolvane-<version>/, with the release date as every file's time, so that the
# same tree always gives the same archive.
#
#     scripts/release.sh [--out DIR] [--uncommitted]
#
# DIR is build/release-source by default. A release is made of committed work:
# with changes not yet committed it stops, unless --uncommitted says to take
# the working tree's files as they are (scripts/package.sh does, to package
# what you are working on). It also stops unless CHANGELOG.md and
# debian/changelog both name the version that CMakeLists.txt gives.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/release-source"
uncommitted=no
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out="$2"; shift 2 ;;
        --uncommitted) uncommitted=yes; shift ;;
        -h|--help) sed -n '3,15s/^# \{0,1\}//p' "$0"; exit 0 ;;
        *) echo "release.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
    esac
done
cd "$root"

version="$(sed -n 's/^project(Tolvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
date="$(sed -n "s/^## $version - \([0-9-]*\)\$/\1/p" CHANGELOG.md)"
if [ -z "$version" ] || [ -z "$date" ]; then
    echo "release.sh: CHANGELOG.md has no heading '## $version - <date>' for version $version" >&2
    exit 1
fi
debian_version="$(sed -n '1s/^tolvane (\([^)]*\)).*/\1/p' debian/changelog)"
if [ "$debian_version" != "$version" ]; then
    echo "release.sh: debian/changelog is at version '$debian_version', CMakeLists.txt at $version" >&2
    exit 1
fi

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "release.sh: $root is not a git checkout: the release is made of the files git tracks" >&2
    exit 1
fi
if [ "$uncommitted" = no ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release.sh: there are changes not yet committed (commit them, or pass --uncommitted)" >&2
    exit 1
fi

name="tolvane-$version"
mkdir -p "$out"
archive="$out/$name.tar.gz"
# Tracked files as they are in the working tree; one deleted but not yet
# committed is left out.
git ls-files -z | while IFS= read -r -d '' file; do
    [ -e "$file" ] || [ -L "$file" ] && printf '%s\0' "$file"
done | tar --create --no-recursion --null --sort=name \
    --owner=0 --group=0 --numeric-owner --mtime="$date 00:00:00 UTC" \
    --transform "s,^,$name/," --files-from=- | gzip -9n >"$archive"
echo "$archive"
