#!/usr/bin/env bash
# Runs a command on the session's display, else on a private Xvfb (xvfb-run -a). Parallel
# test runs take turns starting their servers, since xvfb-run -a can pick the same number
# twice when started at the same moment.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$@"
fi
# -o: the lock stays with flock itself, never with a server a test leaves behind.
exec flock -o "${TMPDIR:-/tmp}/sniper-xvfb.lock" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
