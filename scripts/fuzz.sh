#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (15 by default),
# as many at once as there are cores (at most four, as each may take 2 GB), so the whole
# phase stays within a few minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
scripts/build.sh fuzz --target fuzzers
fuzz_one() {
    local target="$1" seconds="$2" name corpus seeds log status=0
    name="$(basename "$target")"
    corpus="build/fuzz/corpus-$name"
    seeds="fuzz/seeds/$name"
    log="build/fuzz/$name.log"
    mkdir -p "$corpus"
    "$target" -max_total_time="$seconds" -timeout=10 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) >"$log" 2>&1 || status=$?
    # One block per target, so the outputs of targets run side by side do not interleave.
    { echo "fuzz: $name for ${seconds}s (exit $status)"; tail -n 3 "$log"; } | flock build/fuzz cat
    return "$status"
}
export -f fuzz_one
find build/fuzz/fuzz -maxdepth 1 -type f -executable -print0 | sort -z |
    xargs -0 -n 1 -P "$jobs" bash -c 'fuzz_one "$1" "$0"' "$seconds"
