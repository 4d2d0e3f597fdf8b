#!/usr/bin/env bash
# A store file that cannot be written (a read-only bind mount, which stops root as well as
# anyone) is told on screen and in the log at start; the game plays on and keeps nothing.
set -u
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
fixture="$here/../fixtures/scenes/ScriptFixture.json"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$data" --scene "$fixture" --script "$1" 2>&1; }

printf 'set pref TotalCoins 7\n' > "$data/seed.script"
run "$data/seed.script" >/dev/null || { echo "could not make the store"; exit 1; }
cat > "$data/ro.script" <<'SCRIPT'
frames 1
expect active SaveNoticePanel == true
expect pref TotalCoins == 7
set pref TotalCoins 9
expect pref TotalCoins == 9
click SaveNoticeOkBtn
expect active SaveNoticePanel == false
SCRIPT
out=$(unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" && shift && "$@"' sh \
      "$data/store.sqlite" env SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$data" \
      --scene "$fixture" --script "$data/ro.script" 2>&1)
rc=$?
echo "$out"
fail=0
[ "$rc" -eq 0 ] || { echo "expected exit status 0, got $rc"; fail=1; }
grep -q "cannot be written (read-only)" <<<"$out" || { echo "missing: the log line"; fail=1; }
grep -qF "4 passed, 0 failed" <<<"$out" || { echo "missing: 4 passed"; fail=1; }
# Nothing was pretended: the file still holds the value from before.
printf 'expect pref TotalCoins == 7\n' > "$data/check.script"
run "$data/check.script" | grep -qF "1 passed, 0 failed" || { echo "the file changed"; fail=1; }
exit $fail
