#!/usr/bin/env bash
# Loads the same 500,000-line service log with graph_bench (the service report window's own load and
# redraw) and with import_bench (the bare import, into a copy of DatabaseService.mdb), and draws the
# same 43,200 points with chart_bench's bare-QPainter peer, all in one run; prints the figures and
# the bars: load at most 1.2 times the import, redraw under 0.5 s and at most twice the peer.
# Each is run three times in turn and the run of median seconds shown.
# Usage: run_graph_bench.sh [BUILD_DIR]   (BUILD_DIR: build-rel/, a Release build)
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build-rel"}
for b in graph_bench import_bench chart_bench; do
  [ -x "$build/bench/$b" ] || { echo "no $build/bench/$b: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { awk -v k="$1" '$1 == k { print $2 }'; }

# The window's load on a freshly written log; its database is empty again when the window closes.
out=$("$build/bench/graph_bench" "$work/home")
file=$(echo "$out" | field file)
cp "$(echo "$out" | field database)" "$work/DatabaseService.mdb"

# Three runs of each, in turn, on the warm file; the run of median load seconds of each is shown.
median_run() { sort -t' ' -k1,1g | sed -n 2p | cut -d' ' -f2-; }
imps=() outs=()
for i in 1 2 3; do
  imps+=("$("$build/bench/import_bench" Service "$work/DatabaseService.mdb" "$file" | tr '\n' ';')")
  outs+=("$("$build/bench/graph_bench" "$work/home" "$file" | tr '\n' ';')")
done
pick() { for r in "$@"; do echo "$(echo "$r" | tr ';' '\n' | awk '$1 == "seconds" || $1 == "load_seconds" { print $2 }') $r"; done | median_run | tr ';' '\n'; }
imp=$(pick "${imps[@]}")
out=$(pick "${outs[@]}")
kind=$(echo "$out" | field chart_kind)
rows=$(echo "$out" | field rows_charted)
peer=$(CHART_BENCH_KIND=$kind "$build/bench/chart_bench" "$rows" 5 | awk -F'  +' 'NR > 3 { print $4 }' | tr -d ' ')

load_s=$(echo "$out" | field load_seconds)
import_s=$(echo "$imp" | field seconds)
redraw=$(echo "$out" | field redraw_ms)
printf '%-32s %10s %10s %12s %12s\n' "" lines seconds lines/s "peak RSS KiB"
printf '%-32s %10s %10s %12s %12s\n' "graph_bench load" "$(echo "$out" | field lines)" "$load_s" \
    "$(echo "$out" | field lines/s)" "$(echo "$out" | field peak_rss_kb)"
printf '%-32s %10s %10s %12s %12s\n' "import_bench Service" "$(echo "$imp" | field lines)" "$import_s" \
    "$(echo "$imp" | field lines/s)" "$(echo "$imp" | field peak_rss_kb)"
printf '%-32s %10s ms (%s points, chart kind %s)\n' "graph_bench choosing the pair" "$(echo "$out" | field select_ms)" \
    "$rows" "$kind"
printf '%-32s %10s ms\n' "graph_bench redraw" "$redraw"
printf '%-32s %10s ms\n' "chart_bench bare-QPainter peer" "$peer"
awk -v l="$load_s" -v i="$import_s" -v r="$redraw" -v p="$peer" 'BEGIN {
  printf "load / import %.2f (bar 1.20), redraw %.0f ms (bar 500), redraw / peer %.2f (bar 2.00)\n", l / i, r, r / p }'
