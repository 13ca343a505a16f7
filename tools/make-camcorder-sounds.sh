#!/usr/bin/env bash
# Makes the camcorder's sounds (needs sox and vorbis-tools): switching on and off, zoom in and
# out, night vision, the heartbeat of the noise bursts, the shutter of a photograph, a battery
# being picked up, and one footstep per surface. Small mono Ogg Vorbis files in
# content/audio/camcorder/, a few KB each; run it again to remake them.
set -euo pipefail
sound_out="$(cd "$(dirname "$0")/.." && pwd)/content/audio/camcorder"
mkdir -p "$sound_out"
# shellcheck source=tools/sound-lib.sh
source "$(dirname "$0")/sound-lib.sh"

# Switching on: a short rising beep.
sound enable synth 0.25 sine 600-1200 fade 0.01 0.25 0.05 vol 0.5
# Switching off: the same falling.
sound disable synth 0.25 sine 1200-500 fade 0.01 0.25 0.08 vol 0.5
# Zoom motor whirring up and down.
sound zoom_in synth 0.9 sawtooth 180-260 lowpass 900 tremolo 30 40 fade 0.05 0.9 0.1 vol 0.3
sound zoom_out synth 0.9 sawtooth 260-180 lowpass 900 tremolo 30 40 fade 0.05 0.9 0.1 vol 0.3
# Night vision: a thin charging whine.
sound night_vision synth 0.6 sine 3000-7000 fade 0.02 0.6 0.2 vol 0.2
# Heartbeat: two low thumps.
sound heartbeat synth 0.12 sine 55 fade 0.005 0.12 0.08 pad 0 0.13 repeat 1 pad 0 0.4 \
    lowpass 200 vol 0.9
# Shutter: a burst of noise cut short.
sound shutter synth 0.08 whitenoise vol 0.5 fade 0 0.08 0.05 highpass 1500 pad 0 0.05 repeat 1
# Battery clicking into place.
sound battery synth 0.05 square 900 fade 0 0.05 0.04 pad 0 0.06 repeat 1 vol 0.4

# Footsteps: one step per surface tag ("Metal", "Tree", "Grass", "Dirt", "Water").
sound step_metal synth 0.18 pinknoise band 2500 600 fade 0 0.18 0.15 vol 0.6
sound step_tree synth 0.15 brownnoise band 500 200 fade 0 0.15 0.12 vol 0.8
sound step_grass synth 0.25 whitenoise vol 0.3 highpass 3000 fade 0.03 0.25 0.2
sound step_dirt synth 0.2 brownnoise lowpass 700 fade 0.01 0.2 0.15 vol 0.9
sound step_water synth 0.3 pinknoise band 1200 800 tremolo 18 60 fade 0.02 0.3 0.2 vol 0.5
