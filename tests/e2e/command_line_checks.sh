#!/usr/bin/env bash
# Options that cannot work together or values out of range are refused with a sentence.
set -u
program="$1"
fail=0
check() {  # expected text, then the options
  want="$1"; shift
  out=$(SDL_AUDIODRIVER=dummy "$program" "$@" 2>&1); rc=$?
  echo "$* -> $out"
  [ "$rc" -ne 0 ] || { echo "accepted: $*"; fail=1; }
  grep -qF -- "$want" <<<"$out" || { echo "missing: $want"; fail=1; }
  [ "$(wc -L <<<"$out")" -lt 160 ] || { echo "a line too long to read: $*"; fail=1; }
}
check "--screenshot: needs a window" --headless --screenshot /tmp/never.png
check "--frames: \"-1\" is not a whole number from 0 to 2147483647" --headless --frames -1
check "--frames: \"1e20\" is not a whole number" --headless --frames 1e20
check "--seed: 99999999999999 is out of range: it must be a whole number from 0 to 4294967295" --headless --seed 99999999999999
exit $fail
