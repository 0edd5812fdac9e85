#!/usr/bin/env bash
# Builds the browser page and serves it: scripts/web.sh [--build-only] [--port N] [--lan]
# The page is served on 127.0.0.1 only; --lan listens on every address of the machine, so
# a phone on the same network can open it (anyone on that network can then reach it).
set -euo pipefail
cd "$(dirname "$0")/.."
port=8720 bind=127.0.0.1 serve=1
while [ $# -gt 0 ]; do
    case "$1" in
        --build-only) serve=0 ;;
        --port) port="$2"; shift ;;
        --lan) bind=0.0.0.0 ;;
        *) echo "usage: scripts/web.sh [--build-only] [--port N] [--lan]" >&2; exit 2 ;;
    esac
    shift
done
scripts/web-deps.sh
# emscripten's JS optimizer needs acorn, which Debian installs outside node's own path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset web >/dev/null
jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6
cmake --build --preset web -j"${WEB_JOBS:-$jobs}"
[ "$serve" -eq 1 ] || exit 0
echo "web: the game is at http://$bind:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind "$bind" --directory build/web/page
