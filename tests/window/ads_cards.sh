#!/bin/sh
# The house ads in a real window under Xvfb: the result screen's banner at the top, and the
# main menu's rewarded video card over the whole window with its progress bar and, after a
# second, its skip button.
#   $1 the roadside program   $2 a work directory
set -eu
program="$1"
work="$2/ads_cards"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work"
mkdir -p "$work"
run() {
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "-screen 0 1280x720x24" \
        "$program" --data-dir "$work/data-$1" --fresh --ad-settings "$here/../e2e/house-ads.json" \
        --scene "$1" --script "$work/$1.script"
}
printf 'wait 1\nscreenshot %s\n' "$work/banner.png" > "$work/GameComplete.script"
run GameComplete
printf 'click ClaimBtn\nwait 1.2\nclick WatchVideoBtn\nwait 1.5\nscreenshot %s\n' "$work/video.png" > "$work/MainMenu.script"
run MainMenu
python3 "$here/ads_probe.py" "$work/banner.png" "$work/video.png"
