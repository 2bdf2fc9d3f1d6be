#!/usr/bin/env bash
# The browser build, played in Chromium: builds build-web/site, then drives it from node.
# Needs the native program in ./build (the desktop side of the saved-game checks).
set -uo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "web tests: FAILED ($1)"
  exit 1
}

[ -x build/app/gribblet ] || fail "build/app/gribblet is missing; build ./build first"
[ -d node_modules/playwright-core ] || fail "node_modules/playwright-core is missing; run npm ci"
bash scripts/build-web.sh || fail "the web build did not build"
timeout 180 node --test tests/web/web-test.mjs || fail "see the failing cases above"
echo "web tests: all passed"
