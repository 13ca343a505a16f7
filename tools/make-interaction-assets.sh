#!/usr/bin/env bash
# Makes the interaction room's assets (needs sox, vorbis-tools and ImageMagick): the sounds of
# pick-ups, notes, pages, artefacts, the examinable items, the gaze items and the car that
# starts once the pages are found, as small mono Ogg Vorbis files in content/audio/interaction/,
# and the on-screen icons (key, tape, page, the notebook button), the notebook's paper and the
# board's cork in content/textures/interaction/. Run it again to remake them; a rerun gives the
# same files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sound_out="$root/content/audio/interaction"
textures="$root/content/textures/interaction"
mkdir -p "$sound_out" "$textures"
# shellcheck source=tools/sound-lib.sh
source "$(dirname "$0")/sound-lib.sh"

# A key taken: two small metallic clinks.
sound key synth 0.06 square 2600 square 3400 fade 0 0.06 0.05 vol 0.3 pad 0 0.07 repeat 1
# The tape taken: a hollow plastic clack.
sound tape synth 0.09 brownnoise band 900 400 fade 0 0.09 0.07 vol 0.9 pad 0 0.04 repeat 1
# A page or a note taken up, and put down: paper rustling, rising and falling.
sound page synth 0.35 whitenoise band 4000 2500 tremolo 25 70 fade 0.03 0.35 0.2 vol 0.35
sound note_open synth 0.45 pinknoise band 3000 2000 tremolo 14 60 fade 0.05 0.45 0.25 vol 0.35
sound note_close synth 0.3 pinknoise band 2200 1500 tremolo 18 60 fade 0.02 0.3 0.2 vol 0.3
# The notebook's buttons: a soft pencil tap; its options a drier click.
sound touch synth 0.05 pinknoise band 1800 600 fade 0 0.05 0.04 vol 0.6
sound option synth 0.03 square 1200 fade 0 0.03 0.025 vol 0.3 highpass 700
# Taking an item into the hand and letting it go: a cloth swish, a dull knock.
sound grab synth 0.3 pinknoise band 1500 1200 fade 0.08 0.3 0.15 vol 0.4
sound drop synth 0.16 sine 110-60 brownnoise fade 0 0.16 0.12 lowpass 600 vol 0.8
# A gaze item waking: a breathy whisper that swells and fades.
sound whisper synth 1.2 pinknoise band 2500 1800 tremolo 6 80 fade 0.4 1.2 0.6 vol 0.25
# A cube piece: stone on stone.
sound cube synth 0.08 brownnoise band 700 300 fade 0 0.08 0.06 vol 0.9
# An artefact taken: a cold glassy chime; the last one, a low swell that dies away.
sound artefact synth 0.9 sine 1320 sine 1980 fade 0 0.9 0.8 vol 0.3
sound final synth 2.5 sine 49 sine 52 pinknoise vol 0.35 lowpass 700 fade 0.6 2.5 1.5
# A car engine starting outside, once the last page is found.
sound engine synth 2 sawtooth 38-46 sawtooth 40-48 lowpass 300 tremolo 9 40 fade 0.4 2 0.8 vol 0.5

# icon NAME SIZE DRAW...: a transparent square of SIZE pixels with ImageMagick draw steps.
icon() {
    local name="$1" size="$2"
    shift 2
    convert -size "${size}x${size}" xc:none "$@" -define png:exclude-chunks=date,time \
        "PNG32:$textures/$name.png"
}
# A key: a ring, a shank and two teeth; dim grey outline while it is missing.
key=(-draw "circle 18,32 18,18" -draw "rectangle 30,29 58,35" -draw "rectangle 46,35 50,44"
    -draw "rectangle 54,35 58,42")
icon key_on 64 -fill "#e0b040" -stroke "#7a5a10" -strokewidth 2 "${key[@]}"
icon key_off 64 -fill none -stroke "#707070" -strokewidth 3 "${key[@]}"
# A videotape: a box with two reels.
tape=(-draw "roundrectangle 6,16 58,48 4,4")
icon tape_on 64 -fill "#303030" -stroke "#c8c8c8" -strokewidth 2 "${tape[@]}" -fill "#c8c8c8" \
    -draw "circle 22,32 22,25" -draw "circle 42,32 42,25"
icon tape_off 64 -fill none -stroke "#707070" -strokewidth 3 "${tape[@]}" \
    -draw "circle 22,32 22,25" -draw "circle 42,32 42,25"
# A page of the page game: a torn sheet with lines; grey while still missing.
page=(-draw "polygon 14,6 50,6 54,14 50,22 54,30 50,38 54,46 50,58 14,58")
icon page_on 64 -fill "#e8e2cc" -stroke "#8a8470" -strokewidth 2 "${page[@]}" \
    -stroke "#5a5648" -draw "line 20,18 44,18" -draw "line 20,28 44,28" -draw "line 20,38 40,38"
icon page_off 64 -fill none -stroke "#606060" -strokewidth 3 "${page[@]}"
# The notebook button: a bound notebook with a pencil.
icon notebook 64 -fill "#5a3a24" -stroke "#2a1a10" -strokewidth 2 -draw "roundrectangle 12,6 52,58 4,4" \
    -fill "#e8e2cc" -stroke none -draw "rectangle 18,10 48,54" -fill "#2a1a10" \
    -draw "rectangle 12,14 16,18" -draw "rectangle 12,30 16,34" -draw "rectangle 12,46 16,50" \
    -stroke "#e0b040" -strokewidth 4 -draw "line 24,48 50,14"
# The notebook's paper and the board's cork, stretched behind the pages.
convert -size 128x128 xc:"#e8e2cc" -fill "#c9c0a0" -draw "line 0,24 127,24" -draw "line 0,48 127,48" \
    -draw "line 0,72 127,72" -draw "line 0,96 127,96" -fill "#d05050" -draw "line 16,0 16,127" \
    -define png:exclude-chunks=date,time "PNG24:$textures/paper.png"
convert -seed 1 -size 64x64 xc:gray50 +noise Random -colorspace Gray -blur 0x0.7 \
    -fill "#8a6a44" -colorize 75 -define png:exclude-chunks=date,time "PNG24:$textures/cork.png"
