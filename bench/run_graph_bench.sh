#!/usr/bin/env bash
# Loads the same 500,000-line service log with graph_bench (the service report window's own load and
# redraw) and with import_bench (the bare import, into a copy of DatabaseService.mdb), and draws the
# same 43,200 points of the one series the window draws with chart_bench's bare-QPainter peer, all
# in one run; prints the figures and the bars: load at most 1.1 times the import in every round,
# redraw under 0.5 s and at most twice the peer.
# The load and the import run in turn for ROUNDS rounds; the run of median seconds of each is shown,
# and the ratio of each round's pair (min, median, max).
# Usage: [TRIES=N] run_graph_bench.sh [BUILD_DIR] [ROUNDS]   (BUILD_DIR: build-rel/, a Release build; ROUNDS: 7)
# The files go into a folder under BENCH_DIR, /dev/shm (memory) by default (workdir.sh).
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build-rel"}
rounds=${2:-7}
for b in graph_bench import_bench chart_bench; do
  [ -x "$build/bench/$b" ] || { echo "no $build/bench/$b: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
done

. "$(dirname "$0")/workdir.sh"
field() { awk -v k="$1" '$1 == k { print $2 }'; }

# The window's load on a freshly written log; its database is empty again when the window closes.
out=$("$build/bench/graph_bench" "$work/home")
file=$(echo "$out" | field file)
cp "$(echo "$out" | field database)" "$work/DatabaseService.mdb"

# ROUNDS rounds on the warm file; the run of median load seconds of each is shown. A round is the
# faster of TRIES runs of each (3 by default), the two taking turns at going first: the machine's
# other work only ever slows a run down, and the faster of three is the nearer to what a run costs.
tries=${TRIES:-3}
median_run() { sort -t' ' -k1,1g | sed -n "$(((rounds + 1) / 2))p" | cut -d' ' -f2-; }
seconds_of() { echo "$1" | tr ';' '\n' | awk '$1 == "seconds" || $1 == "load_seconds" { print $2 }'; }
faster() { # the faster of two runs' outputs; the first when there is no second
  if [ -z "$2" ] || awk -v a="$(seconds_of "$1")" -v b="$(seconds_of "$2")" 'BEGIN { exit !(a <= b) }'; then
    echo "$1"
  else
    echo "$2"
  fi
}
imps=() outs=() ratios=()
for ((i = 1; i <= rounds; i++)); do
  imp="" out=""
  for ((t = 1; t <= tries; t++)); do
    if (((i + t) % 2)); then
      imp=$(faster "$("$build/bench/import_bench" Service "$work/DatabaseService.mdb" "$file" | tr '\n' ';')" "$imp")
      out=$(faster "$("$build/bench/graph_bench" "$work/home" "$file" | tr '\n' ';')" "$out")
    else
      out=$(faster "$("$build/bench/graph_bench" "$work/home" "$file" | tr '\n' ';')" "$out")
      imp=$(faster "$("$build/bench/import_bench" Service "$work/DatabaseService.mdb" "$file" | tr '\n' ';')" "$imp")
    fi
  done
  imps+=("$imp") outs+=("$out")
  ratios+=("$(awk -v l="$(seconds_of "$out")" -v s="$(seconds_of "$imp")" 'BEGIN { print l / s }')")
done
pick() { for r in "$@"; do echo "$(seconds_of "$r") $r"; done | median_run | tr ';' '\n'; }
imp=$(pick "${imps[@]}")
out=$(pick "${outs[@]}")
kind=$(echo "$out" | field chart_kind)
rows=$(echo "$out" | field rows_charted)
peer=$(CHART_BENCH_KIND=$kind CHART_BENCH_SERIES=1 "$build/bench/chart_bench" "$rows" 5 | awk -F'  +' 'NR > 3 { print $4 }' | tr -d ' ')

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
printf '%s\n' "${ratios[@]}" | sort -g | awk -v n="$rounds" -v t="$tries" '{ v[NR] = $1 } END {
  printf "load / import, %d rounds (each the faster of %d runs a side): min %.2f, median %.2f, max %.2f (bar 1.10 in every round)\n", n, t, v[1], v[int((n + 1) / 2)], v[n] }'
awk -v r="$redraw" -v p="$peer" 'BEGIN {
  printf "redraw %.1f ms (bar 500), redraw / peer %.2f (bar 2.00; the peer draws the one series, every value)\n", r, r / p }'
