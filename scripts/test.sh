#!/usr/bin/env bash
# Builds and runs every test of one preset (default: "default"), printing each step's time.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
start=$SECONDS
scripts/build.sh "$preset"
echo "test.sh: $preset build took $((SECONDS - start)) s"
start=$SECONDS
ctest --preset "$preset"
echo "test.sh: $preset tests took $((SECONDS - start)) s"
