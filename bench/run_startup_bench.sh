#!/usr/bin/env bash
# Starts the console (startup_bench console) and a bare Qt main window (startup_bench bare) in turn,
# ROUNDS rounds each with an existing application folder and with a fresh one, each timed from its
# start until its window's first paint once started; prints the ratio of each pair (min, median, max)
# and the bars: at most 1.5 with an existing folder, 2 with a fresh one.
# Usage: [TRIES=N] run_startup_bench.sh [BUILD_DIR] [ROUNDS]   (BUILD_DIR: build-rel/, a Release build; ROUNDS: 20)
# On the display of DISPLAY when there is one, else offscreen.
set -euo pipefail
build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build-rel"}
rounds=${2:-20}
# A round is the faster of TRIES runs of each (3 by default): the machine's other work only ever slows
# a run down, and the faster of three is the nearer to what a start costs.
tries=${TRIES:-3}
bench="$build/bench/startup_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# milliseconds of one run
run() {
  local start end
  start=$(date +%s%N)
  "$bench" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000)) | awk '{ printf "%.1f", $1 / 1000 }'
}
summary() { # label, then "console bare" pairs on stdin
  sort -t' ' -k3,3g | awk -v label="$1" -v bar="$2" -v tries="$tries" '{ c[NR] = $1; b[NR] = $2; r[NR] = $3 } END {
    m = int((NR + 1) / 2)
    printf "%s: console / bare min %.2f, median %.2f, max %.2f (bar %.1f); %d rounds, each the faster of %d runs a side\n", label, r[1], r[m], r[NR], bar, NR, tries }'
}

least() { if [ -z "$2" ] || (($(echo "$1 <= $2" | bc))); then echo "$1"; else echo "$2"; fi; }

"$bench" console --home "$work/home" >/dev/null 2>&1 # the existing folder
for kind in existing fresh; do
  for ((r = 1; r <= rounds; r++)); do
    c="" b=""
    for ((t = 1; t <= tries; t++)); do
      home="$work/home"
      [ "$kind" = fresh ] && home="$work/fresh$r.$t"
      # the two take turns at going first
      if (((r + t) % 2)); then
        c=$(least "$(run console --home "$home")" "$c")
        b=$(least "$(run bare)" "$b")
      else
        b=$(least "$(run bare)" "$b")
        c=$(least "$(run console --home "$home")" "$c")
      fi
    done
    echo "$c $b $(echo "$c / $b" | bc -l)"
  done > "$work/$kind.txt"
  ms=$(sort -g "$work/$kind.txt" | awk '{ print $1 }' | sort -g | sed -n "$(((rounds + 1) / 2))p")
  mb=$(awk '{ print $2 }' "$work/$kind.txt" | sort -g | sed -n "$(((rounds + 1) / 2))p")
  echo "$kind folder: median console $ms ms, bare $mb ms"
done
summary "existing folder" 1.5 < "$work/existing.txt"
summary "fresh folder" 2.0 < "$work/fresh.txt"
