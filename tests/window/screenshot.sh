#!/bin/sh
# The render demo in a real window under Xvfb: after 120 frames its screenshot must show the
# sky, the ground, the coloured primitives, the 60 percent fuel bar and the caption.
#   $1 the roadside program   $2 a work directory
set -eu
program="$1"
work="$2/screenshot"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work"
mkdir -p "$work"
# Leaks reported at exit come from the X and GL driver libraries, not from the game; the
# unit tests check our own code for leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$program" --data-dir "$work/data" --scene "$here/../fixtures/scenes/RenderDemo.json" --frames 120 --screenshot "$work/shot.png"
test -s "$work/shot.png" || { echo "no screenshot written"; exit 1; }
python3 "$here/png_probe.py" "$work/shot.png"
