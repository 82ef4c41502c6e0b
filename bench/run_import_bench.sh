#!/usr/bin/env bash
# Imports the same 1,000,000 engine lines with import_bench (the console's import), import_floor (the
# least such an import can do, in C on SQLite alone) and the sqlite3 shell's .import, in turn for
# ROUNDS rounds, into fresh databases and again into the same ones (the table emptied and refilled),
# and prints the ratios of each round's pairs (min, median, max) and the peak memory.
# Usage: run_import_bench.sh [BUILD_DIR] [KIND] [ROUNDS]   (BUILD_DIR: build/, as tools/kestrova.sh;
# KIND: Service; ROUNDS: 7)
# The files go into a folder under BENCH_DIR, /dev/shm (memory) by default (workdir.sh).
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
kind=${2:-Service}
rounds=${3:-7}
bench="$build/bench/import_bench"
floor="$build/bench/import_floor"
for b in "$bench" "$floor"; do
  [ -x "$b" ] || { echo "no $b: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
done
command -v sqlite3 >/dev/null || { echo "sqlite3 is not installed" >&2; exit 2; }

. "$(dirname "$0")/workdir.sh"
ours="$work/Report$kind.mdb"
file="$work/bench$kind.log"
field() { awk -v k="$1" '$1 == k { print $2 }'; }
now() { date +%s.%N; }

# Without FILE the bench writes the lines next to the database (this first run is not counted).
"$bench" "$kind" "$ours" >/dev/null
lines=$(wc -l < "$file")
schema=$(sqlite3 "$ours" .schema)
# a fresh database of the same table, journal in WAL as the console's databases
fresh() { rm -f "$1" "$1-wal" "$1-shm"; sqlite3 "$1" "PRAGMA journal_mode=WAL;" "$schema" >/dev/null; }
# seconds of an import_bench or import_floor run, from its own figure
seconds() { "$@" | field seconds; }
shell_import() {
  local start end
  start=$(now)
  sqlite3 "$work/shell.db" -cmd ".mode ascii" -cmd '.separator " " "\n"' ".import $file Export"
  end=$(now)
  echo "$end - $start" | bc -l
}

# one import by each, "ours floor"; the two take turns at going first from round to round, so that
# neither always runs on what the other left behind
both() {
  local a f
  if ((r % 2)); then
    a=$(seconds "$bench" "$kind" "$ours" "$file")
    f=$(seconds "$floor" "$work/floor.db" "$file")
  else
    f=$(seconds "$floor" "$work/floor.db" "$file")
    a=$(seconds "$bench" "$kind" "$ours" "$file")
  fi
  echo "$a $f"
}
for ((r = 1; r <= rounds; r++)); do
  fresh "$ours"
  fresh "$work/floor.db"
  fresh "$work/shell.db"
  read -r a f <<<"$(both)"
  s=$(shell_import)
  read -r ra rf <<<"$(both)"
  echo "$a $f $s $ra $rf" | tee -a "$work/rounds.txt" |
    awk -v r="$r" '{ printf "round %d: import_bench %.3f s, floor %.3f s, shell %.3f s; refilled: import_bench %.3f s, floor %.3f s\n", r, $1, $2, $3, $4, $5 }'
done

# peak memory of the whole file, of a tenth of it (it must not grow with the file), of the floor
full_rss=$("$bench" "$kind" "$ours" "$file" | field peak_rss_kb)
head -n $((lines / 10)) "$file" > "$work/tenth.log"
small_rss=$("$bench" "$kind" "$ours" "$work/tenth.log" | field peak_rss_kb)
floor_rss=$("$floor" "$work/floor.db" "$file" | field peak_rss_kb)
shell_rows=$(sqlite3 "$work/shell.db" "SELECT count(*) FROM Export")

stats() { sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "min %.2f, median %.2f, max %.2f", v[1], v[m], v[NR] }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'; }
echo "$lines $kind lines ($shell_rows rows by the shell), $rounds rounds; median seconds:" \
  "import_bench $(awk '{ print $1 }' "$work/rounds.txt" | median)," \
  "floor $(awk '{ print $2 }' "$work/rounds.txt" | median)," \
  "shell $(awk '{ print $3 }' "$work/rounds.txt" | median)"
echo "import_bench / floor, fresh:    $(awk '{ print $1 / $2 }' "$work/rounds.txt" | stats) (bar 1.05)"
echo "import_bench / floor, refilled: $(awk '{ print $4 / $5 }' "$work/rounds.txt" | stats) (bar 1.05)"
echo "import_bench / shell .import:   $(awk '{ print $1 / $3 }' "$work/rounds.txt" | stats)"
echo "floor / shell .import:          $(awk '{ print $2 / $3 }' "$work/rounds.txt" | stats)"
echo "peak RSS KiB: import_bench $full_rss (a tenth of the file: $small_rss), floor $floor_rss"
