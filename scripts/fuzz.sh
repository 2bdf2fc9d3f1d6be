#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs one of them.
#   scripts/fuzz.sh TARGET SECONDS [more libFuzzer options]
# TARGET: store (the store codec), store_file (loading a store file), levels (the level table),
# rig (rigs and animations), atlas (atlas indexes), sound (WAV, Ogg, synth patches and songs),
# time (the time server's reply), input (scripted input), modes (feeding waves, football data).
# Targets named FAMILY_x share the seeds fuzz/corpus/FAMILY and the dictionary fuzz/FAMILY.dict.
# New inputs go to build-fuzz/corpus/TARGET, crashes to build-fuzz/artifacts/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
family=${target%%_*}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$jobs" --target "fuzz_$target"

mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts/$target"
# Targets that write files do it here; libFuzzer's exit skips their own clean-up.
export TMPDIR="$PWD/build-fuzz/tmp/$target"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target/")
[ -f "fuzz/$family.dict" ] && options+=(-dict="fuzz/$family.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "build-fuzz/fuzz_$target" "${options[@]}" "$@" "build-fuzz/corpus/$target" "fuzz/corpus/$family"
