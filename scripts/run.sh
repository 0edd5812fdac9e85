#!/usr/bin/env bash
# Builds the game and runs its main job (or the sniper subcommand given).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default --target sniper
if [ $# -eq 0 ]; then
    set -- --help
fi
exec build/default/sniper "$@"
