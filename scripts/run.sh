#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target gribblet
if [ "$#" -eq 0 ]; then
  # Until the desktop window lands the game runs headless; ten seconds of it by default.
  set -- --headless --frames 600 --state-out build/last-state.json
fi
exec build/app/gribblet "$@"
