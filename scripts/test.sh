#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test, then the
# bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test "$@"
# The fuzz targets (clang, libFuzzer) for about a minute on their committed seeds.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
