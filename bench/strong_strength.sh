#!/usr/bin/env bash
# Measures the Strong level's strength with tarnivel-selfplay on fixed seeds, so that two runs
# play the same games:
#   - two seats, Strong against Standard, 200 games, Strong as Blue in half and as Red in half;
#   - four seats, one Strong against three Standard, 100 games, the Strong seat taking each of
#     the four places in turn;
#   - two seats, Strong against a uniformly random mover, 200 games, sides swapped halfway.
# Ties count as not won. Prints each figure against its goal; exits non-zero when one is missed.
#
#   bench/strong_strength.sh [SELFPLAY] [JOBS]
set -euo pipefail
tool=${1:-build/default/tools/tarnivel-selfplay}
jobs=${2:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name games seats strong-seat random-seat seed
batches=(
    "two-blue 100 0,2 0 - 101"
    "two-red 100 0,2 2 - 102"
    "four-0 25 0,1,2,3 0 - 201"
    "four-1 25 0,1,2,3 1 - 202"
    "four-2 25 0,1,2,3 2 - 203"
    "four-3 25 0,1,2,3 3 - 204"
    "random-blue 100 0,2 0 2 301"
    "random-red 100 0,2 2 0 302"
)

run_batch() {
    local name=$1 games=$2 seats=$3 strong=$4 random=$5 seed=$6
    local args=(--games "$games" --seats "$seats" --strong "$strong" --seed "$seed")
    [ "$random" = - ] || args+=(--random "$random")
    "$tool" "${args[@]}" >"$work/$name.out"
    # The Strong seat's outright wins.
    sed -n "s/^seat $strong (strong): .*wins \([0-9]*\), ties .*/\1/p" "$work/$name.out" \
        >"$work/$name.wins"
}

started=$(date +%s)
running=0
for batch in "${batches[@]}"; do
    # shellcheck disable=SC2086
    run_batch $batch &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

wins() {
    local total=0 name
    for name in "$@"; do
        total=$((total + $(cat "$work/$name.wins")))
    done
    echo "$total"
}

status=0
report() {
    local what=$1 won=$2 games=$3 goal=$4
    local verdict=met
    if [ $((won * 100)) -lt $((goal * games)) ]; then
        verdict=MISSED
        status=1
    fi
    printf '%-44s %3d of %3d won (%3d%%), goal %d%%: %s\n' "$what" "$won" "$games" \
        $((won * 100 / games)) "$goal" "$verdict"
}
report "two seats, Strong against Standard" "$(wins two-blue two-red)" 200 99
report "four seats, one Strong against three Standard" "$(wins four-0 four-1 four-2 four-3)" 100 60
report "two seats, Strong against a random mover" "$(wins random-blue random-red)" 200 100
echo "measured in $(($(date +%s) - started)) s"
exit "$status"
