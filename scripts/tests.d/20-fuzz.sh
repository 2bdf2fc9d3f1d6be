#!/usr/bin/env bash
# A short run of every fuzzer; scripts/fuzz.sh TARGET SECONDS runs one for longer.
set -euo pipefail
cd "$(dirname "$0")/../.."
for target in store store_file levels rig atlas sound time input modes; do
  bash scripts/fuzz.sh "$target" "${GRIBBLET_FUZZ_SECONDS:-10}" 2>&1 | tail -n 3
done
