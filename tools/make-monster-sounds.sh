#!/usr/bin/env bash
# Makes the monster's sounds (needs sox and vorbis-tools): its breathing, a heavy step, the
# growl when it spots you, and the swipe of a strike. Small mono Ogg Vorbis files in
# content/audio/monster/; run it again to remake them.
set -euo pipefail
sound_out="$(cd "$(dirname "$0")/.." && pwd)/content/audio/monster"
mkdir -p "$sound_out"
# shellcheck source=tools/sound-lib.sh
source "$(dirname "$0")/sound-lib.sh"

# Breathing: slow wet rasps in and out, looped while it lives.
sound breath synth 1.1 brownnoise band 420 300 tremolo 1.8 90 fade 0.3 1.1 0.4 pad 0 0.5 \
    repeat 1 vol 0.8
# A heavy footstep: a dull thud with some grit.
sound step synth 0.22 brownnoise lowpass 260 fade 0 0.22 0.18 vol 0.9
# The growl: a low rough roar that swells and dies.
sound growl synth 1.4 sawtooth 70-55 sawtooth 73-52 remix - lowpass 700 tremolo 23 70 \
    overdrive 15 fade 0.15 1.4 0.5 vol 0.6
# The strike: a fast swish of air and a hit.
sound strike synth 0.3 whitenoise band 1200 900 bend 0,-700,0.25 fade 0.02 0.3 0.2 vol 0.6
