#!/usr/bin/env bash
# Installs what is missing, builds, then starts the console (run) or runs every test (test).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
shift || true
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 run|test [arguments]" >&2; exit 2 ;;
esac

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins
          libgl-dev libsqlite3-dev sqlite3)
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
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

if [ "$mode" = run ]; then
  exec build/app/kestrova "$@"
fi
cd build && exec ctest --output-on-failure -j "$jobs" "$@"
