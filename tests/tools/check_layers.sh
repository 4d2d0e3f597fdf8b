#!/bin/sh
# The layer checker passes the game's own sources, and on a tree of misplaced includes fails
# naming each of them in one run.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
checker="$here/../../tools/check-layers"
status=0
if ! "$checker" >/dev/null; then
    echo "the game's own sources do not pass:"
    "$checker"
    status=1
fi
if out=$("$checker" --root "$here/../fixtures/broken-layers"); then
    echo "misplaced includes passed"
    status=1
fi
for expected in \
    'cmake/layers.txt:3: core uses render, which is not declared above it' \
    'engine/ghost/Ghost.cpp: engine/ghost is not declared in cmake/layers.txt' \
    'engine/platform/Upward.cpp:2: includes engine/core/Object.h: engine/platform does not use engine/core' \
    'engine/render/Mesh.cpp:2: includes engine/nav/NavMesh.h: engine/nav is not a declared module' \
    'engine/render/Mesh.cpp:3: includes kits/paint/Paintable.h: engine may not depend on kits' \
    'kits/paint/Paintable.cpp:2: includes game/fuel/ChangeDot.h: kits may not depend on game' \
    'game/fuel/ChangeDot.cpp:2: includes app/ScriptRunner.h: game may not depend on app' \
    'game/fuel/ChangeDot.cpp:3: includes btBulletDynamicsCommon.h: only engine/physics may' \
    '8 files checked, 8 problems'; do
    if ! printf '%s\n' "$out" | grep -qF "$expected"; then
        echo "missing from the report: $expected"
        status=1
    fi
done
# What a layer may include must stay accepted: nothing but the eight lines above is reported.
if [ "$(printf '%s\n' "$out" | wc -l)" -ne 9 ]; then
    echo "unexpected lines in the report:"
    printf '%s\n' "$out"
    status=1
fi
exit $status
