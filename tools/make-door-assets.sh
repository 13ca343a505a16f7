#!/usr/bin/env bash
# Makes the doors' assets (needs sox, vorbis-tools and ImageMagick): the sounds of a creaking
# hinge, a slam, a lock snapping shut, a key turning in a lock, a locked handle rattling, boards
# prised off, a falling picture, and for the event doors a screech, a clap of thunder and a low
# dread hum, as small mono Ogg Vorbis files in content/audio/doors/; the painting that hangs
# on the hidden door and the face of the scare in content/textures/doors/. Run it again to
# remake them; a rerun gives the same files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sound_out="$root/content/audio/doors"
textures="$root/content/textures/doors"
mkdir -p "$sound_out" "$textures"
# shellcheck source=tools/sound-lib.sh
source "$(dirname "$0")/sound-lib.sh"

# A hinge creaking as the door swings: a slow rasp that rises, through a wooden resonance.
sound creak synth 1.1 square 38-64 band 1100 350 tremolo 7 50 fade 0.08 1.1 0.35 vol 0.7
# The door slamming shut: a dull thump.
sound slam synth 0.55 brownnoise lowpass 420 fade 0 0.55 0.5 vol 0.6
# A lock snapping shut: two short clicks.
sound lock synth 0.04 square 1700 fade 0 0.04 0.03 pad 0 0.05 repeat 1 vol 0.5
# A key turning: the ratchet of the wards.
sound unlock synth 0.9 pinknoise band 2600 900 tremolo 24 90 fade 0.02 0.9 0.1 vol 2
# A locked handle rattling.
sound rattle synth 0.45 square 26 band 800 300 tremolo 17 100 fade 0 0.45 0.12 vol 0.55
# Boards prised off a doorway: nails squealing out of splintering wood.
sound pry synth 0.8 whitenoise band 1800 1200 tremolo 31 90 fade 0 0.8 0.3 vol 0.5
# A picture falling off the wall: two dull knocks.
sound fall synth 0.25 brownnoise band 600 300 fade 0 0.25 0.2 vol 0.9 pad 0 0.08 repeat 1
# The end of a scare: a screech falling away.
sound scream synth 0.9 sawtooth 1400-500 band 1500 900 tremolo 40 60 fade 0.02 0.9 0.4 vol 0.6
# Thunder far off, rolling away.
sound thunder synth 2.6 brownnoise lowpass 260 tremolo 3 40 fade 0.05 2.6 2.2 vol 1
# A low hum of dread under a scare.
sound hum synth 1.4 sawtooth 48 lowpass 300 tremolo 5 40 fade 0.2 1.4 0.4 vol 0.5

picture() {
    local name="$1"
    shift
    convert "$@" -define png:exclude-chunks=date,time "PNG32:$textures/$name.png"
}
# The painting: a dusk sky over a black hill with a lone house, in a gilt-brown frame.
picture painting -size 128x96 gradient:"#4a5a78"-"#c88a58" \
    -fill "#141010" -draw "ellipse 64,110 90,40 180,360" \
    -fill "#0a0808" -draw "rectangle 58,58 72,72" -draw "polygon 55,58 65,49 75,58" \
    -fill "#e8c060" -draw "rectangle 63,62 66,66" \
    -fill none -stroke "#6a4a20" -strokewidth 6 -draw "rectangle 3,3 124,92"
# The scare: a pale face with black hollow eyes and a gaping mouth, out of the dark.
picture scare -size 256x256 xc:black \
    -fill "#cfc8b8" -draw "ellipse 128,132 70,96 0,360" \
    -fill black -draw "ellipse 100,112 16,22 0,360" -draw "ellipse 156,112 16,22 0,360" \
    -draw "ellipse 128,190 18,28 0,360" -blur 0x1.5
