#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds into build/.
# Sourced by ./run and ./test; safe to run again (it only installs what is missing).
set -euo pipefail

LOWLIGHT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LOWLIGHT_PACKAGES=(
  g++ cmake make pkg-config
  nlohmann-json3-dev libbullet-dev librecast-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri xvfb xauth xdotool
  clang libclang-rt-14-dev
)

lowlight_install() {
  local missing=()
  for p in "${LOWLIGHT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

lowlight_build() {
  local jobs launcher=()
  jobs="${LOWLIGHT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  # A compiler cache, where the machine has one, makes rebuilds of other checkouts cheap.
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$LOWLIGHT_ROOT" -B "$LOWLIGHT_ROOT/build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
  cmake --build "$LOWLIGHT_ROOT/build" -j "$jobs" "$@"
}
