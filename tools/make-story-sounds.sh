#!/usr/bin/env bash
# Makes the story's sounds (needs sox and vorbis-tools): the desk phone's bell, its pick-up, the
# dead line, the mobile phone's ringtone and button, the television's hiss and its smashing,
# footsteps upstairs, a bang, a scream. Small mono Ogg Vorbis files in content/audio/story/;
# run it again to remake them.
set -euo pipefail
sound_out="$(cd "$(dirname "$0")/.." && pwd)/content/audio/story"
mkdir -p "$sound_out"
# shellcheck source=tools/sound-lib.sh
source "$(dirname "$0")/sound-lib.sh"

# The desk phone: an old double bell (two rings, then silence, as the loop), the click of the
# handset lifted, and the tone of a line gone dead.
sound ring synth 0.4 sine 440 sine 480 tremolo 20 90 pad 0 0.2 repeat 1 pad 0 1.8 vol 0.5
sound pickup synth 0.12 brownnoise lowpass 900 fade 0 0.12 0.08 vol 0.8
sound dead_line synth 2.5 sine 425 tremolo 2 100 vol 0.3
# The mobile phone: a bright three-note ringtone loop, and its touch-screen tap.
sound mobile_ring synth 0.15 square 1320-1760 pad 0 0.05 repeat 2 pad 0 0.8 vol 0.25
sound tap synth 0.04 sine 1800 fade 0 0.04 0.03 vol 0.4
# The television: a steady hiss of static, the crash of its screen.
sound tv_static synth 2 whitenoise lowpass 6000 tremolo 9 20 vol 0.12
sound tv_smash synth 0.9 whitenoise vol 0.5 highpass 1500 fade 0 0.9 0.8 overdrive 10 vol 0.7
# The house: slow footsteps overhead, a heavy bang, a scream that fades.
sound steps synth 0.2 brownnoise lowpass 300 fade 0 0.2 0.15 pad 0 0.6 repeat 4 vol 0.9
sound bang synth 0.8 brownnoise lowpass 250 fade 0 0.8 0.7 overdrive 15 vol 0.9
sound scream synth 1.6 sawtooth 880-620 tremolo 6 40 lowpass 2500 fade 0.05 1.6 0.8 vol 0.35
