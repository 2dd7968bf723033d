#!/usr/bin/env bash
# Builds and runs the main program. Until the explorer-bar demo exists, that is the gallery
# of standard controls: a real window where a display exists, otherwise a PNG of the
# window (default out/control-gallery.png). Options go to the program:
#   scripts/run-demo.sh [--style=system|themed|dark] [file.png]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kiv_control_gallery kiv_gallery
mkdir -p out
args=("$@")
has_file=false
for a in "${args[@]}"; do [[ "$a" == *.png ]] && has_file=true; done
$has_file || args+=("out/control-gallery.png")
./build/release/demo/kiv_control_gallery "${args[@]}"
./build/release/demo/kiv_gallery out/gallery.png >/dev/null
echo "run-demo: without a display the pictures are in out/ (control-gallery.png, gallery.png)"
