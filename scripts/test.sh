#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build build
build build-asan -DGRIBBLET_SANITIZE=ON -DGRIBBLET_BENCHMARKS=OFF

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
passed=0
failed=0
count() { # log file of a ctest run
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -n 1 || true)
  [ -n "$line" ] || { failed=$((failed + 1)); return; }
  local total bad
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}
status=0
for dir in build build-asan; do
  log=$(mktemp)
  run=(ctest --test-dir "$dir" --output-on-failure -j "$jobs")
  # LeakSanitizer's own exit check crashes ("Tracer caught signal 11") now and then on a busy
  # machine after a test that drew with Mesa's llvmpipe has passed, so the suite runs with
  # AddressSanitizer's memory checks and UndefinedBehaviorSanitizer but without the leak check;
  # the fuzzers keep it on for every loader.
  [ "$dir" = build-asan ] && run=(env ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 "${run[@]}")
  "${run[@]}" 2>&1 | tee "$log" || status=1
  count "$log"
  rm -f "$log"
done
for extra in scripts/tests.d/*.sh; do
  [ -e "$extra" ] || continue
  echo "== $extra"
  if bash "$extra"; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
done
echo "tests: $passed passed, $failed failed"
exit $status
