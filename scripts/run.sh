#!/usr/bin/env bash
# Builds the game and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default --target sniper
exec build/default/sniper "$@"
