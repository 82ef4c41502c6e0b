#!/usr/bin/env bash
# Builds the fuzz target of the line cutter and the report parsers with clang's libFuzzer and runs it
# for a bounded time, starting from the kept corpus. Inputs that reach new code are merged into the
# kept corpus (tests/fixtures/importers_corpus), which the ordinary test suite replays.
# Usage: run_fuzz.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-"$root/build-importers/fuzz"}
command -v clang++ >/dev/null || { echo "clang++ is not installed: no fuzzing" >&2; exit 0; }

mkdir -p "$build"
target="$build/fuzz_report_line"
clang++ -std=c++20 -O1 -g -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Wall -Wextra -I"$root" $(pkg-config --cflags Qt6Core) \
    "$root/fuzz/fuzz_report_line.cpp" "$root/importers/LineCutter.cpp" "$root/importers/ReportParser.cpp" \
    "$root/common/Schema.cpp" "$root/common/TextDecoder.cpp" "$root/common/AppFolder.cpp" \
    $(pkg-config --libs Qt6Core) -o "$target"

kept="$root/tests/fixtures/importers_corpus"
work="$build/corpus"
mkdir -p "$kept" "$work"
"$target" "$work" "$kept" -max_total_time="$seconds" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1
# Keep the smallest set of inputs that covers what the kept corpus and this run reached.
merged="$build/merged"
rm -rf "$merged" && mkdir -p "$merged"
"$target" -set_cover_merge=1 "$merged" "$kept" "$work" >/dev/null 2>&1
rm -f "$kept"/* && cp "$merged"/* "$kept"/
echo "kept corpus: $(ls "$kept" | wc -l) inputs, $(du -sh "$kept" | cut -f1), in $kept"
