#!/usr/bin/env bash
# Makes the small audio fixtures the audio tests read (needs sox and vorbis-tools).
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/tests/platform/audio/fixtures"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# 0.75 s of a 440 Hz tone, mono, 22050 Hz: 16537.5 frames, so the encoder keeps 16538 or 16537.
sox -n -r 22050 -c 1 -b 16 "$tmp/tone.wav" synth 0.75 sine 440 vol 0.5
oggenc -Q -q 0 -o "$out/tone.ogg" "$tmp/tone.wav"
