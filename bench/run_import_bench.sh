#!/usr/bin/env bash
# Imports the same 1,000,000 engine lines with import_bench and with the sqlite3 shell, and prints
# both figures. Usage: run_import_bench.sh [BUILD_DIR] [KIND]   (BUILD_DIR: build/, as tools/kestrova.sh)
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
kind=${2:-Service}
bench="$build/bench/import_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ours="$work/Report$kind.mdb"
file="$work/bench$kind.log"

field() { awk -v k="$1" '$1 == k { print $2 }'; }
rss() { awk '/Maximum resident/ { print $6 }' "$1"; }

# Ours into a fresh database; without FILE the bench writes the lines next to the database.
out=$("$bench" "$kind" "$ours")
lines=$(echo "$out" | field lines)
ours_s=$(echo "$out" | field seconds)
ours_rate=$(echo "$out" | field lines/s)
ours_rss=$(echo "$out" | field peak_rss_kb)

# Ours again on the same database: the console's case, the table emptied and refilled.
out=$("$bench" "$kind" "$ours" "$file")
refill_s=$(echo "$out" | field seconds)
refill_rate=$(echo "$out" | field lines/s)

# Ours on a tenth of the file: peak memory must not grow with the file.
head -n $((lines / 10)) "$file" > "$work/tenth.log"
rm -f "$ours"*
small_rss=$("$bench" "$kind" "$ours" "$work/tenth.log" | field peak_rss_kb)

# The shell into a fresh database of the same table, journal in WAL as the console's databases.
shell="$work/shell.db"
sqlite3 "$shell" "PRAGMA journal_mode=WAL;" "$(sqlite3 "$ours" .schema)" >/dev/null
start=$(date +%s.%N)
/usr/bin/time -v -o "$work/shell.time" sqlite3 "$shell" -cmd ".mode ascii" -cmd '.separator " " "\n"' \
    ".import $file Export"
end=$(date +%s.%N)
shell_s=$(echo "$end - $start" | bc -l)
shell_rss=$(rss "$work/shell.time")
shell_rows=$(sqlite3 "$shell" "SELECT count(*) FROM Export")

printf '%-28s %10s %9s %12s %14s\n' "import of $kind lines" lines seconds lines/s "peak RSS KiB"
printf '%-28s %10s %9.3f %12.0f %14s\n' "import_bench (fresh)" "$lines" "$ours_s" "$ours_rate" "$ours_rss"
printf '%-28s %10s %9.3f %12.0f %14s\n' "import_bench (refill)" "$lines" "$refill_s" "$refill_rate" "-"
printf '%-28s %10s %9s %12s %14s\n' "import_bench (1/10 file)" $((lines / 10)) "-" "-" "$small_rss"
printf '%-28s %10s %9.3f %12.0f %14s\n' "sqlite3 shell .import" "$shell_rows" "$shell_s" \
    "$(echo "$shell_rows / $shell_s" | bc -l)" "$shell_rss"
