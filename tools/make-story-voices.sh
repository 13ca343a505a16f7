#!/usr/bin/env bash
# Speaks the story's lines (content/story/lines.tsv) with espeak-ng, one short mono Ogg Vorbis
# file per line and language: content/audio/story/voice/RUN_LINE_LANG.ogg (LANG en, ru, pt).
# Each is pitched low and band-passed like a telephone line; a line longer than the time it
# stays on screen is an error. Needs espeak-ng, sox and vorbis-tools; run it again to remake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/content/audio/story/voice"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rm -f "$out"/*.ogg

speak() { # VOICE TEXT NAME ONSCREEN
    espeak-ng -v "$1" -s 165 -p 35 -w "$tmp/raw.wav" "$2"
    sox -R "$tmp/raw.wav" -r 16000 -c 1 -b 16 "$tmp/$3.wav" vol 0.7 highpass 300 lowpass 3400
    oggenc -Q -q 0 --serial 1 -o "$out/$3.ogg" "$tmp/$3.wav"
    local length
    length="$(soxi -D "$tmp/$3.wav")"
    if awk -v l="$length" -v s="$4" 'BEGIN { exit !(l > s) }'; then
        echo "$3: the voice lasts ${length} s, longer than its ${4} s on screen" >&2
        too_long=1
    fi
}

too_long=0
while IFS=$'\t' read -r run line onscreen en ru pt; do
    [[ -z "$run" || "$run" == \#* ]] && continue
    speak en "$en" "${run}_${line}_en" "$onscreen"
    speak ru "$ru" "${run}_${line}_ru" "$onscreen"
    speak pt-br "$pt" "${run}_${line}_pt" "$onscreen"
done <"$root/content/story/lines.tsv"
exit "$too_long"
