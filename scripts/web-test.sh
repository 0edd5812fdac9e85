#!/usr/bin/env bash
# The browser tests: builds the page, serves it on 127.0.0.1 and plays it by touch in
# headless Chromium (web/tests/play.test.js). Screenshots go to build/web/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only
port="${SNIPER_WEB_PORT:-8731}"
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/page >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
        2>/dev/null && break
    sleep 0.1
done
export SNIPER_PAGE_URL="http://127.0.0.1:$port/index.html" CHROMIUM="$(command -v chromium)"
timeout "${SNIPER_WEB_TEST_TIMEOUT:-600}" node --test --test-concurrency=1 web/tests/
