#!/bin/sh
# Fullscreen on a 1920x1080 screen with no window manager (Xvfb): the main menu in its
# 1280x720 window, then switched to fullscreen from the settings screen, then back. Each
# picture must show the same layout over the whole of the window's drawable size, the 3D view
# and the interface alike, never the old size's picture in a corner.
#   $1 the roadside program   $2 a work directory
set -eu
program="$1"
work="$2/fullscreen"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work"
mkdir -p "$work"
cat > "$work/toggle.script" <<SCRIPT
set pref WelcomeBonusClaimed 1
scene MainMenu
frames 30
screenshot $work/windowed.png
click SettingsBtn
click DisplayTab
click fullscreen/Value
expect text fullscreen/Value/Label == "On"
click CloseBtn
frames 30
screenshot $work/fullscreen.png
click SettingsBtn
click DisplayTab
click fullscreen/Value
expect text fullscreen/Value/Label == "Off"
click CloseBtn
frames 30
screenshot $work/back.png
SCRIPT
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$program" --data-dir "$work/data" --fresh --scene MainMenu --script "$work/toggle.script"
python3 "$here/fullscreen_probe.py" "$work/windowed.png" "$work/fullscreen.png" "$work/back.png"
