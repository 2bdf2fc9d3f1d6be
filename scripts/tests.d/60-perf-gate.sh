#!/usr/bin/env bash
# The level frame stays in its budget: the busiest frame's update under 0.2 ms, no allocation in
# steady play; and feeding's frames away from shots and waves stay off the heap (the figures are
# in docs/performance.md).
set -euo pipefail
cd "$(dirname "$0")/../.."
build/bench/level/level_bench --gate 2>&1 | grep -E "^BM_|^gate"
build/bench/kinds/kinds_bench --gate 2>&1 | grep -E "^gate"
