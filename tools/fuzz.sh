#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, the address and undefined-behaviour
# sanitizers, into build-fuzz/, then runs each target for SECONDS (default 60) on a corpus
# seeded from the shipped content. Saved finds in fuzz/regressions/TARGET/ are replayed first.
# A crash, a sanitizer report, an input slower than 10 s or an allocation past the limits is a
# failure; the input that caused it is written to build-fuzz/artifacts/.
#   tools/fuzz.sh [SECONDS]        every target (./test --fuzz [SECONDS] calls this)
#   LOWLIGHT_FUZZ_TARGETS="scene clip" tools/fuzz.sh 600    some of them, longer
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
lowlight_install

seconds="${1:-60}"
root="$LOWLIGHT_ROOT"
out="$root/build-fuzz"
jobs="${LOWLIGHT_JOBS:-$(nproc 2>/dev/null || echo 2)}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Line tables name the source files: with paths relative to the checkout, another checkout of the
# same sources (CI's clone) reuses the compiler cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Debug -DLOWLIGHT_FUZZ=ON \
  "${launcher[@]}" >/dev/null
cmake --build "$out" -j "$jobs" --target lowlight_fuzz

# Seeds: the shipped files each reader is given in the game, and hand-made ones for kinds the
# content does not ship (fuzz/seeds/TARGET/).
seeds_of() {
  case "$1" in
    scene) find "$root/content/scenes" -name '*.json' ;;
    template) find "$root/content/prefabs" -name '*.json' ;;
    buildlist) echo "$root/content/build.json" ;;
    material) find "$root/content/materials" -name '*.json' ;;
    navigation) echo "$root/content/navigation.json" ;;
    input) find "$root/content/demo" -name '*.input' ;;
  esac
  [ -d "$root/fuzz/seeds/$1" ] && find "$root/fuzz/seeds/$1" -type f
  return 0
}

targets="${LOWLIGHT_FUZZ_TARGETS:-scene template buildlist clip controller material navigation quality prefs input}"
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)
# Component types and field names, so that mutations of level data swap whole names.
LOWLIGHT_FUZZ_WRITE_DICTIONARY="$out/level.dict" "$out/fuzz/lowlight_fuzz"
passed=0 failed=0
mkdir -p "$out/artifacts"
for t in $targets; do
  seeds="$out/seeds/$t" corpus="$out/corpus/$t"
  rm -rf "$seeds" && mkdir -p "$seeds" "$corpus"
  seeds_of "$t" | while read -r f; do cp "$f" "$seeds/"; done
  dict=()
  case "$t" in scene | template) dict=(-dict="$out/level.dict") ;; esac
  ok=1
  if [ -d "$root/fuzz/regressions/$t" ] && [ -n "$(ls -A "$root/fuzz/regressions/$t")" ]; then
    LOWLIGHT_FUZZ_TARGET="$t" "$out/fuzz/lowlight_fuzz" "${limits[@]}" \
      "$root/fuzz/regressions/$t"/* >"$out/$t-regressions.log" 2>&1 || ok=0
  fi
  if [ $ok = 1 ]; then
    LOWLIGHT_FUZZ_TARGET="$t" "$out/fuzz/lowlight_fuzz" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$out/artifacts/$t-" "$corpus" "$seeds" >"$out/$t.log" 2>&1 || ok=0
  fi
  if [ $ok = 1 ]; then
    passed=$((passed + 1))
    echo "fuzz $t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo '?') inputs in ${seconds} s, no fault"
  else
    failed=$((failed + 1))
    echo "fuzz $t: FAULT, see $out/$t.log (and $out/$t-regressions.log)"
    tail -n 30 "$out/$t.log" "$out/$t-regressions.log" 2>/dev/null || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
