#!/usr/bin/env bash
# Runs tarnivel-selfplay as a user would: a thousand four-seat games whose log must replay
# through the rules, the same seed giving the same log byte for byte, and bad arguments
# refused with one line and status 2.
# Usage: selfplay_tool_test.sh TOOL SCRATCH-DIR
set -u
tool=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" --games 1000 --seats 0,1,2,3 --seed 7 --log "$work/a.jsonl" >"$work/summary" ||
    fail "the games did not complete"
grep -q '^games 1000$' "$work/summary" || fail "summary: $(cat "$work/summary")"
[ "$(grep -c '"event":"end"' "$work/a.jsonl")" -eq 1000 ] || fail "not 1000 games in the log"
"$tool" --verify "$work/a.jsonl" || fail "the log does not replay"

"$tool" --games 20 --seats 1,3 --random 3 --seed 9 --log "$work/b.jsonl" >/dev/null
"$tool" --games 20 --seats 1,3 --random 3 --seed 9 --log - 2>/dev/null >"$work/c.jsonl"
cmp -s "$work/b.jsonl" "$work/c.jsonl" || fail "the same seed gave different logs"
head -n 1 "$work/b.jsonl" | grep -q '^{"event":"start","version":1,"game":0,"seats":\[1,3\],"first":[13],"names":\["","computer","","computer"\],"computer":\[1,3\],"random":\[3\],"seed":9}$' ||
    fail "start line: $(head -n 1 "$work/b.jsonl")"
"$tool" --verify "$work/b.jsonl" >/dev/null || fail "the random-seat log does not replay"

# Strong seats: marked in the start line, the same seed giving the same log, and the log replays.
"$tool" --games 1 --seats 0,2 --strong 2 --seed 4 --log "$work/s.jsonl" >"$work/s.summary"
"$tool" --games 1 --seats 0,2 --strong 2 --seed 4 --log - 2>/dev/null >"$work/t.jsonl"
cmp -s "$work/s.jsonl" "$work/t.jsonl" || fail "the same seed gave different Strong logs"
head -n 1 "$work/s.jsonl" | grep -q '^{"event":"start","version":1,"game":0,"seats":\[0,2\],"first":[02],"names":\["computer","","computer",""\],"computer":\[0,2\],"strong":\[2\],"seed":4}$' ||
    fail "Strong start line: $(head -n 1 "$work/s.jsonl")"
grep -q '^seat 2 (strong): ' "$work/s.summary" && grep -q '^seat 0 (standard): ' "$work/s.summary" ||
    fail "Strong summary: $(cat "$work/s.summary")"
"$tool" --verify "$work/s.jsonl" >/dev/null || fail "the Strong log does not replay"
grep -q '"strong"' "$work/a.jsonl" && fail "a log without Strong seats names them"

# Expert seats likewise, beside a Strong one.
"$tool" --games 1 --seats 0,1,2 --strong 1 --expert 0 --seed 6 --log "$work/e.jsonl" >"$work/e.summary"
"$tool" --games 1 --seats 0,1,2 --strong 1 --expert 0 --seed 6 --log - 2>/dev/null >"$work/f.jsonl"
cmp -s "$work/e.jsonl" "$work/f.jsonl" || fail "the same seed gave different Expert logs"
head -n 1 "$work/e.jsonl" | grep -q '^{"event":"start","version":1,"game":0,"seats":\[0,1,2\],"first":[012],"names":\["computer","computer","computer",""\],"computer":\[0,1,2\],"strong":\[1\],"expert":\[0\],"seed":6}$' ||
    fail "Expert start line: $(head -n 1 "$work/e.jsonl")"
grep -q '^seat 0 (expert): ' "$work/e.summary" && grep -q '^seat 1 (strong): ' "$work/e.summary" &&
    grep -q '^seat 2 (standard): ' "$work/e.summary" || fail "Expert summary: $(cat "$work/e.summary")"
"$tool" --verify "$work/e.jsonl" >/dev/null || fail "the Expert log does not replay"
grep -q '"expert"' "$work/s.jsonl" && fail "a log without Expert seats names them"

# Logs written before records had a version (no version, names, computer seats or seed) still
# replay, and so does a game cut off after a whole line, as a saved unfinished game is.
sed -E 's/"version":1,//; s/,"names":\[[^]]*\]//; s/,"computer":\[[^]]*\]//; s/,"seed":[0-9]+//' \
    "$work/b.jsonl" >"$work/old.jsonl"
head -n 1 "$work/old.jsonl" | grep -q '^{"event":"start","game":0,"seats":\[1,3\],"first":[13],"random":\[3\]}$' ||
    fail "old start line: $(head -n 1 "$work/old.jsonl")"
"$tool" --verify "$work/old.jsonl" >/dev/null || fail "a log without a version does not replay"
head -n 5 "$work/b.jsonl" >"$work/unfinished.jsonl"
"$tool" --verify "$work/unfinished.jsonl" | grep -q 'the last game goes on' ||
    fail "an unfinished game does not replay"
head -c -20 "$work/unfinished.jsonl" >"$work/cut.jsonl"
"$tool" --verify "$work/cut.jsonl" 2>"$work/err" && fail "a log cut mid-line passed"
grep -q 'line 5: cut short' "$work/err" || fail "cut log: $(cat "$work/err")"

# A log whose board was tampered with must be refused.
sed '2s/"\."/"#"/' "$work/a.jsonl" >"$work/bad.jsonl"
"$tool" --verify "$work/bad.jsonl" 2>/dev/null && fail "a tampered log passed"

# A logged score must be the evaluator's: a changed one is refused. A move without one, as the
# window writes the moves it plays on from a log, is read.
sed -E '2s/"score":[-0-9.e]+/"score":12345.5/' "$work/a.jsonl" >"$work/score.jsonl"
cmp -s "$work/a.jsonl" "$work/score.jsonl" && fail "no score to change in the log"
"$tool" --verify "$work/score.jsonl" 2>"$work/err" && fail "a log with an untrue score passed"
grep -q 'line 2: score .* expected' "$work/err" || fail "untrue score: $(cat "$work/err")"
sed -E '2s/,"score":[-0-9.e]+//' "$work/a.jsonl" >"$work/noscore.jsonl"
"$tool" --verify "$work/noscore.jsonl" >/dev/null 2>"$work/err" ||
    fail "a log with a move without its score was refused: $(cat "$work/err")"

# "--verify -" reads the log from standard input: from a file, and from a pipe while the games
# are still being played.
"$tool" --verify - <"$work/a.jsonl" >"$work/verified" || fail "the log on standard input does not replay"
cmp -s "$work/verified" <("$tool" --verify "$work/a.jsonl") ||
    fail "the log on standard input replays differently"
"$tool" --games 50 --seats 0,1,2 --seed 3 --log - 2>/dev/null | "$tool" --verify - >/dev/null ||
    fail "a piped log does not replay"
"$tool" --verify - <"$work/bad.jsonl" 2>/dev/null && fail "a tampered log on standard input passed"

for args in "--games 0" "--games x" "--seats 1" "--seats 0,0" "--seats 0,4" "--seats 0,-0" "--seats +1,2" \
    "--random 3" "--strong 3" "--strong 0 --random 0" "--strong 0,0" "--seed -1" \
    "--expert 3" "--expert 0 --random 0" "--expert 2 --strong 2" "--expert 0,0" \
    "--nonsense" "extra"; do
    # shellcheck disable=SC2086
    "$tool" $args >/dev/null 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || fail "'$args' gave status $status"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' gave: $(cat "$work/err")"
done
rm -rf "$work"
echo "selfplay tool: all checks passed"
