#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. JOBS sets the parallel jobs of the build
# and of the tests (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$JOBS"
cd build
ctest --output-on-failure -j"$JOBS" --timeout 900
