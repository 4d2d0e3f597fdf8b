#!/usr/bin/env bash
# A disk that fills during play: the first failed write is shown to the player, the game
# plays on, and the write goes through once there is room again. The disk is a small tmpfs
# in a private mount namespace.
set -u
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
fixture="$here/../fixtures/scenes/ScriptFixture.json"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  echo "frames 1"
  echo "expect active SaveNoticePanel == false"
  # Each commit grows the journal by a page; the room left runs out within these.
  for i in $(seq 1 40); do echo "set pref TotalCoins $((1000 + i))"; echo "set pref TotalGas $i"; done
  echo "frames 1"
  echo "expect active SaveNoticePanel == true"
  echo "expect pref TotalCoins == 1040"
  echo "print pref DiskIsFull"
  echo "until text SaveNoticeMessage == \"Saving works again: your progress is safe.\" timeout 3000"
  echo "click SaveNoticeOkBtn"
  echo "expect active SaveNoticePanel == false"
} > "$work/full.script"
printf 'expect pref TotalCoins == 1040\nexpect pref TotalGas == 40\n' > "$work/check.script"
cat > "$work/inside.sh" <<'INSIDE'
set -u
program="$1"; fixture="$2"; work="$3"; data="$work/disk"
mkdir -p "$data"
mount -t tmpfs -o size=256k tmpfs "$data" || exit 2
run() { SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$data" --scene "$fixture" --script "$1"; }
printf 'set pref Started 1\n' > "$work/seed.script"
run "$work/seed.script" >/dev/null 2>&1 || exit 3
# Fill every free byte but a little: room to open the store (its shared-memory index) and
# for a few commits, not for all the writes to come.
dd if=/dev/zero of="$data/filler" bs=4096 2>/dev/null
truncate -s -65536 "$data/filler"
# Make room again once the player has been told.
run "$work/full.script" 2>&1 | while IFS= read -r line; do
  echo "$line"
  case "$line" in "pref DiskIsFull"*) rm -f "$data/filler" ;; esac
done
run "$work/check.script" 2>&1
INSIDE
out=$(unshare -m bash "$work/inside.sh" "$program" "$fixture" "$work")
echo "$out"
fail=0
grep -q "could not save" <<<"$out" || { echo "missing: the failed write in the log"; fail=1; }
grep -qF "5 passed, 0 failed" <<<"$out" || { echo "missing: 5 passed during play"; fail=1; }
grep -qF "2 passed, 0 failed" <<<"$out" || { echo "missing: the values on disk afterwards"; fail=1; }
exit $fail
