#!/usr/bin/env bash
# Builds and runs the main program. Until the demo window exists, that is the drawing
# gallery, which writes its picture to a PNG file (default: out/gallery.png).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-out/gallery.png}"

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kiv_gallery
mkdir -p "$(dirname "$out")"
./build/release/demo/kiv_gallery "$out"
echo "run-demo: wrote $out"
