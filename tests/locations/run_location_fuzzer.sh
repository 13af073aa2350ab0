#!/usr/bin/env bash
# Builds the location file reader's libFuzzer target with clang++ (into the
# build tree, again only when a source changed) and runs it for a few
# seconds. Exits 77, which CTest counts as skipped, when clang++ or its
# fuzzer runtime is missing.
set -euo pipefail
src="$1"
out="$2"
seconds="${3:-5}"

if ! command -v clang++ >/dev/null; then
    echo "clang++ not found: fuzzing skipped"
    exit 77
fi

bin="$out/location_text_fuzzer"
sources=(
    "$src/tests/locations/location_text_fuzzer.cpp"
    "$src/locations/location_text.cpp"
    "$src/locations/location_line.cpp"
    "$src/locations/number_text.cpp"
    "$src/geodesy/grid_square.cpp"
)
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -ffp-contract=off -I"$src")

mkdir -p "$out"
if [ ! -x "$bin" ] || [ -n "$(find "$src/locations" "$src/geodesy" "${sources[0]}" -newer "$bin" -print -quit)" ]; then
    probe="$out/fuzzer_probe"
    if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer - -o "$probe" 2>/dev/null; then
        echo "clang++ cannot link libFuzzer here (libclang-rt missing?): fuzzing skipped"
        exit 77
    fi
    rm -f "$probe"
    clang++ "${flags[@]}" "${sources[@]}" -o "$bin"
fi

# New inputs go to the first corpus directory, in the build tree; the seeds
# in the source tree are only read.
corpus="$out/location_text_corpus"
mkdir -p "$corpus"
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$src/tests/locations/location_text.dict" "$corpus" "$src/tests/locations/fuzz_seeds"
