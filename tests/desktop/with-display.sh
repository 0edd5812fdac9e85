#!/usr/bin/env bash
# Runs a command on the session's display, else on a private Xvfb. Xvfb picks a free
# display number itself (-displayfd), so parallel test runs never share or wait for one.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$@"
fi
number_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number_file"' EXIT
for _ in $(seq 1 200); do
    [ -s "$number_file" ] && break
    kill -0 "$server" 2>/dev/null || { echo "with-display: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
[ -s "$number_file" ] || { echo "with-display: Xvfb gave no display number" >&2; exit 1; }
status=0
DISPLAY=":$(head -n1 "$number_file")" "$@" || status=$?
exit "$status"
