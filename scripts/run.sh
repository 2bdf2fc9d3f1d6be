#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target gribblet
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "run.sh: no display here; starting the window on a virtual one (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1080x1920x24" env SDL_VIDEO_X11_FORCE_EGL=1 build/app/gribblet "$@"
fi
exec build/app/gribblet "$@"
