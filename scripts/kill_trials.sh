#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills a copy of the program's save code with SIGKILL at random moments,
# while it saves Tolv.dat and while it writes the settings, and checks each
# time that the file on disk is the complete old or the complete new content
# and parses:
#   scripts/kill_trials.sh [--trials N] [--helper PATH]
# Default: 500 trials of each; the helper is built in build/test when not given.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
trials=500
helper=""
while [ $# -gt 0 ]; do
    case "$1" in
        --trials) trials="$2"; shift 2 ;;
        --helper) helper="$2"; shift 2 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done
if [ -z "$helper" ]; then
    cmake --preset test -S "$root" -B "$root/build/test" >/dev/null
    cmake --build "$root/build/test" -j 2 --target kill_trial >/dev/null
    helper="$root/build/test/tests/files/kill_trial"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for store in locations settings; do
    dir="$work/$store"
    mkdir -p "$dir"
    declare -A seen=([old]=0 [new]=0 [none]=0)
    for ((trial = 1; trial <= trials; trial++)); do
        "$helper" "save-$store" "$dir" &
        saver=$!
        # 0 to 60 ms: the start, the middle and the end of many saves.
        sleep "$(printf '0.%03d' $((RANDOM % 60)))"
        kill -KILL "$saver" 2>/dev/null || true
        wait "$saver" 2>/dev/null || true
        if result="$("$helper" "check-$store" "$dir")"; then
            seen[$result]=$((${seen[$result]} + 1))
        else
            echo "trial $trial ($store): $result" >&2
            failed=$((failed + 1))
        fi
    done
    echo "$store: $trials kills; complete old ${seen[old]}, complete new ${seen[new]}, not yet written ${seen[none]}"
    unset seen
done
if [ "$failed" -ne 0 ]; then
    echo "$failed damaged files" >&2
    exit 1
fi
