#!/usr/bin/env bash
# Makes the story's HUD pictures (needs ImageMagick): a plain white rounded face that the mobile
# phone tints for its case, screen and buttons. content/textures/story/; run it again to remake.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/content/textures/story"
mkdir -p "$out"
convert -size 128x128 xc:none -fill white -draw "roundrectangle 2,2 125,125 22,22" \
    -define png:exclude-chunks=date,time -strip "$out/face.png"
