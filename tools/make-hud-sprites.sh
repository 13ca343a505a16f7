#!/usr/bin/env bash
# Makes the camcorder display's sprites (needs ImageMagick) as small RGBA pictures in
# content/textures/: the viewfinder's frame and cross, the record button and its dot, the
# battery gauge, the zoom and night-vision buttons, the raise and lower buttons, the camcorder
# pick-up marks, the heartbeat, two panel backgrounds, and the player's crosshair (a white dot
# ringed in black, so it shows on light and dark walls alike). Run it again to remake them.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/content/textures"
mkdir -p "$out"

# sprite NAME SIZE DRAW...: a transparent square of SIZE pixels with ImageMagick draw steps.
sprite() {
    local name="$1" size="$2"
    shift 2
    convert -size "${size}x${size}" xc:none "$@" -define png:exclude-chunks=date,time \
        "PNG32:$out/$name.png"
}

white=(-stroke white -strokewidth 4 -fill none)
sprite viewfinder_frame 128 "${white[@]}" \
    -draw "polyline 4,36 4,4 36,4" -draw "polyline 92,4 124,4 124,36" \
    -draw "polyline 124,92 124,124 92,124" -draw "polyline 36,124 4,124 4,92"
sprite viewfinder_cross 64 "${white[@]}" -strokewidth 2 -draw "line 32,12 32,52" -draw "line 12,32 52,32"
sprite record 64 -fill "#c0c0c0" -draw "circle 32,32 32,4" -fill "#d01818" -draw "circle 32,32 32,14"
sprite rec_dot 32 -fill "#e01010" -draw "circle 16,16 16,3"
sprite battery 64 -fill white -draw "rectangle 2,16 58,48" -draw "rectangle 58,26 63,38"
sprite zoom_in 64 "${white[@]}" -draw "circle 26,26 26,8" -draw "line 39,39 58,58" \
    -draw "line 18,26 34,26" -draw "line 26,18 26,34"
sprite zoom_out 64 "${white[@]}" -draw "circle 26,26 26,8" -draw "line 39,39 58,58" \
    -draw "line 18,26 34,26"
sprite night_on 64 -fill "#30e050" -draw "circle 32,32 32,6" -fill black -draw "circle 40,26 40,10"
sprite night_off 64 -fill "#606060" -draw "circle 32,32 32,6" -fill black -draw "circle 40,26 40,10"
sprite camera_raise 64 "${white[@]}" -draw "rectangle 10,22 44,48" -draw "polyline 44,30 56,24 56,46 44,40" \
    -draw "polyline 22,14 27,6 32,14"
sprite camera_lower 64 "${white[@]}" -draw "rectangle 10,14 44,40" -draw "polyline 44,22 56,16 56,38 44,32" \
    -draw "polyline 22,50 27,58 32,50"
sprite camera_on 64 -fill white -draw "rectangle 8,20 44,46" -draw "polygon 44,28 58,20 58,46 44,38"
sprite camera_off 64 -fill "#707070" -draw "rectangle 8,20 44,46" -draw "polygon 44,28 58,20 58,46 44,38" \
    -stroke "#d01818" -strokewidth 4 -draw "line 6,56 58,8"
sprite heart 64 -fill "#d01818" -draw "circle 22,24 22,10" -draw "circle 42,24 42,10" \
    -draw "polygon 9,30 55,30 32,56"
sprite panel 64 -fill "#000000a0" -draw "roundrectangle 0,0 63,63 8,8"
convert -size 256x64 xc:none -fill "#000000a0" -draw "roundrectangle 0,0 255,63 8,8" \
    -define png:exclude-chunks=date,time "PNG32:$out/panel_wide.png"
sprite crosshair 32 -fill white -stroke "#000000c0" -strokewidth 2 -draw "circle 16,16 16,11"
