#!/usr/bin/env bash
# Builds and runs the main program, the explorer bar demo (pKivExplorerBarDemo): a real
# window where a display exists, otherwise a PNG of the window (default out/demo.png).
# The galleries of drawing helpers and standard controls are written as pictures too
# (out/gallery.png, out/control-gallery.png).
#   scripts/run-demo.sh [file.png]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kiv_demo kiv_control_gallery kiv_gallery
mkdir -p out
./build/release/demo/kiv_gallery out/gallery.png >/dev/null
# The control gallery as a picture even where a display exists.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  ./build/release/demo/kiv_control_gallery out/control-gallery.png >/dev/null
./build/release/demo/pKivExplorerBarDemo "${1:-out/demo.png}"
echo "run-demo: without a display the pictures are in out/ (demo.png, control-gallery.png, gallery.png)"
