#!/usr/bin/env bash
# Installs what is missing, builds, then starts the console (run) or runs every test (test).
# sanitize: a Debug copy with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/, and every
# test run there.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
shift || true
case "$mode" in
  run|test|sanitize) ;;
  *) echo "usage: $0 run|test|sanitize [arguments]" >&2; exit 2 ;;
esac

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins
          libgl-dev libsqlite3-dev libfontconfig-dev sqlite3 openssh-client)
# only the tests need these: they start a private sshd and cupsd of their own, and check the launcher
if [ "$mode" != run ]; then
  packages+=(desktop-file-utils openssh-server cups cups-client cups-bsd)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  # the system's sshd and cupsd are neither started nor left enabled by installing them; one that
  # was there before stays as it was
  new_daemons=()
  for pair in openssh-server:ssh cups-daemon:cups; do
    dpkg-query -W -f='${Status}' "${pair%%:*}" 2>/dev/null | grep -q "install ok installed" ||
      new_daemons+=("${pair##*:}")
  done
  policy=/usr/sbin/policy-rc.d
  made_policy=
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    made_policy=1
    trap '$sudo rm -f "$policy"' EXIT
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  if [ -n "$made_policy" ]; then
    $sudo rm -f "$policy"
    trap - EXIT
  fi
  for daemon in "${new_daemons[@]}"; do
    if [ -d /run/systemd/system ]; then
      case "$daemon" in
        ssh) $sudo systemctl disable --quiet ssh.service ssh.socket 2>/dev/null || true ;;
        cups) $sudo systemctl disable --quiet cups.service cups.socket cups.path 2>/dev/null || true ;;
      esac
    elif command -v update-rc.d >/dev/null && [ -e "/etc/init.d/$daemon" ]; then
      $sudo update-rc.d "$daemon" disable >/dev/null 2>&1 || true
    fi
  done
fi

jobs=$(nproc)
if [ "$mode" = sanitize ]; then
  flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKV_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build build-asan -j "$jobs"
  # every finding, a leak included, fails its test
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cd build-asan && exec ctest --output-on-failure -j "$jobs" "$@"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

if [ "$mode" = run ]; then
  exec build/app/kestrova "$@"
fi
cd build && exec ctest --output-on-failure -j "$jobs" "$@"
