#!/usr/bin/env bash
# Peak memory of the game in a window: the built-in player plays a ten-pin game on screen
# (Mesa's software GL, two rasteriser threads, the real mixer) for a minute of game time by
# default, or the arguments given. Fails above ZK_PEAK_MB megabytes (default 200).
# Needs xvfb-run when there is no display. ZK_BIN picks another build (default ./build/zirkalo).
#   bench/window-memory.sh
#   bench/window-memory.sh --size 1080x1920 --autoplay vscpu --watch --seconds 120
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ZK_BIN:-./build/zirkalo}
[ -x "$bin" ] || { echo "build the game first (cmake --build build)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--autoplay tenpin --watch --seconds 60)
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x2048x24")
# A game cut short by --seconds is the usual run here, not a failure.
LP_NUM_THREADS=${LP_NUM_THREADS:-2} "${display[@]}" /usr/bin/time -f '%M' -o "$data/mem" \
  "$bin" "${args[@]}" --data-dir "$data" >"$data/log" 2>&1 ||
  grep -q -- "--seconds ran out before every game was played" "$data/log" || { tail -5 "$data/log"; exit 1; }
peak=$(( $(tail -1 "$data/mem") / 1024 ))
echo "peak memory in the window: ${peak} MB (${args[*]})"
budget=${ZK_PEAK_MB:-200}
[ "$peak" -lt "$budget" ] || { echo "peak memory ${peak} MB is over the ${budget} MB budget"; exit 1; }
