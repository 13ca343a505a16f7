#!/usr/bin/env bash
# Makes the game's movie content/video/ed_1024_512kb.mp4 (needs ffmpeg): 8 s of grainy
# flickering growth on dark film at 320x180, 12 frames a second, fading in and out. Its
# duration sits in the MP4 header, which the headless runner reads. Seeded and single-threaded,
# so a rerun gives the same file.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/content/video"
mkdir -p "$out"
ffmpeg -loglevel error -y -f lavfi \
    -i "life=s=320x180:rate=12:seed=7:ratio=0.08:mold=12:life_color=#b8b0a0:death_color=#0c0b0a:mold_color=#3a2a20" \
    -t 8 -vf "noise=alls=18:allf=t,fade=t=in:st=0:d=1,fade=t=out:st=7:d=1,format=yuv420p" \
    -c:v libx264 -preset veryfast -threads 1 -b:v 180k -an -fflags +bitexact -flags:v +bitexact \
    -map_metadata -1 "$out/ed_1024_512kb.mp4"
