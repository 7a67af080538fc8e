#!/usr/bin/env bash
# Lays out every scene file under assets/scenes/ for people to edit: short arrays and objects on
# one line, longer ones a member a line, every value written as it was. Run it after editing or
# merging scene files; a second run changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target zirkalo-scene-format -j"${JOBS:-$(nproc)}" >/dev/null
find assets/scenes -name '*.json' -print0 | sort -z | xargs -0 ./build/tools/scene-format/zirkalo-scene-format
