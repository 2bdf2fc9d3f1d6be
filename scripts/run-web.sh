#!/usr/bin/env bash
# Builds the browser version and serves it on this machine; open the address it prints.
# Extra arguments go to gribblet-server (for example --port 9000 or --bind 0.0.0.0).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target gribblet-server gribblet_cook_atlases
bash scripts/build-web.sh
exec build/tools/server/gribblet-server --root build-web/site --port 8080 "$@"
