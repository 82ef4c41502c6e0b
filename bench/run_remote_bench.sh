#!/usr/bin/env bash
# 100 service listings of HOST over one shared connection (remote_bench), then the peer in the same
# run: 100 fresh `ssh HOST systemctl list-units ...`. Without an sshd on HOST that takes the user's key
# and whose host key is known, it says so and skips.
# Usage: run_remote_bench.sh HOST [BUILD_DIR]
set -euo pipefail
host=${1:?usage: run_remote_bench.sh HOST [BUILD_DIR]}
build=${2:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
bench="$build/bench/remote_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
command -v ssh >/dev/null || { echo "skipped: no ssh client here"; exit 0; }
# never accepts a host key, never asks for a password
opts=(-o BatchMode=yes -o StrictHostKeyChecking=yes -o ConnectTimeout=10)
if ! ssh "${opts[@]}" -- "$host" true 2>/dev/null; then
  echo "skipped: no sshd on $host accepts the user's key with a known host key"
  exit 0
fi

shared=$("$bench" "$host" 100)
echo "$shared"
shared_s=$(sed -n 's/.* listings of [0-9]* services \([0-9.]*\) s$/\1/p' <<<"$shared")

start=$(date +%s.%N)
for _ in $(seq 100); do
  ssh "${opts[@]}" -- "$host" systemctl list-units --type=service --all --plain --no-legend --no-pager >/dev/null
done
end=$(date +%s.%N)
peer_s=$(echo "$end - $start" | bc -l)
printf 'fresh connections: 100 listings %.3f s\n' "$peer_s"
if [ "$(echo "$shared_s * 5 <= $peer_s" | bc -l)" = 1 ]; then
  echo "the shared connection takes at most a fifth of the peer's time"
else
  echo "the shared connection takes more than a fifth of the peer's time"
fi
