#!/usr/bin/env bash
# A failing expectation, an unknown command and a hidden button each fail, name their line,
# and the run exits 1 with the closing count.
set -u
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/bad.script" <<'SCRIPT'
expect active Panel == true
jump ShowBtn
click HideBtn
expect pref Coins == 0
SCRIPT
out=$(SDL_AUDIODRIVER=dummy "$program" --headless --fresh --data-dir "$data" \
      --scene "$here/../fixtures/scenes/ScriptFixture.json" --script "$data/bad.script" 2>/dev/null)
rc=$?
echo "$out"
fail=0
[ "$rc" -eq 1 ] || { echo "expected exit status 1, got $rc"; fail=1; }
for want in "FAIL line 1:" "FAIL line 2:" "FAIL line 3:" "1 passed, 3 failed"; do
  grep -qF "$want" <<<"$out" || { echo "missing: $want"; fail=1; }
done
exit $fail
