#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds an optimised tree and runs every benchmark in bench/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

build="$root/build/bench"
cmake --preset bench -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"
# The window benchmarks draw offscreen, with a runtime directory of their own.
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Options go only to the benchmarks that know them: --pairs=N to the path
# benchmarks, every other option (--benchmark_filter=..., ...) to the ones
# built on Google Benchmark, which path_accuracy_bench is not.
pair_options=()
benchmark_options=()
for option in "$@"; do
    case "$option" in
        --pairs=*) pair_options+=("$option") ;;
        *) benchmark_options+=("$option") ;;
    esac
done
for b in "$build"/bench/*_bench; do
    name="$(basename "$b")"
    options=()
    case "$name" in
        path_calc_bench | long_path_bench) options=("${pair_options[@]}" "${benchmark_options[@]}") ;;
        path_accuracy_bench | long_path_accuracy_bench) options=("${pair_options[@]}") ;;
        log_memory_bench) options=() ;;
        *) options=("${benchmark_options[@]}") ;;
    esac
    echo "== $name"
    "$b" "${options[@]}"
done
