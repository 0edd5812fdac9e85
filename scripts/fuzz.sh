#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (15 by default,
# so the whole phase stays within a few minutes on two cores).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
scripts/build.sh fuzz --target fuzzers
for target in build/fuzz/fuzz/*; do
    [ -x "$target" ] && [ -f "$target" ] || continue
    name="$(basename "$target")"
    corpus="build/fuzz/corpus-$name"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/$name"
    echo "fuzz: $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -timeout=10 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | tail -n 3
done
