#!/usr/bin/env bash
# Plays every level at all 60 layouts with the bot and keeps the result in docs/levels/.
# Extra arguments go to the sweep (for instance --calibrate to write star times).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target gribblet gribblet-levels >/dev/null
build/tools/levels/gribblet-levels check
mkdir -p docs/levels
build/tools/levels/gribblet-levels sweep --binary build/app/gribblet --out docs/levels "$@"
rm -f docs/levels/sweep.json
