#!/usr/bin/env bash
# A short fuzz run of the store decoder; scripts/fuzz.sh store SECONDS runs it longer.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/fuzz.sh store 20
