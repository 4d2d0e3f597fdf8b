#!/usr/bin/env bash
# The station through its first-run intro, as the real program plays it: every animation
# controller loads with its state behaviours, so no unknown behaviour (or any other error)
# is logged while the avatar, the old hand and the customers animate.
set -u
program="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat > "$data/intro.script" <<'SCRIPT'
set pref FreeMode 1
scene GamePlay
until active Story/Intro == false timeout 20
expect field @PlayerAnimationAndPositionHandler.currentAnimationTypeIndex == 2
SCRIPT
out=$(SDL_AUDIODRIVER=dummy "$program" --headless --fresh --data-dir "$data" --scene GamePlay \
      --script "$data/intro.script" 2>&1)
rc=$?
fail=0
[ "$rc" -eq 0 ] || { echo "$out" | tail -5; echo "the intro script failed ($rc)"; fail=1; }
if grep -qi "behaviour" <<<"$out"; then
  grep -i "behaviour" <<<"$out" | head -5
  echo "an animator logged a behaviour problem"
  fail=1
fi
if grep -q "^\[error\]" <<<"$out"; then
  grep "^\[error\]" <<<"$out" | head -5
  echo "errors were logged during the intro"
  fail=1
fi
exit $fail
