#!/usr/bin/env bash
# Every --fresh start keeps the store it replaces under a name of its own, journal folded in:
# three fresh starts leave the two earlier stores whole beside the third.
set -u
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
fixture="$here/../fixtures/scenes/ScriptFixture.json"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$1" $2 --scene "$fixture" --script "$3" 2>&1; }
fail=0
for n in 1 2 3; do
  printf 'expect pref Run == 0\nset pref Run %s\n' "$n" > "$data/run$n.script"
  run "$data" --fresh "$data/run$n.script" | grep -qF "1 passed, 0 failed" || { echo "run $n did not start empty"; fail=1; }
done
ls "$data"
for n in 1 2; do
  name=store.sqlite.before-fresh; [ "$n" -eq 1 ] || name="store.sqlite.before-fresh-$n"
  [ -f "$data/$name" ] || { echo "missing: $name"; fail=1; continue; }
  [ ! -e "$data/$name-wal" ] || { echo "a journal was left beside $name"; fail=1; }
  copy=$(mktemp -d "$data/copy.XXXX")
  cp "$data/$name" "$copy/store.sqlite"
  printf 'expect pref Run == %s\n' "$n" > "$copy/check.script"
  run "$copy" "" "$copy/check.script" | grep -qF "1 passed, 0 failed" || { echo "$name does not hold run $n"; fail=1; }
done
exit $fail
