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
          libgl-dev libsqlite3-dev sqlite3 desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
