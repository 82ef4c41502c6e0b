#!/usr/bin/env bash
# Opens the catalogue on 100,000 alerts with catalogue_bench and reads the same rows with the sqlite3
# shell, in the same run, and prints both figures and the bar.
# Usage: run_catalogue_bench.sh [BUILD_DIR] [SCHEDULE_DB]
#   BUILD_DIR: build/ by default (build it with -DCMAKE_BUILD_TYPE=Release for figures)
#   SCHEDULE_DB: made with 100,000 alerts of 100,000 distinct servers when missing (a temporary file
#   by default)
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
bench="$build/bench/catalogue_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=${2:-"$work/Schedule.mdb"}
field() { awk -v k="$1" '$1 == k { print $2 }'; }

[ -e "$db" ] || "$bench" "$db" >/dev/null 2>&1 || true # makes the file on a first run
# the shell first, so that both find the file in the page cache
start=$(date +%s.%N)
/usr/bin/time -v -o "$work/shell.time" sqlite3 "$db" "SELECT rowid,* FROM Alert" >/dev/null
end=$(date +%s.%N)
shell_s=$(echo "$end - $start" | bc -l)
shell_rss=$(awk '/Maximum resident/ { print $6 }' "$work/shell.time")

out=$("$bench" "$db" 2>/dev/null)
alerts=$(echo "$out" | field alerts)
ours_s=$(echo "$out" | field seconds)
over=$(echo "$out" | field over_empty_kb)
empty=$(echo "$out" | field empty_window_peak_kb)

printf '%-44s %9s %16s\n' "on $alerts alerts ($(echo "$out" | field servers) servers)" seconds "memory KiB"
printf '%-44s %9.3f %16s\n' "catalogue: Record 1 shown, combo filled" "$ours_s" "+$over over empty"
printf '%-44s %9s %16s\n' "catalogue: empty window (peak)" "-" "$empty"
printf '%-44s %9.3f %16s\n' "sqlite3 shell SELECT rowid,* FROM Alert" "$shell_s" "$shell_rss (peak)"
ratio=$(echo "$ours_s / $shell_s" | bc -l)
printf 'catalogue / shell: %.2f (bar: at most 2.00); over empty window: %.1f MiB (bar: under 40)\n' \
    "$ratio" "$(echo "$over / 1024" | bc -l)"
