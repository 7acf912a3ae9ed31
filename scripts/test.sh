#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test, then the
# bounded fuzz runs. Prints a short summary (tests, fuzz runs, benchmark ratio)
# and the full output only of what failed; the whole log of the run is in
# build/test/test-run.log.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh || exit 1
mkdir -p build/test
log=build/test/test-run.log
: > "$log"
status=0

# Runs a step with its output in the log only; on failure shows what it printed.
step() {
  local name=$1; shift
  echo "== $name" >> "$log"
  local out
  out=$("$@" 2>&1)
  local rc=$?
  printf '%s\n' "$out" >> "$log"
  if [ $rc -ne 0 ]; then
    echo "$name FAILED:"
    # The lines of tests that passed say nothing about the failure.
    printf '%s\n' "$out" | grep -v -E '^ *Start +[0-9]+:|Test +#[0-9]+: .* +Passed +' | tail -n 200
    status=1
  fi
  return $rc
}

# A ctest run's closing line ("98% tests passed, 2 tests failed out of 100") as "98 passed, 2 failed".
summarise_ctest() {
  grep -E '^[0-9]+% tests passed' "$1" | tail -n 1 |
    sed -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\2 \1/' |
    awk '{ print $1 - $2 " passed, " $2 " failed" }'
}

if step "build (sanitizers)" bash -c 'cmake --preset test >/dev/null && cmake --build --preset test'; then
  step "tests" ctest --preset test "$@"
  summary=$(sed -n '/^== tests$/,$p' "$log" | summarise_ctest /dev/stdin)
  echo "tests: ${summary:-no summary (see $log)}"
  ratio=$(grep -h -E 'module frame / empty-table frame' build/test/Testing/Temporary/LastTest.log 2>/dev/null | tail -n 1)
  [ -n "$ratio" ] && echo "benchmark: ${ratio}"
fi

# The fuzz targets (clang, libFuzzer) for about a minute on their committed seeds.
if step "build (fuzz)" bash -c 'cmake --preset fuzz >/dev/null && cmake --build --preset fuzz'; then
  step "fuzz" ctest --preset fuzz
  runs=$(grep -h -E '^Done [0-9]+ runs' build/fuzz/Testing/Temporary/LastTest.log 2>/dev/null | paste -sd ';' -)
  echo "fuzz: ${runs:-no run counts (see $log)}"
  summary=$(sed -n '/^== fuzz$/,$p' "$log" | summarise_ctest /dev/stdin)
  echo "fuzzers: ${summary:-no summary}"
fi
echo "full log: $log"
exit $status
