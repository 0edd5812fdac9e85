#!/usr/bin/env bash
# Kill probe: starts `sniper autoplay` on one data directory again and again (chapters 1
# to 6 in turn, so progress grows as chapters open) and SIGKILLs it at a random moment. After each kill the save must open
# (`sniper save show`), nothing may have been set aside as damaged, the consent record
# must not be empty, and progress (each chapter's unlocked levels, the coin balance) must
# not have gone back. Prints the figures; exits 1 on any failure.
#
#   scripts/kill-probe.sh [KILLS [SNIPER]]     (300 kills of build/default/sniper by default)
#
# KILL_PROBE_SEED picks the kill moments; KILL_PROBE_WINDOW is the longest wait before a
# kill, in milliseconds (default 700: a whole chapter of autoplay takes about 0.6 s).
set -euo pipefail
kills="${1:-300}"
sniper="${2:-build/default/sniper}"
window_ms="${KILL_PROBE_WINDOW:-700}"
RANDOM="${KILL_PROBE_SEED:-22}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"

# "chapter levels ... coins" from `save show`: one number a line, in a fixed order.
progress() {
    awk '$2 == "int" && ($1 ~ /^Unlocked_Desert_Levels[0-9]$/ || $1 == "totalCoins") {
             print $1, $3 }' "$1" | sort
}

killed=0 finished=0 unopened=0 set_aside=0 empty_consent=0 backwards=0
: >"$work/best"
for ((i = 1; i <= kills; i++)); do
    "$sniper" autoplay --data-dir "$data" --chapter $(((i - 1) % 6 + 1)) --seed "$i" \
        >/dev/null 2>&1 &
    pid=$!
    delay_ms=$(((RANDOM * 32768 + RANDOM) % window_ms))
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    # 128 + 9: the kill ended it, rather than it ending before the kill.
    if [ "$status" -eq 137 ]; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
    # Killed before it made its data directory (a slow build): nothing was written yet.
    [ -d "$data" ] || continue

    if ! "$sniper" save show --data-dir "$data" >"$work/show" 2>"$work/error"; then
        # A kill before the first write leaves no save at all, which is not damage.
        if [ -e "$data/prefs.sqlite" ]; then
            unopened=$((unopened + 1))
            echo "kill-probe: kill $i: the save does not open: $(cat "$work/error")" >&2
        fi
        continue
    fi
    aside=$(find "$data" -maxdepth 1 -name 'prefs.sqlite.damaged-*' ! -name '*-wal' ! -name '*-shm' | wc -l)
    if [ "$aside" -gt "$set_aside" ]; then
        echo "kill-probe: kill $i: a save was set aside as damaged" >&2
        set_aside=$aside
    fi
    if [ -e "$data/ads_consent.txt" ] && [ ! -s "$data/ads_consent.txt" ]; then
        empty_consent=$((empty_consent + 1))
        echo "kill-probe: kill $i: the consent record is empty" >&2
    fi
    progress "$work/show" >"$work/now"
    # Every key of the best state so far must still be there, with at least its value.
    if ! awk 'NR == FNR { now[$1] = $2; next }
              !($1 in now) || now[$1] + 0 < $2 + 0 { print "  " $1 ": " $2 " -> " (($1 in now) ? now[$1] : "missing"); bad = 1 }
              END { exit bad }' "$work/now" "$work/best" >"$work/diff"; then
        backwards=$((backwards + 1))
        echo "kill-probe: kill $i: progress went back:" >&2
        cat "$work/diff" >&2
    fi
    awk 'NR == FNR { best[$1] = $2; next } { if (!($1 in best) || $2 + 0 > best[$1] + 0) best[$1] = $2 }
         END { for (k in best) print k, best[k] }' "$work/best" "$work/now" | sort >"$work/merged"
    mv "$work/merged" "$work/best"
done

echo "kill-probe: $killed kills ($finished runs ended before their kill), saves that did not" \
    "open: $unopened, set aside as damaged: $set_aside, empty consent records: $empty_consent," \
    "progress gone back: $backwards"
echo "kill-probe: furthest progress: $(tr '\n' ' ' <"$work/best")"
[ $((unopened + set_aside + empty_consent + backwards)) -eq 0 ]
