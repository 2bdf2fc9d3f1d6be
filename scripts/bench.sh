#!/usr/bin/env bash
# The figures of docs/performance.md, each beside a baseline taken in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null
game=build/app/gribblet
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "== level frame (update, headless): the busiest cob and steady play against an empty scene"
build/bench/level/level_bench --gate | grep -E "^BM_|^gate"

echo "== drawing (offscreen GL): 2,000 sprites, text and masks against one quad"
build/bench/render/render_bench 2>/dev/null | grep -E "^BM_" || echo "no GL context here"

stat_of() { "$game" --headless --stats --data-dir "$tmp/$1" "${@:2}" 2>/dev/null | grep '^stats:'; }
echo "== headless play: the bot on the busiest level of some kinds against the start screen idling"
base=$(stat_of idle --frames 3000)
echo "start screen: $base"
for level in 19 59 79 99 139 199 259; do
  line=$(stat_of "l$level" --bot --level "$level")
  fps=$(sed -E 's/.*\(([0-9]+) frames\/s\).*/\1/' <<<"$line")
  basefps=$(sed -E 's/.*\(([0-9]+) frames\/s\).*/\1/' <<<"$base")
  echo "level $((level + 1)): $line; $(awk -v a="$basefps" -v b="$fps" 'BEGIN { printf "%.2f", a / b }')x the idle frame"
done
echo "feeding: $(stat_of feed --scene Feeding --bot --frames 6000)"
echo "football: $(stat_of ball --scene Football --bot --frames 6000)"

echo "== start-up to the first frame: the whole process, against printing the help"
TIMEFORMAT=%R
help=$( { time "$game" --help >/dev/null; } 2>&1 )
first=$( { time "$game" --headless --frames 1 --data-dir "$tmp/first" >/dev/null 2>&1; } 2>&1 )
echo "first frame ${first} s, help ${help} s"

if [ -f build-web/game.wasm ]; then
  echo "== web download (gzip -9)"
  for f in build-web/game.wasm build-web/game.js build-web/game.data; do
    echo "$(basename "$f"): $(gzip -9c "$f" | wc -c) bytes"
  done
fi
