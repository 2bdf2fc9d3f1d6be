#!/usr/bin/env bash
# Builds the browser version into build-web/site: the page, game.js + game.wasm, the
# service worker, the manifest and its icons. Serve that folder over http to play.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
site=$out/site
jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi

# emcc's JS optimizer needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# emcc sees only its own sysroot: the header-only libraries come in through links.
mkdir -p "$out/hdr"
ln -sfn /usr/include/nlohmann "$out/hdr/nlohmann"
ln -sfn /usr/include/stb "$out/hdr/stb"

# The game's data: content/ without the art sources, and the atlases the native build cooked.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target gribblet_cook_atlases
data=$out/data
rm -rf "$data"
mkdir -p "$data/content" "$data/cooked"
for part in content/*; do
  [ "$(basename "$part")" = art ] || cp -r "$part" "$data/content/"
done
cp -r build/content/atlases "$data/cooked/atlases"

emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS=-isystem $out/hdr" "-DGRIBBLET_WEB_DATA=$data" >/dev/null
cmake --build "$out" -j "$jobs" --target gribblet_web

rm -rf "$site"
mkdir -p "$site"
cp "$out/app/game.js" "$out/app/game.wasm" "$out/app/game.data" "$site/"
cp web/index.html web/manifest.webmanifest "$site/"
rsvg-convert -w 192 -h 192 web/icon.svg -o "$site/icon-192.png"
rsvg-convert -w 512 -h 512 web/icon.svg -o "$site/icon-512.png"
# The worker's version follows the files it caches, so any change to them installs anew.
version=$(cd "$site" && cat index.html game.js game.wasm game.data manifest.webmanifest icon-192.png icon-512.png \
  | sha256sum | cut -c1-16)
sed "s/__GRIBBLET_VERSION__/$version/" web/sw.js > "$site/sw.js"

total=0
for f in game.wasm game.js game.data; do
  raw=$(stat -c %s "$site/$f")
  packed=$(gzip -9 -c "$site/$f" | wc -c)
  printf 'build-web: %-9s %8d bytes, %8d gzip -9\n' "$f" "$raw" "$packed"
  total=$((total + packed))
done
printf 'build-web: download %d bytes gzip -9 in all\n' "$total"
echo "build-web: site in ${site#$root/} (version $version)"
