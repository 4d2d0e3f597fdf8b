#!/bin/sh
# The layout checker passes the game's own sources, and on a tree holding one untidy file
# names that file alone and fails.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
checker="$here/../../tools/check-format"
status=0
if ! "$checker" >/dev/null; then
    echo "the game's own sources are not in the committed layout:"
    "$checker" | grep -v '^check-format:'
    status=1
fi
if out=$("$checker" --root "$here/../fixtures/misformatted"); then
    echo "an untidy file passed"
    status=1
fi
printf '%s\n' "$out" | grep -q '^Untidy.cpp: ' || { echo "Untidy.cpp not named"; status=1; }
printf '%s\n' "$out" | grep -q '^Tidy.cpp: ' && { echo "Tidy.cpp named though tidy"; status=1; }
printf '%s\n' "$out" | grep -qF 'check-format: 2 files checked, 1 to reformat' || { echo "wrong summary: $out"; status=1; }
exit $status
