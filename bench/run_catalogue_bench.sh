#!/usr/bin/env bash
# Opens the catalogue with catalogue_bench and runs the window's own statements with the sqlite3 shell
# on the same file, in turn for ROUNDS rounds, and prints each and the ratio of each pair (min, median,
# max) with the bars.
# Usage: run_catalogue_bench.sh [BUILD_DIR] [SCHEDULE_DB] [ALERTS] [ROUNDS]
#   BUILD_DIR: build/ by default (build it with -DCMAKE_BUILD_TYPE=Release for figures)
#   SCHEDULE_DB: made with ALERTS alerts (100,000 by default) of as many distinct servers when missing
#   (a temporary file by default); ROUNDS: 7
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
bench="$build/bench/catalogue_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=${2:-"$work/Schedule.mdb"}
alerts=${3:-100000}
rounds=${4:-7}
field() { awk -v k="$1" '$1 == k { print $2 }'; }
now() { date +%s.%N; }

# a first open makes the file when missing and the window's index of the servers when missing
"$bench" "$db" "$alerts" >/dev/null 2>&1

# the window's own statements: every rowid, the first row, the index (there already), the servers
columns=$(sqlite3 "$db" "SELECT group_concat('\"' || name || '\"', ', ') FROM pragma_table_info('Alert')")
statements=("SELECT rowid FROM Alert ORDER BY rowid"
  "SELECT $columns FROM \"Alert\" WHERE rowid = (SELECT min(rowid) FROM Alert)"
  "CREATE INDEX IF NOT EXISTS AlertServer ON Alert(server COLLATE NOCASE)"
  "SELECT server FROM Alert WHERE server IS NOT NULL AND server <> '' ORDER BY server COLLATE NOCASE, rowid")

ratios=()
for ((r = 1; r <= rounds; r++)); do
  start=$(now)
  out=$("$bench" "$db" 2>/dev/null)
  end=$(now)
  ours=$(echo "$out" | field seconds)
  ours_process=$(echo "$end - $start" | bc -l)
  start=$(now)
  /usr/bin/time -v -o "$work/shell.time" sqlite3 "$db" "${statements[@]}" >/dev/null
  end=$(now)
  shell=$(echo "$end - $start" | bc -l)
  rss=$(awk '/Maximum resident/ { print $6 }' "$work/shell.time")
  over=$(echo "$out" | field over_empty_kb)
  printf 'round %d: catalogue %.3f s (process %.3f s, +%s KiB over the empty window), shell %.3f s (%s KiB peak)\n' \
      "$r" "$ours" "$ours_process" "$over" "$shell" "$rss"
  ratios+=("$(echo "$ours / $shell" | bc -l)")
done
printf '%s\n' "${ratios[@]}" | sort -g | awk -v n="$rounds" -v over="$over" -v a="$(echo "$out" | field alerts)" '
  { r[NR] = $1 } END {
  printf "on %d alerts, catalogue / shell: min %.2f, median %.2f, max %.2f (bar: at most 1.00); over the empty window %.1f MiB (bar: under 40)\n",
    a, r[1], r[int((n + 1) / 2)], r[n], over / 1024 }'
