#!/usr/bin/env bash
# Lists 1,000,000 service rows with console_bench and with the sqlite3 shell, and prints both figures.
# Usage: run_console_bench.sh [BUILD_DIR] [DATABASE]   (BUILD_DIR: build/; without DATABASE one is made
# with import_bench)
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
bench="$build/bench/console_bench"
importer="$build/bench/import_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=${2:-}
if [ -z "$db" ]; then
  db="$work/ReportService.mdb"
  "$importer" Service "$db" >/dev/null
fi

field() { awk -v label="$1" -v k="$2" '$1 == label { for (i = 2; i < NF; i++) if ($i == k) print $(i + 1) }'; }
rss() { awk '/Maximum resident/ { print $6 }' "$1"; }
# seconds of a shell run to /dev/null, its peak memory in $work/shell.time
shell() {
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$work/shell.time" sqlite3 "$db" "$1" > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

# each in a process of its own, so each peak memory is its own
out="$("$bench" "$db" listing)
$("$bench" "$db" search)"
search_sql="SELECT * FROM Export WHERE \"server\" LIKE '' || '%' ORDER BY \"Time\" COLLATE NOCASE DESC, rowid"
list_s=$(shell "SELECT * FROM Export")
list_rss=$(rss "$work/shell.time")
search_s=$(shell "$search_sql")
search_rss=$(rss "$work/shell.time")

printf '%-30s %10s %9s %14s\n' "listing of Export" rows seconds "peak RSS KiB"
printf '%-30s %10s %9s %14s\n' "console_bench listing" "$(echo "$out" | field listing rows)" \
    "$(echo "$out" | field listing seconds)" "$(echo "$out" | field listing peak_rss_kb)"
printf '%-30s %10s %9.3f %14s\n' "sqlite3 shell SELECT *" "-" "$list_s" "$list_rss"
printf '%-30s %10s %9s %14s\n' "console_bench search" "$(echo "$out" | field search rows)" \
    "$(echo "$out" | field search seconds)" "$(echo "$out" | field search peak_rss_kb)"
printf '%-30s %10s %9.3f %14s\n' "sqlite3 shell search" "-" "$search_s" "$search_rss"
