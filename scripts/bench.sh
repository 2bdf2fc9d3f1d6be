#!/usr/bin/env bash
# The figures of docs/performance.md, each beside a baseline taken in the same run.
# With --record, the run's figures are also added to docs/performance-history.csv
# (date, commit, figure, value, unit), so a slide from run to run can be seen.
set -euo pipefail
cd "$(dirname "$0")/.."
record=0
for arg in "$@"; do
  case "$arg" in
    --record) record=1 ;;
    *) echo "usage: scripts/bench.sh [--record]" >&2; exit 2 ;;
  esac
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null
game=build/app/gribblet
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
history=docs/performance-history.csv
when=$(date -u +%Y-%m-%dT%H:%M:%SZ)
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then commit="$commit-dirty"; fi
figures="$tmp/figures"
: >"$figures"
# figure value unit, one a line, kept for --record
keep() { echo "$1,$2,$3" >>"$figures"; }
# Every benchmark of a Google Benchmark JSON file: its mean time in µs and its ratio counters.
keep_bench() {
  python3 - "$1" "$2" >>"$figures" <<'PY'
import json, re, sys
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for b in json.load(open(sys.argv[1])).get("benchmarks", []):
    if b.get("error_occurred"):
        continue
    name = sys.argv[2] + " " + re.sub(r"/(iterations:\d+|manual_time|real_time)", "", b["name"])
    print(f"{name},{b['real_time'] * scale[b['time_unit']]:.3f},us")
    for counter in ("x_empty", "x_quad", "allocs/frame"):
        if counter in b:
            print(f"{name} {counter},{b[counter]:.3f},")
PY
}

echo "== level frame (update, headless): the busiest cob and steady play against an empty scene"
build/bench/level/level_bench --gate --benchmark_out="$tmp/level.json" --benchmark_out_format=json | grep -E "^BM_|^gate"
keep_bench "$tmp/level.json" level_bench

echo "== drawing (offscreen GL): 2,000 sprites, text and masks against one quad"
if build/bench/render/render_bench --benchmark_out="$tmp/render.json" --benchmark_out_format=json 2>/dev/null | grep -E "^BM_"; then
  keep_bench "$tmp/render.json" render_bench
else
  echo "no GL context here"
fi

echo "== the busiest level of every fruit kind and both modes, played by the bot: update against an"
echo "   empty scene (x_empty), update and drawing at 540x960 against clear + one quad (x_quad)"
build/bench/kinds/kinds_bench --benchmark_out="$tmp/kinds.json" --benchmark_out_format=json 2>&1 |
  grep -E "^(update|draw)/|^kinds_bench"
keep_bench "$tmp/kinds.json" kinds_bench

stat_of() { "$game" --headless --stats --data-dir "$tmp/$1" "${@:2}" 2>/dev/null | grep '^stats:'; }
echo "== headless play: the bot on the busiest level of some kinds against the start screen idling"
base=$(stat_of idle --frames 3000)
echo "start screen: $base"
fps_of() { sed -E 's/.*\(([0-9]+) frames\/s\).*/\1/' <<<"$1"; }
keep "start screen idling" "$(fps_of "$base")" frames/s
for level in 19 59 79 99 139 199 259; do
  line=$(stat_of "l$level" --bot --level "$level")
  fps=$(fps_of "$line")
  basefps=$(fps_of "$base")
  echo "level $((level + 1)): $line; $(awk -v a="$basefps" -v b="$fps" 'BEGIN { printf "%.2f", a / b }')x the idle frame"
  keep "bot level $((level + 1))" "$fps" frames/s
done
feed=$(stat_of feed --scene Feeding --bot --frames 6000)
ball=$(stat_of ball --scene Football --bot --frames 6000)
echo "feeding: $feed"
echo "football: $ball"
keep "feeding bot" "$(fps_of "$feed")" frames/s
keep "football bot" "$(fps_of "$ball")" frames/s

echo "== start-up to the first frame: the whole process, against printing the help"
TIMEFORMAT=%R
help=$( { time "$game" --help >/dev/null; } 2>&1 )
first=$( { time "$game" --headless --frames 1 --data-dir "$tmp/first" >/dev/null 2>&1; } 2>&1 )
echo "first frame ${first} s, help ${help} s"
keep "start-up to the first frame" "$first" s
keep "printing the help" "$help" s

if [ -f build-web/game.wasm ]; then
  echo "== web download (gzip -9)"
  for f in build-web/game.wasm build-web/game.js build-web/game.data; do
    size=$(gzip -9c "$f" | wc -c)
    echo "$(basename "$f"): $size bytes"
    keep "web download $(basename "$f") gzip -9" "$size" bytes
  done
fi

if [ "$record" = 1 ]; then
  [ -f "$history" ] || echo "date,commit,figure,value,unit" >"$history"
  sed "s/^/$when,$commit,/" "$figures" >>"$history"
  echo "== recorded $(wc -l <"$figures") figures in $history"
fi
