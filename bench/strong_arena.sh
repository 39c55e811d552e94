#!/usr/bin/env bash
# Plays a match in tarnivel_strong_arena spread over processes and prints the hero's outright
# wins with a 95% Wilson interval, its ties, and its processor time a move against the
# opponent's, and the worst move's of each side.
#
#   bench/strong_arena.sh HERO OPPONENT SEATS GAMES [JOBS] [ARENA]
# e.g. bench/strong_arena.sh strong today 2 200 6
set -euo pipefail
hero=$1 opponent=$2 seats=$3 games=$4
jobs=${5:-6}
arena=${6:-build/default/bench/tarnivel_strong_arena}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Part j plays games j*chunk.. so that any number of jobs plays the same games.
chunk=$(((games + jobs - 1) / jobs))
for ((j = 0; j < jobs; ++j)); do
    start=$((j * chunk))
    count=$((games - start < chunk ? games - start : chunk))
    [ "$count" -gt 0 ] || continue
    "$arena" "$hero" "$opponent" "$seats" "$count" "$start" >"$work/part$j" &
done
wait
cat "$work"/part* | awk -v hero="$hero" -v opponent="$opponent" -v seats="$seats" '
    { games += $2; wins += $4; ties += $6; hs += $8; hm += $10; os += $12; om += $14
      if ($16 > hw) hw = $16; if ($18 > ow) ow = $18 }
    END {
        p = wins / games; z = 1.96; d = 1 + z * z / games
        centre = (p + z * z / (2 * games)) / d
        half = z * sqrt(p * (1 - p) / games + z * z / (4 * games * games)) / d
        printf "%s vs %s, %d seats: %d of %d won outright (%.1f%% [%.1f, %.1f]), %d tied; " \
               "processor time a move %.4f s vs %.4f s (%.2f x), worst %.3f s vs %.3f s\n", hero,
               opponent, seats, wins, games, 100 * p, 100 * (centre - half), 100 * (centre + half),
               ties, hs / hm, os / om, (hs / hm) / (os / om), hw, ow
    }'
