#!/usr/bin/env bash
# Sets up, builds and launches the game. With no display it plays a headless demo game and
# prints its scorecard. JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$JOBS" --target zirkalo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/zirkalo "$@"
else
  echo "No display found: the built-in player plays a headless demo game."
  exec ./build/zirkalo --headless --autoplay tenpin --games 1 --report build/demo-report.json "$@"
fi
