#!/usr/bin/env bash
# Builds the game and runs its main job (or the sniper subcommand given): the window when
# a display is available, else the headless autoplay.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default --target sniper
if [ $# -eq 0 ]; then
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        set -- play
    else
        echo "run.sh: no display; running the headless game (sniper autoplay) instead" >&2
        set -- autoplay --chapter 1
    fi
fi
exec build/default/sniper "$@"
