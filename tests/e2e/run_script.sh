#!/usr/bin/env bash
# Runs one end-to-end script through the real program, headless, in a fresh data directory.
# A script's first lines may hold extra program options: "#! --scene GamePlay".
set -euo pipefail
program="$1"
script="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
extra=$(sed -n 's/^#! *//p' "$script" | tr '\n' ' ')
# Paths in those options are relative to the repository's root.
cd "$(dirname "$0")/../.."
# shellcheck disable=SC2086
SDL_AUDIODRIVER=dummy "$program" --headless --fresh --data-dir "$data" $extra --script "$script"
