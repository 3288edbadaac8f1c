#!/usr/bin/env bash
# Installs what the game needs, builds it, generates the sample data and starts the game
# in the generated game directory (it reads data/ and setup.cfg from its working directory),
# full screen; options are handed on to the game (--window: an 800 x 600 window).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build/game
exec ../ostra "$@"
