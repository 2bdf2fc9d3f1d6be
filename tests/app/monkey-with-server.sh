#!/usr/bin/env bash
# Runs the monkey with a real time server on 127.0.0.1, so the daily bonus can be claimed.
#   monkey-with-server.sh GRIBBLET SERVER DATA_DIR [monkey options...]
set -euo pipefail
game=$1 server=$2 data=$3
shift 3
rm -rf "$data"
mkdir -p "$data"
log="$data/server.log"
"$server" --port 0 --root "$data" --quiet >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  grep -q "http://" "$log" && break
  sleep 0.1
done
url=$(grep -o "http://127.0.0.1:[0-9]*" "$log" | head -n 1)
[ -n "$url" ] || { echo "the time server did not start"; cat "$log"; exit 1; }
"$game" --headless --data-dir "$data/game" --time-server "$url" "$@"
