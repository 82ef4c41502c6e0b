#!/usr/bin/env bash
# Builds the fuzz target of the line cutter and the report parsers (the CMake target
# fuzz_report_line, which a clang build has) and runs it for a bounded time, starting from the kept
# corpus. Inputs that reach new code are merged into the kept corpus (tests/fixtures/importers_corpus),
# which the ordinary test suite replays.
# Usage: run_fuzz.sh [SECONDS] [BUILD_DIR]   (BUILD_DIR: build/, as tools/kestrova.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-"$root/build"}
command -v clang++ >/dev/null || { echo "clang++ is not installed: no fuzzing" >&2; exit 0; }

# A gcc build has no fuzz target: the clang build lives in a folder of its own inside BUILD_DIR.
if ! grep -q 'CMAKE_CXX_COMPILER_ID:.*Clang' "$build/CMakeCache.txt" 2>/dev/null \
   && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$build/CMakeCache.txt" 2>/dev/null; then
  build="$build/fuzz-clang"
  cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_report_line -j "$(nproc)"
target="$build/fuzz/fuzz_report_line"

kept="$root/tests/fixtures/importers_corpus"
work="$build/fuzz/corpus"
mkdir -p "$kept" "$work"
"$target" "$work" "$kept" -max_total_time="$seconds" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1
# Keep the smallest set of inputs that covers what the kept corpus and this run reached.
merged="$build/fuzz/merged"
rm -rf "$merged" && mkdir -p "$merged"
"$target" -set_cover_merge=1 "$merged" "$kept" "$work" >/dev/null 2>&1
rm -f "$kept"/* && cp "$merged"/* "$kept"/
echo "kept corpus: $(ls "$kept" | wc -l) inputs, $(du -sh "$kept" | cut -f1), in $kept"
