#!/usr/bin/env bash
# Start-up times on one core (ZK_CORE, default 9), against the bare start of the same binary
# (--version: the loader and its libraries) measured in the same run:
#   headless   wall time of a 0.1 s headless run, start to exit
#   window     the game's own "first frame shown" time, first with an empty texture cache
#              and then again with what that start stored
#   menu       wall time of a screenshot of the main menu at 14 s of game time (fixed frames,
#              only that one drawn: the start-up's work and every texture the menu shows),
#              with an empty cache (every texture painted) and then with the stored ones
# Best of ZK_RUNS runs each (default 5). Needs xvfb-run when there is no display.
# ZK_BIN picks another build (default ./build/zirkalo).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ZK_BIN:-./build/zirkalo}
[ -x "$bin" ] || { echo "build the game first (cmake --build build)"; exit 1; }
core=${ZK_CORE:-9}
runs=${ZK_RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ] && [ "${1:-}" != "--in-xvfb" ]; then
  exec xvfb-run -a -s "-screen 0 1280x2048x24" "$0" --in-xvfb
fi

wall() {  # seconds of one run of the command
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
best() { sort -g | head -1; }

bare=$(for _ in $(seq "$runs"); do wall taskset -c "$core" "$bin" --version; done | best)
headless=$(for _ in $(seq "$runs"); do
  wall taskset -c "$core" "$bin" --headless --seconds 0.1 --data-dir "$work/data"; done | best)
first_frame() {
  LP_NUM_THREADS=2 ZIRKALO_CACHE_DIR="$work/cache" taskset -c "$core" "$bin" --seconds 0.3 --size 540x960 \
    --data-dir "$work/data" 2>&1 | sed -n 's/^first frame shown \([0-9.]*\) s after start$/\1/p'
}
cold=$(for _ in $(seq "$runs"); do rm -rf "$work/cache"; first_frame; done | best)
warm=$(for _ in $(seq "$runs"); do first_frame; done | best)
[ -n "$cold" ] && [ -n "$warm" ] || { echo "the window showed no frame"; exit 1; }
menu() {
  wall env LP_NUM_THREADS=2 ZIRKALO_CACHE_DIR="$work/cache" taskset -c "$core" "$bin" --screenshot "$work/menu.png" \
    --at 14 --no-ads --size 540x960 --data-dir "$work/data"
}
menu_cold=$(for _ in $(seq "$runs"); do rm -rf "$work/cache"; menu; done | best)
menu_warm=$(for _ in $(seq "$runs"); do menu; done | best)
ratio() { printf '%.1f' "$(echo "$1 / $bare" | bc -l)"; }
printf 'bare start (--version)        %.3f s\n' "$bare"
printf 'headless start to exit        %.3f s  (%sx the bare start)\n' "$headless" "$(ratio "$headless")"
printf 'window first frame, no cache  %.3f s  (%sx the bare start)\n' "$cold" "$(ratio "$cold")"
printf 'window first frame, cached    %.3f s  (%sx the bare start)\n' "$warm" "$(ratio "$warm")"
printf 'menu at 14 s, painting        %.3f s  (%sx the bare start)\n' "$menu_cold" "$(ratio "$menu_cold")"
printf 'menu at 14 s, cached          %.3f s  (%sx the bare start)\n' "$menu_warm" "$(ratio "$menu_warm")"
