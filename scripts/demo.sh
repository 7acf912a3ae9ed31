#!/usr/bin/env bash
# Builds the module and the stand-in host, then runs the demo (or the scenario
# file given as argument). Paths are taken from where the script was started.
set -euo pipefail
start=$PWD
args=()
for a in "$@"; do
  # A relative path (a scenario, a --wav file, a --module) means one beside the caller.
  if [[ -n "$a" && "$a" != -* && "$a" != /* ]]; then a="$start/$a"; fi
  args+=("$a")
done
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default >&2
exec build/default/zt6k-host "${args[@]+"${args[@]}"}"
