#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(g++ clang cmake ninja-build pkg-config ccache mold googletest libgtest-dev libgmock-dev
          libbenchmark-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
          # the desktop front end and its tests (a virtual display with software OpenGL)
          libsdl2-dev libsdl2-ttf-dev libgl-dev libgles-dev libglvnd-dev libgl1-mesa-dri fonts-dejavu-core
          # the glyphs of the eleven languages: Latin and Cyrillic (DejaVu), Chinese, Japanese and
          # Korean (Noto Sans CJK), Devanagari and Arabic (Noto core)
          fonts-noto-cjk fonts-noto-core
          # PNG writing (stb_image_write) and, in the tests, reading (stb_image)
          libstb-dev
          # the charts of the balance report, inlined into its page
          libjs-chart.js
          xvfb xauth)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "install-deps: missing packages: ${missing[*]}; run as root or install them with apt-get" >&2
    exit 1
fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
