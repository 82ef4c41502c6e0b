#!/usr/bin/env bash
# Makes docs/console.png again: the main window with the alert catalogue open, on sample alerts,
# drawn under Xvfb. Installs what is missing (Xvfb, the build's packages), builds, draws.
# usage: bash tools/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(xvfb xauth fonts-dejavu-core)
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

# a build folder not yet configured: the test command installs the build's packages and configures it
build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  ./tools/kestrova.sh test -N >/dev/null
  build=build
fi
cmake --build "$build" -j "$(nproc)" --target console_screenshot

mkdir -p docs
# the X11 plugin, not the offscreen one the tests use; a screen a little larger than the window
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/tools/screenshot/console_screenshot" docs/console.png
echo "docs/console.png written"
