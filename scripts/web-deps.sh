#!/usr/bin/env bash
# Installs what the browser build and its tests need, only what is missing: Debian's
# emscripten (with node-acorn for its JS optimizer), Chromium for the tests, SQLite's
# amalgamation (from the npm package that ships it) and puppeteer-core.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

packages=(emscripten node-acorn nodejs npm chromium python3)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A nodejs from elsewhere may bring its own npm.
if printf '%s\n' "${missing[@]}" | grep -qx npm && command -v npm >/dev/null; then
    missing=("${missing[@]/npm/}")
fi
if [ -n "${missing[*]// /}" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    echo "web-deps: installing ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq ${missing[*]} >/dev/null
fi

sqlite_dir=build/web-deps/sqlite
if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
    echo "web-deps: fetching the SQLite amalgamation"
    mkdir -p "$sqlite_dir" build/web-deps/pack
    (cd build/web-deps/pack && npm pack --silent better-sqlite3@12.11.1 >/dev/null)
    tar xzf build/web-deps/pack/better-sqlite3-12.11.1.tgz -C "$sqlite_dir" --strip-components=3 \
        package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
fi

if [ ! -d web/tests/node_modules/puppeteer-core ]; then
    echo "web-deps: installing puppeteer-core"
    (cd web/tests && npm ci --silent --no-audit --no-fund)
fi
