#!/usr/bin/env bash
# 100 service listings of HOST over one shared connection (remote_bench), and their peer: 100 fresh
# `ssh HOST systemctl list-units ...`, in turn for ROUNDS rounds; prints each and the ratio of each
# round's pair (min, median, max) with the bar: at most 0.5. With KIND processes: LISTINGS (100)
# process listings with their details and every process's owner (remote_bench HOST N processes), and
# as the peer as many fresh `ssh HOST` running the same tools (ps with the owners, the cat of the
# processes' stat and status files, the find of their executables and open files) as one command.
# Without an sshd on HOST that takes the user's key and whose host key is known, it says so and skips.
# With --private instead of HOST it starts an sshd of its own on 127.0.0.1 (its own host key, a key
# made for the run, a stand-in systemctl printing two units there) and a client configuration of its
# own, so neither the machine's sshd nor the user's ~/.ssh is used; it needs /usr/sbin/sshd.
# Usage: run_remote_bench.sh HOST|--private [BUILD_DIR] [ROUNDS] [services|processes] [LISTINGS]
#   (BUILD_DIR: build/; ROUNDS: 3; services; LISTINGS: 100)
set -euo pipefail
host=${1:?usage: run_remote_bench.sh HOST|--private [BUILD_DIR] [ROUNDS] [services|processes] [LISTINGS]}
build=${2:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
rounds=${3:-3}
kind=${4:-services}
listings=${5:-100}
case "$kind" in services|processes) ;; *) echo "KIND is services or processes" >&2; exit 2;; esac
bench="$build/bench/remote_bench"
[ -x "$bench" ] || { echo "no $bench: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 2; }
command -v ssh >/dev/null || { echo "skipped: no ssh client here"; exit 0; }

work=$(mktemp -d)
sshd_pid=
cleanup() {
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$host" = --private ]; then
  [ -x /usr/sbin/sshd ] || { echo "skipped: no /usr/sbin/sshd here"; exit 0; }
  # sshd started by root wants its privilege separation folder, which the package's service makes
  [ "$(id -u)" != 0 ] || [ -d /run/sshd ] || mkdir -m 755 /run/sshd
  chmod 700 "$work"
  mkdir -p "$work/bin" "$work/remote"
  ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
  ssh-keygen -q -t ed25519 -N '' -f "$work/user_key"
  cp "$work/user_key.pub" "$work/authorized_keys"
  cat > "$work/remote/systemctl" <<'SH'
#!/bin/sh
case " $* " in
  *" list-unit-files "*) printf 'cron.service enabled enabled\nssh.service enabled enabled\n' ;;
  *) printf 'cron.service loaded active running Regular jobs\nssh.service loaded active running OpenBSD Secure Shell server\n' ;;
esac
SH
  chmod 755 "$work/remote/systemctl"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cat > "$work/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
StrictModes no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
UsePAM no
PidFile $work/sshd.pid
SetEnv PATH=$work/remote:/usr/bin:/bin
CONF
  # The sessions start from a stock home (/etc/skel) where a mount namespace can give one, so the
  # figures do not hang on what this account's own shell start-up runs in every session.
  mkdir -p "$work/home"
  [ -d /etc/skel ] && cp -a /etc/skel/. "$work/home/"
  if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null &&
    unshare -m --propagation private true 2>/dev/null; then
    unshare -m --propagation private sh -c 'mount --bind "$1" "$HOME" && exec /usr/sbin/sshd -D -e -f "$2"' \
      sh "$work/home" "$work/sshd_config" 2>"$work/sshd.log" &
  else
    /usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
  fi
  sshd_pid=$!
  printf '127.0.0.1 %s\n' "$(cut -d' ' -f1,2 "$work/host_key.pub")" | sed "s/^127.0.0.1/[127.0.0.1]:$port/" > "$work/known_hosts"
  cat > "$work/ssh_config" <<CONF
Host 127.0.0.1
  Port $port
  IdentityFile $work/user_key
  IdentitiesOnly yes
  UserKnownHostsFile $work/known_hosts
CONF
  # the console's transport and the peer both run this ssh: the client with that configuration
  printf '#!/bin/sh\nexec /usr/bin/ssh -F %s "$@"\n' "$work/ssh_config" > "$work/bin/ssh"
  chmod 755 "$work/bin/ssh"
  export PATH="$work/bin:$PATH"
  host=127.0.0.1
  for _ in $(seq 50); do ssh -o BatchMode=yes -- "$host" true 2>/dev/null && break; sleep 0.1; done
fi

# never accepts a host key, never asks for a password
opts=(-o BatchMode=yes -o StrictHostKeyChecking=yes -o ConnectTimeout=10)
if ! ssh "${opts[@]}" -- "$host" true 2>/dev/null; then
  [ -s "$work/sshd.log" ] && cat "$work/sshd.log" >&2 # the private sshd's own words
  echo "skipped: no sshd on $host accepts the user's key with a known host key"
  exit 0
fi

now() { date +%s.%N; }
# the peer's one remote command: the same tools as a listing with its details
processes_command='ps -e -o pid=,ppid=,user:256=,comm=,args=; cat /proc/stat /proc/[0-9]*/stat /proc/[0-9]*/status;
find /proc/[0-9]*/exe /proc/[0-9]*/fd -maxdepth 1 \( -name exe -printf "E %p %l\n" \) -o \( -path "/proc/*/fd/*" -printf "F %h\n" \)'
ratios=()
for ((r = 1; r <= rounds; r++)); do
  shared=$("$bench" "$host" "$listings" "$kind")
  shared_s=$(sed -n 's/.* listings of [0-9]* [a-z ]* \([0-9.]*\) s$/\1/p' <<<"$shared")
  start=$(now)
  for _ in $(seq "$listings"); do
    if [ "$kind" = services ]; then
      ssh "${opts[@]}" -- "$host" systemctl list-units --type=service --all --plain --no-legend --no-pager >/dev/null
    else
      ssh "${opts[@]}" -- "$host" "$processes_command" >/dev/null 2>&1 || true
    fi
  done
  end=$(now)
  peer_s=$(echo "$end - $start" | bc -l)
  printf 'round %d: %s; fresh connections: %d listings %.3f s\n' "$r" "$shared" "$listings" "$peer_s"
  ratios+=("$(echo "$shared_s / $peer_s" | bc -l)")
done
printf '%s\n' "${ratios[@]}" | sort -g | awk -v n="$rounds" '{ v[NR] = $1 } END {
  printf "shared / fresh, %d rounds: min %.2f, median %.2f, max %.2f (bar: at most 0.50)\n", n, v[1], v[int((n + 1) / 2)], v[n] }'
