#!/usr/bin/env bash
# Makes the scares' assets (needs sox, vorbis-tools, espeak-ng and ImageMagick): the dolls'
# laughs, music box, creaks and cries in content/audio/dolls/, the other scares' sounds (the
# paranormal hum and whoosh, the fit of dizziness, heartbeat, thunder, teleport, the burning
# flash, sparks, knocks, shattering, a light switch, the clock, the insects' skitter) in
# content/audio/scares/, all small mono Ogg Vorbis files, and the dissolve's noise pattern in
# content/textures/scares/. Run it again to remake them; a rerun gives the same files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
textures="$root/content/textures/scares"
mkdir -p "$root/content/audio/dolls" "$root/content/audio/scares" "$textures"
# shellcheck source=tools/sound-lib.sh
source "$(dirname "$0")/sound-lib.sh"

# A voice from espeak-ng (words, pitch 0..99, words per minute) through a sox effects chain.
voice() {
    local name="$1" words="$2" pitch="$3" speed="$4"
    shift 4
    espeak-ng -v en -p "$pitch" -s "$speed" -w "$sound_tmp/$name.raw.wav" "$words"
    sox -R "$sound_tmp/$name.raw.wav" -r "$sound_rate" -c 1 -b 16 "$sound_tmp/$name.wav" "$@"
    oggenc -Q -q 0 --serial 1 -o "$sound_out/$name.ogg" "$sound_tmp/$name.wav"
}

sound_out="$root/content/audio/dolls"
# Laughs: a child's giggle, a small thin laugh, a big one that rolls on, pitched and echoing.
voice giggle "hee, hee, hee, hee" 90 170 pitch 300 reverb 40 fade 0 0 0.2 vol 0.8
voice laugh_small "ha, ha, ha" 80 140 pitch 200 tremolo 9 40 reverb 50 vol 0.8
voice laugh_big "ha, ha, ha, ha, ha, ha" 60 130 vol 0.5 pitch -300 overdrive 8 reverb 70 fade 0 0 0.4
# A whisper from the dark: breathy, slow.
voice whisper "come and play with me" 40 110 vol 0.5 pitch -200 highpass 600 tremolo 6 60 reverb 80
# A crying baby gone wrong: a wail that bends down.
voice cry "waaah aaah" 99 90 vol 0.5 pitch 500 bend 0.1,-900,0.6 tremolo 7 50 reverb 40
# Puppet chatter: fast clacks of a wooden jaw.
sound chatter synth 0.05 brownnoise band 1400 500 fade 0 0.05 0.04 pad 0 0.06 repeat 7 vol 0.9
# The music box: a thin tune of high plucks.
sound musicbox synth 0.25 pluck E6 pluck B5 remix - fade 0 0.25 0.2 pad 0 0.05 repeat 5 \
    vol 0.5 bend 0,300,0.5 0.6,-200,0.5
# A doll's neck or a swing creaking; the slam of a lid; the pop of a spring.
sound creak synth 0.9 sawtooth 180-140 sawtooth 183-137 remix - band 700 400 tremolo 31 80 \
    fade 0.1 0.9 0.3 vol 0.5
sound slam synth 0.35 brownnoise lowpass 400 fade 0 0.35 0.3 vol 1
sound pop synth 0.25 sine 300-1200 fade 0 0.25 0.15 vol 0.6
# A low growl under the breath; the monkey's cymbals.
sound growl_low synth 1.2 sawtooth 60-50 sawtooth 62-48 remix - lowpass 500 tremolo 19 70 \
    overdrive 10 fade 0.1 1.2 0.4 vol 0.6
sound cymbals synth 0.18 whitenoise vol 0.4 highpass 3500 fade 0 0.18 0.16 pad 0 0.12 repeat 3

sound_out="$root/content/audio/scares"
# The paranormal zone: a rising hum as things lift, a rush of air as they fly.
sound hum synth 2 sine 60-90 sine 120-180 remix - tremolo 5 40 fade 0.4 2 0.5 vol 0.7
sound whoosh synth 0.8 whitenoise band 800 600 bend 0,600,0.6 fade 0.05 0.8 0.4 vol 0.7
# A fit of dizziness: a warbling ring; the calm after it: a soft low breath.
sound fit synth 1.5 sine 440-430 sine 447-452 remix - tremolo 3 60 reverb 60 fade 0.2 1.5 0.5 vol 0.5
sound calm synth 1 pinknoise lowpass 500 fade 0.3 1 0.6 vol 0.4
# A heartbeat, looped in a volume that frightens.
sound heartbeat synth 0.14 sine 55 fade 0 0.14 0.12 pad 0 0.12 repeat 1 pad 0 0.45 vol 0.9
# Thunder with the lightning; a teleport's warp; the burning flash of a dissolving figure.
sound thunder synth 2.2 brownnoise lowpass 250 tremolo 2 90 fade 0 2.2 1.8 vol 1
sound teleport synth 0.7 sine 200-1800 sine 210-1700 remix - tremolo 20 50 fade 0 0.7 0.4 vol 0.4
sound burn synth 1.6 pinknoise band 1800 1500 tremolo 13 50 fade 0.05 1.6 1 vol 0.5
# Sparks crackling; knocks of a falling bottle; a vase shattering.
sound crackle synth 0.03 whitenoise vol 0.5 highpass 2500 fade 0 0.03 0.02 pad 0 0.09 repeat 9
sound knock1 synth 0.12 sine 700 brownnoise remix - band 900 500 fade 0 0.12 0.1 vol 0.7
sound knock2 synth 0.1 sine 950 brownnoise remix - band 1200 600 fade 0 0.1 0.09 vol 0.7
sound shatter synth 0.7 whitenoise vol 0.5 highpass 2000 tremolo 37 90 fade 0 0.7 0.6
# A light switch; the clock's case opening; insects skittering.
sound switch synth 0.04 square 900 vol 0.3 fade 0 0.04 0.03 highpass 500
sound clock synth 0.06 square 1800 fade 0 0.06 0.05 pad 0 0.25 repeat 3 vol 0.25
sound skitter synth 0.02 whitenoise band 3000 1500 fade 0 0.02 0.015 pad 0 0.04 repeat 14 vol 0.4

# The dissolve's pattern: soft grey noise, so a figure burns away in ragged patches.
convert -seed 7 -size 128x128 xc:gray50 +noise Random -colorspace Gray -blur 0x3 -auto-level \
    -strip -define png:exclude-chunks=date,time "PNG24:$textures/dissolve_noise.png"
