#!/usr/bin/env bash
# Builds the module and the stand-in host, then runs the demo (or the scenario
# file given as argument).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/zt6k-host "$@"
