#!/usr/bin/env bash
# Makes the bomb's wire models as Wavefront OBJ boxes: a whole wire, and the cut wire with a gap
# in the middle, both lying along z and centred, so a wire object needs no scale and its sphere
# collider keeps its radius in metres. Files in content/models/puzzles/.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/content/models/puzzles"
mkdir -p "$out"

# box X0 Y0 Z0 X1 Y1 Z1 FIRST: eight corners and twelve triangles, counter-clockwise seen from
# outside, numbered from vertex FIRST.
box() {
    awk -v x0="$1" -v y0="$2" -v z0="$3" -v x1="$4" -v y1="$5" -v z1="$6" -v n="$7" 'BEGIN {
        printf "v %s %s %s\nv %s %s %s\nv %s %s %s\nv %s %s %s\n", x0,y0,z0, x1,y0,z0, x1,y1,z0, x0,y1,z0
        printf "v %s %s %s\nv %s %s %s\nv %s %s %s\nv %s %s %s\n", x0,y0,z1, x1,y0,z1, x1,y1,z1, x0,y1,z1
        split("5 6 7 8|1 4 3 2|2 3 7 6|1 5 8 4|4 8 7 3|1 2 6 5", faces, "|")
        for (i = 1; i <= 6; i++) {
            split(faces[i], c, " ")
            printf "f %d %d %d\nf %d %d %d\n", c[1]+n-1, c[2]+n-1, c[3]+n-1, c[1]+n-1, c[3]+n-1, c[4]+n-1
        }
    }'
}

{
    echo "# A bomb wire, 0.22 m along z."
    box -0.007 -0.007 -0.11 0.007 0.007 0.11 1
} >"$out/Wire.obj"
{
    echo "# A cut bomb wire: two ends with a 4 cm gap."
    box -0.007 -0.007 -0.11 0.007 0.007 -0.02 1
    box -0.007 -0.007 0.02 0.007 0.007 0.11 9
} >"$out/WireCut.obj"
