#!/usr/bin/env bash
# One copy of the game per data directory: a second one says that the game is already
# running there and leaves without touching the store; once the first has gone, it starts.
set -u
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
fixture="$here/../fixtures/scenes/ScriptFixture.json"
data=$(mktemp -d)
trap 'kill "$first" 2>/dev/null; cat "$data/first.log"; rm -rf "$data"' EXIT
run() { SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$data" --scene "$fixture" --script "$1" 2>&1; }
printf 'set pref TotalCoins 10\nwait 100000\n' > "$data/long.script"
printf 'set pref TotalCoins 99\n' > "$data/second.script"
printf 'expect pref TotalCoins != 99\n' > "$data/check.script"
SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$data" --scene "$fixture" --script "$data/long.script" \
  >"$data/first.log" 2>&1 &
first=$!
# The first copy has taken the directory once its store's journal exists (it locks before it
# opens the store). Probing with flock here could itself make the first copy step back.
for _ in $(seq 1 400); do [ -e "$data/store.sqlite-wal" ] && break; sleep 0.05; done
fail=0
out=$(run "$data/second.script"); rc=$?
echo "$out"
[ "$rc" -ne 0 ] || { echo "the second copy ran"; fail=1; }
grep -qF "the game is already running with the data directory $data" <<<"$out" || { echo "missing: the message"; fail=1; }
kill "$first"; wait "$first" 2>/dev/null
out=$(run "$data/check.script"); echo "$out"
grep -qF "1 passed, 0 failed" <<<"$out" || { echo "the second copy wrote, or the lock stayed"; fail=1; }
exit $fail
