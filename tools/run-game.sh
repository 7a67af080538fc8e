#!/usr/bin/env bash
# Sets up, builds and launches the game. With no display it plays a headless demo game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target zirkalo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/zirkalo "$@"
else
  echo "No display found: running the game headless for a minute."
  exec ./build/zirkalo --headless --seconds 60 "$@"
fi
