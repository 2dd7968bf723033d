#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the main program, the explorer bar demo (pKivExplorerBarDemo): a real
# window where a display exists, otherwise a PNG of the window (default out/demo.png).
# The galleries of drawing helpers and standard controls are written as pictures too
# (out/gallery.png, out/control-gallery.png), and so is the tour of the bar's newer
# behaviour (kiv_explorer_bar_tour, out/tour.png).
#   scripts/run-demo.sh [file.png]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh demo
cmake --preset demo >/dev/null
if ! cmake --build --preset demo -j "$(nproc)" --target kiv_demo kiv_control_gallery kiv_gallery kiv_explorer_bar_tour \
  >build/demo/build.log 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\] ' build/demo/build.log || true
  echo "run-demo: the build failed (full log: build/demo/build.log)"
  exit 1
fi
mkdir -p out
stamp="$(mktemp)"
trap 'rm -f "$stamp"' EXIT
./build/demo/demo/kiv_gallery out/gallery.png >/dev/null
# The control gallery as a picture even where a display exists.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  ./build/demo/demo/kiv_control_gallery out/control-gallery.png >/dev/null
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  ./build/demo/demo/kiv_explorer_bar_tour out/tour.png >/dev/null
./build/demo/demo/pKivExplorerBarDemo "${1:-out/demo.png}" >/dev/null
written=()
for f in "${1:-out/demo.png}" out/control-gallery.png out/gallery.png out/tour.png; do
  if [ -f "$f" ] && [ "$f" -nt "$stamp" ]; then written+=("$f"); fi
done
if [ ${#written[@]} -gt 0 ]; then
  echo "run-demo: pictures written: ${written[*]}"
fi
