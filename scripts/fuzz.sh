#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (the "fuzz" preset: the core
# instrumented, AddressSanitizer and UndefinedBehaviorSanitizer on) and runs
# each for as long as asked:
#   scripts/fuzz.sh [--seconds N] [--runs N] [--timeout S] [--build DIR]
#                    [location_text] [hive] [adif] [adx] [batch_line] [rotator_address]
# Default: 600 seconds each, every target, in build/fuzz; with --runs, that
# many executions each, however long they take. An input that takes longer
# than --timeout seconds (10) is a failure: give more on a loaded machine,
# where a run can wait that long for a core. New inputs collect
# in DIR/corpus/<target>, the log in DIR/<target>.log; the seeds in
# fuzz/seeds are only read. Exits 77
# (CTest's "skipped") where clang++ or its fuzzer runtime is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=600
runs=-1
timeout=10
build="$root/build/fuzz"
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --runs) runs="$2"; seconds=0; shift 2 ;;
        --timeout) timeout="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(location_text hive adif adx batch_line rotator_address)
source "$root/scripts/packages.sh"
# Installs clang where it can (as root); elsewhere a missing clang skips.
if [ "$(id -u)" -eq 0 ]; then
    ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
fi

if ! command -v clang++ >/dev/null; then
    echo "clang++ not found: fuzzing skipped"
    exit 77
fi
probe="$(mktemp)"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o "$probe" 2>/dev/null; then
    rm -f "$probe"
    echo "clang++ cannot link libFuzzer here (libclang-rt missing?): fuzzing skipped"
    exit 77
fi
rm -f "$probe"

cmake --preset fuzz -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j 2 --target "${targets[@]/%/_fuzzer}" >/dev/null

for target in "${targets[@]}"; do
    if [ "$runs" -ge 0 ]; then echo "== $target: $runs runs"; else echo "== $target: $seconds s"; fi
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    log="$build/$target.log"
    # The full log stays in the build tree; the figures are printed. A crash
    # leaves its input as crash-* in the working directory and fails the run.
    if ! "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -runs="$runs" -timeout="$timeout" \
        -rss_limit_mb=2048 -print_final_stats=1 -dict="$root/fuzz/$target.dict" \
        "$corpus" "$root/fuzz/seeds/$target" >"$log" 2>&1; then
        tail -n 60 "$log"
        exit 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::' "$log"
done
