#!/usr/bin/env bash
# Runs responsiveness_bench ROUNDS times (every case, import_bench beside each import, in the same run)
# in a temporary folder (the logs are made there once, in import_bench's line format, and removed at the
# end), and prints each round and, per case, the min, median and max of its figures with their goals.
# Usage: run_responsiveness_bench.sh [BUILD_DIR] [ROUNDS] [CASE...]   (BUILD_DIR: build-rel/, a Release
# build; ROUNDS: 5)
# The files go into a folder under BENCH_DIR, /dev/shm (memory) by default (workdir.sh).
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build-rel"}
rounds=${2:-5}
shift $(($# < 2 ? $# : 2))
bench="$build/bench/responsiveness_bench"
for b in "$bench" "$build/bench/import_bench"; do
  [ -x "$b" ] || { echo "no $b: build with -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_BENCH=ON first" >&2; exit 2; }
done

. "$(dirname "$0")/workdir.sh"
for ((r = 1; r <= rounds; r++)); do
  echo "round $r, $(uptime | sed 's/.*load/load/')"
  "$bench" "$work" "$@" 2>/dev/null | tee -a "$work/rounds.txt"
done

# the value of `key` on every line of case `name`, then min / median / max
figure() {
  awk -v c="$1" -v k="$2" '$1 == "case" && $2 == c { for (i = 3; i < NF; i += 2) if ($i == k) print $(i + 1) }' \
    "$work/rounds.txt" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR]; else printf "-" }'
}
echo "min / median / max of $rounds rounds:"
for c in import5m import1m close graph connect listing counters; do
  grep -q "^case $c " "$work/rounds.txt" || continue
  line="$c: longest gap ms $(figure "$c" gap_ms) (goal < 100)"
  case $c in
    import* | graph)
      line+="; seconds $(figure "$c" seconds), import_bench $(figure "$c" import_bench_seconds)"
      line+=", ratio $(figure "$c" ratio) (goal <= 1.05)"
      [ "$c" = graph ] || line+="; console_bench listing $(figure "$c" listing_seconds), ratio to both $(figure "$c" ratio_with_listing)";;
    close)
      line+="; Close to gone ms $(figure "$c" close_to_gone_ms) (goal < 200)"
      line+="; rows before $(figure "$c" rows_before), after $(figure "$c" rows_after), same $(figure "$c" same) (goal 1)";;
    *) line+="; seconds $(figure "$c" seconds)";;
  esac
  echo "$line"
done
