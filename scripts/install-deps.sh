#!/usr/bin/env bash
# Installs everything the builds and tests need on a fresh Debian 12 machine.
# Safe to run again: apt and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

stamp=/var/lib/apt/periodic/gribblet-update-stamp
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +720 2>/dev/null)" ]; then
  $SUDO apt-get update -y -q
  $SUDO mkdir -p "$(dirname "$stamp")" && $SUDO touch "$stamp"
fi

$SUDO apt-get install -y -q --no-install-recommends \
  build-essential cmake ninja-build pkg-config git ca-certificates curl \
  libsdl2-dev libopenal-dev libstb-dev nlohmann-json3-dev libcpp-httplib-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth \
  clang libclang-rt-14-dev \
  emscripten node-acorn \
  librsvg2-bin pngquant fonts-quicksand fonts-dosis fonts-leckerli-one \
  chromium

# The machine image ships Node.js with npm; Debian's own nodejs only when it is missing.
if ! command -v npm >/dev/null 2>&1; then
  $SUDO apt-get install -y -q --no-install-recommends nodejs npm
fi

if [ -f package.json ]; then
  npm ci --no-audit --no-fund
fi
