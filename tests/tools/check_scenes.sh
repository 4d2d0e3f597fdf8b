#!/bin/sh
# The scene checker passes the game's own scenes and prefabs, and on a folder of broken files
# fails naming every error of every file in one run.
#   $1 the check_scenes program
set -u
checker="$1"
here="$(cd "$(dirname "$0")" && pwd)"
status=0
if ! "$checker" --assets "$here/../../assets" >/dev/null; then
    echo "the game's own scenes do not pass:"
    "$checker" --assets "$here/../../assets"
    status=1
fi
if out=$("$checker" --assets "$here/../fixtures/broken-assets"); then
    echo "broken files passed"
    status=1
fi
for expected in \
    'scenes/Forecourt.json: Pump: unknown layer "NoSuchLayer"' \
    'scenes/Forecourt.json: Pump: unknown component type NoSuchComponent' \
    'scenes/Forecourt.json: Sign: Button.onClick[0]: unknown operation Click of Button' \
    'scenes/Truncated.json' \
    'prefabs/Loop.json: prefab cycle: prefabs/Loop.json -> prefabs/Loop.json' \
    'prefabs/Missing.json' \
    'prefabs/Crate.json: Crate: unknown key "colour"' \
    '5 files checked, 4 with errors'; do
    if ! printf '%s\n' "$out" | grep -qF "$expected"; then
        echo "missing from the report: $expected"
        status=1
    fi
done
[ $status -eq 0 ] || printf '%s\n' "--- report:" "$out"
exit $status
