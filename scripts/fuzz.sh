#!/usr/bin/env bash
# Runs each fuzz target for longer than the bounded run of scripts/test.sh:
# SECONDS each (default 600), on WORKERS parallel processes (default: all
# cores), starting from the committed seeds. What the fuzzers find stays in
# build/fuzz/long-run/: corpus/<target>/ the new inputs, artifacts/ the inputs
# that crashed or broke an invariant (re-run one with
# build/fuzz/tests/fuzz/<target> FILE). To keep new inputs as seeds:
#   build/fuzz/tests/fuzz/<target> -merge=1 tests/fuzz/corpus/<target> build/fuzz/long-run/corpus/<target>
# At the end it says how many inputs and frames the frame fuzzer tried.
# Usage: scripts/fuzz.sh [SECONDS] [WORKERS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
workers="${2:-$(nproc)}"
if ! [[ "$seconds" =~ ^[0-9]+$ && "$workers" =~ ^[0-9]+$ && "$workers" -gt 0 ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [WORKERS]" >&2
  exit 2
fi
scripts/ensure-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
out=build/fuzz/long-run
mkdir -p "$out/artifacts"
failed=()
for target in frame_fuzzer wav_fuzzer; do
  mkdir -p "$out/corpus/$target"
  echo "== $target: $seconds s on $workers workers"
  tally="$out/$target.tally"
  : > "$tally"
  if ! ZT6K_FUZZ_TALLY="$tally" "build/fuzz/tests/fuzz/$target" -fork="$workers" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=4096 -artifact_prefix="$out/artifacts/$target-" \
      "$out/corpus/$target" "tests/fuzz/corpus/$target"; then
    failed+=("$target")
  fi
  # Only the frame fuzzer keeps a tally; the WAV reader runs no frames.
  if [ -s "$tally" ]; then
    awk -v t="$target" '{i += $1; f += $2} END {printf "%s: %d inputs and %d frames over %d processes\n", t, i, f, NR}' "$tally"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $out/artifacts/)" >&2
  exit 1
fi
echo "no faults found; inputs in $out/corpus/"
