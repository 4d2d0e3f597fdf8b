#!/usr/bin/env bash
# The script runner refuses numbers it cannot honour (huge, infinite, not a number) naming the
# line, counts a refused scene as a failure, takes '#' as a comment only at a line's start or
# after white space (so the /#index step works), and refuses an empty path step.
set -u
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '{"objects": [{"name": 5}]}' > "$data/Refused.json"
cat > "$data/rules.script" <<SCRIPT
# a comment line
expect active Canvas/#0 == true   # a comment after white space
expect text Canvas/#0 == "<color=white>Roadside</color> test bench"
wait 1e400
wait inf
frames 1e300
frames nan
until active Canvas == true timeout 1e999
set pref Coins 1e10
set pref Coins -inf
expect active Canvas/ == true
expect active Canvas//Title == true
expect active Canvas/#x == true
scene $data/Refused.json
expect scene == "ScriptFixture"
SCRIPT
out=$(SDL_AUDIODRIVER=dummy "$program" --headless --fresh --data-dir "$data" \
      --scene "$here/../fixtures/scenes/ScriptFixture.json" --script "$data/rules.script" 2>/dev/null)
rc=$?
echo "$out"
fail=0
[ "$rc" -eq 1 ] || { echo "expected exit status 1, got $rc"; fail=1; }
for line in 4 5 6 7 8 9 10 11 12 13 14; do
  grep -q "^FAIL line $line: " <<<"$out" || { echo "missing: FAIL line $line"; fail=1; }
done
for line in 2 3 15; do
  ! grep -q "^FAIL line $line: " <<<"$out" || { echo "line $line should pass"; fail=1; }
done
grep -qF "name: expected a text, got 5" <<<"$out" ||
  { echo "the refused scene's reason is not shown"; fail=1; }
grep -qF "3 passed, 11 failed" <<<"$out" || { echo "missing: 3 passed, 11 failed"; fail=1; }

# A run whose first scene is refused still ends with the count line.
out=$(SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$data" --scene "$data/Refused.json" \
      --script "$data/rules.script" 2>/dev/null)
echo "$out"
grep -qF "0 passed, 1 failed" <<<"$out" || { echo "missing: the count line of a run that could not start"; fail=1; }
exit $fail
