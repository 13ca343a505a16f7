#!/usr/bin/env bash
# Makes the puzzles' sounds (needs sox and vorbis-tools): the bomb's beep, wire cut, explosion
# and disarming, the safe's dial turning and clicking, the reset and the door, the locked
# rattle, the fuse box and breakers, the lamp switch and the cube's chime. Small mono Ogg Vorbis
# files in content/audio/puzzles/; run it again to remake them.
set -euo pipefail
sound_out="$(cd "$(dirname "$0")/.." && pwd)/content/audio/puzzles"
mkdir -p "$sound_out"
# shellcheck source=tools/sound-lib.sh
source "$(dirname "$0")/sound-lib.sh"

# The bomb: a sharp electronic beep, the snip of the cutter, a deep blast, the relief chord.
sound beep synth 0.09 square 2200 fade 0 0.09 0.02 vol 0.35
sound cut synth 0.08 whitenoise vol 0.5 highpass 2500 fade 0 0.08 0.06 vol 0.8
sound explosion synth 1.6 brownnoise lowpass 400 fade 0 1.6 1.4 overdrive 20 vol 0.9
sound defused synth 0.9 sine 523-784 fade 0.01 0.9 0.5 vol 0.5
# The safe: the dial's ratchet while it turns, the louder click of a number, the tumbler
# falling back, the bolt drawn, and the door swinging.
sound dial_turn synth 0.1 pinknoise band 3000 800 tremolo 60 90 vol 0.25
sound dial_click synth 0.03 square 1800 fade 0 0.03 0.025 vol 0.7
sound dial_reset synth 0.25 brownnoise band 700 300 fade 0 0.25 0.2 vol 0.6
sound safe_unlock synth 0.4 sawtooth 90-60 lowpass 600 fade 0 0.4 0.2 vol 0.6
sound safe_door synth 1.0 sawtooth 140-110 lowpass 500 tremolo 7 40 fade 0.05 1.0 0.3 vol 0.4
sound locked synth 0.08 pinknoise band 900 300 fade 0 0.08 0.06 pad 0 0.04 repeat 2 vol 0.7
# The fuse box's metal doors, the breaker's heavy clunk, the lamp switch, the hum of power.
sound box_open synth 0.5 sawtooth 300-200 lowpass 1200 fade 0.01 0.5 0.2 vol 0.35
sound box_close synth 0.3 sawtooth 200-150 lowpass 1000 fade 0.01 0.3 0.1 vol 0.5
sound breaker synth 0.12 brownnoise lowpass 600 fade 0 0.12 0.1 vol 0.8
sound switch synth 0.03 square 1200 fade 0 0.03 0.02 vol 0.5
sound power_on synth 0.8 sine 50 tremolo 50 30 fade 0.1 0.8 0.3 vol 0.4
# The cube: a piece set in and the solved chime.
sound cube_chime synth 0.7 sine 880 fade 0.01 0.7 0.5 vol 0.4
