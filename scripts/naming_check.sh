#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the naming convention (.clang-tidy) over every source file of ours
# in a build folder's compile database, and the headers they include from
# our folders. Exits non-zero, naming each name, when one breaks it.
set -uo pipefail
build="${1:?usage: naming_check.sh BUILD-FOLDER}"
root="$(cd "$(dirname "$0")/.." && pwd)"
folders='bench|command_line|files|fuzz|geodesy|listeners|locations|logs|map|messages|numeric|path_cli|paths|platform|registry|resources|settings|tests|text|ui|widgets'
# Generated sources (moc, resources) are not ours to name.
output=$(run-clang-tidy -p "$build" -j "$(nproc)" -quiet \
    -header-filter="^$root/($folders)/" "^$root/($folders)/.*\\.cpp\$" 2>&1)
status=$?
grep -E 'warning:|error:' <<<"$output" | sort -u
if [ $status -ne 0 ]; then
    echo "naming_check: names that break the convention in .clang-tidy (or clang-tidy failed)" >&2
    exit 1
fi
echo "naming_check: every name follows the convention"
