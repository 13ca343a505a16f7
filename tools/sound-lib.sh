# shellcheck shell=bash
# Sourced by the asset scripts: `sound NAME SOX-EFFECTS...` synthesises NAME from nothing with
# the given sox effects chain into "$sound_out/NAME.ogg", a small mono Ogg Vorbis file (22050 Hz,
# lowest quality). -R and a fixed serial keep a rerun byte for byte the same. Set sound_out
# before the first call; the scratch WAV files go to a folder removed when the script exits.
sound_rate=22050 # [Hz]
sound_tmp="$(mktemp -d)"
trap 'rm -rf "$sound_tmp"' EXIT

sound() {
    local name="$1"
    shift
    : "${sound_out:?set sound_out before calling sound}"
    sox -R -n -r "$sound_rate" -c 1 -b 16 "$sound_tmp/$name.wav" "$@"
    oggenc -Q -q 0 --serial 1 -o "$sound_out/$name.ogg" "$sound_tmp/$name.wav"
}
