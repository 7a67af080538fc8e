#!/usr/bin/env bash
# Times a headless run of the game on one core: start-up and a minute of menus by default
# (or the arguments given), and prints game seconds per wall second and the peak memory.
# A headless game must stay under 80 MB at its peak (it keeps only the sound clips' lengths,
# never their samples); the script fails above ZK_PEAK_MB megabytes (default 80).
# ZK_BIN picks another build of the game (default ./build/zirkalo), ZK_CORE the core it runs on
# (default 0). An autoplay run without --seconds counts the game seconds of the games its report
# lists (the menus between games are not counted, their wall time is).
#   bench/headless-speed.sh
#   ZK_BIN=./build-sound/zirkalo bench/headless-speed.sh --headless --seconds 600
#   ZK_CORE=12 bench/headless-speed.sh --headless --autoplay tenpin --games 4 --seed 1
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ZK_BIN:-./build/zirkalo}
[ -x "$bin" ] || { echo "build the game first (cmake --build build)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--headless --seconds 60)
if [[ " ${args[*]} " == *" --autoplay "* && " ${args[*]} " != *" --seconds "* ]]; then
  args+=(--report "$data/report.json")
fi
start=$(date +%s.%N)
/usr/bin/time -f '%M' -o "$data/mem" taskset -c "${ZK_CORE:-0}" "$bin" "${args[@]}" --data-dir "$data" >/dev/null
end=$(date +%s.%N)
wall=$(echo "$end - $start" | bc -l)
game=60
for ((i = 0; i < ${#args[@]}; i++)); do [ "${args[$i]}" = "--seconds" ] && game=${args[$((i + 1))]}; done
if [ -f "$data/report.json" ]; then
  game=$(grep -o '"game_seconds": *[0-9.]*' "$data/report.json" | awk -F: '{s += $2} END {printf "%.1f", s}')
fi
printf 'game seconds: %s  wall seconds: %.3f  ratio: %.1fx  peak memory: %.1f MB\n' \
  "$game" "$wall" "$(echo "$game / $wall" | bc -l)" "$(echo "$(tail -1 "$data/mem") / 1024" | bc -l)"
peak=$(( $(tail -1 "$data/mem") / 1024 ))
budget=${ZK_PEAK_MB:-80}
[ "$peak" -lt "$budget" ] || { echo "peak memory ${peak} MB is over the ${budget} MB budget"; exit 1; }
