#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. JOBS sets the parallel jobs of the build
# and of the tests (default: every core). Under CI (CI=true) a compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"
bash tools/setup.sh
werror=OFF
if [ "${CI:-}" = true ]; then werror=ON; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZK_WERROR="$werror" >/dev/null
cmake --build build -j"$JOBS"
cd build
ctest --output-on-failure -j"$JOBS" --timeout 900
