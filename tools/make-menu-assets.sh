#!/usr/bin/env bash
# Makes the front end's assets (needs sox, vorbis-tools and ImageMagick): the menu sounds
# (touch, click, highlight) and the end scene's sting as small mono Ogg Vorbis files in
# content/audio/menu/, and the pictures in content/textures/: the splash shown when the game
# starts and the plain black overlay of the screen fader. Run it again to remake them; a rerun
# gives the same files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sound_out="$root/content/audio/menu"
textures="$root/content/textures"
font="$root/content/fonts/DejaVuSans.ttf"
mkdir -p "$sound_out" "$textures"
# shellcheck source=tools/sound-lib.sh
source "$(dirname "$0")/sound-lib.sh"

# Touch: a soft low knock, the sound of every menu button.
sound touch synth 0.12 sine 220-140 fade 0 0.12 0.1 vol 0.7
# Click: a short bright tick.
sound click synth 0.04 square 1800 vol 0.4 fade 0 0.04 0.03 highpass 900
# Highlight: a faint airy rise as the pointer moves over a button.
sound highlight synth 0.18 pinknoise band 3000 1500 fade 0.05 0.18 0.1 vol 0.25
# Sting of the end scene: a low detuned swell that dies away under tape hiss.
sound sting synth 2.5 sine 55 sine 58 pinknoise vol 0.35 lowpass 900 fade 0.3 2.5 1.6

# picture FILE CONVERT-ARGS...: PNG with the creation dates left out, so a rerun is the same.
picture() {
    local file="$1"
    shift
    convert "$@" -strip -define png:exclude-chunks=date,time "PNG24:$textures/$file.png"
}

# The fader's overlay: it is stretched over the screen, so a few pixels do.
picture black -size 8x8 xc:black
# The splash: the title glowing out of a dark vignette, with a thin scan-line texture.
picture splash -size 512x256 radial-gradient:'#2a2f38-#050607' \
    \( -size 512x256 pattern:horizontal2 -negate -evaluate multiply 0.08 \) \
    -compose minus -composite \
    -font "$font" -fill '#d8dee9' -gravity center -pointsize 54 -annotate +0-12 'LOWLIGHT' \
    -fill '#7b8494' -pointsize 16 -annotate +0+40 'keep the camera rolling'
