#!/usr/bin/env bash
# Times a headless run of the game on one core: start-up and a minute of menus by default
# (or the arguments given), and prints game seconds per wall second and the peak memory.
# A headless game must stay under 80 MB at its peak (it keeps only the sound clips' lengths,
# never their samples); the script fails above ZK_PEAK_MB megabytes (default 80).
# ZK_BIN picks another build of the game (default ./build/zirkalo).
#   bench/headless-speed.sh
#   ZK_BIN=./build-sound/zirkalo bench/headless-speed.sh --headless --seconds 600
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${ZK_BIN:-./build/zirkalo}
[ -x "$bin" ] || { echo "build the game first (cmake --build build)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--headless --seconds 60)
start=$(date +%s.%N)
/usr/bin/time -f '%M' -o "$data/mem" taskset -c 0 "$bin" "${args[@]}" --data-dir "$data" >/dev/null
end=$(date +%s.%N)
wall=$(echo "$end - $start" | bc -l)
game=60
for ((i = 0; i < ${#args[@]}; i++)); do [ "${args[$i]}" = "--seconds" ] && game=${args[$((i + 1))]}; done
printf 'game seconds: %s  wall seconds: %.3f  ratio: %.1fx  peak memory: %.1f MB\n' \
  "$game" "$wall" "$(echo "$game / $wall" | bc -l)" "$(echo "$(cat "$data/mem") / 1024" | bc -l)"
peak=$(( $(cat "$data/mem") / 1024 ))
budget=${ZK_PEAK_MB:-80}
[ "$peak" -lt "$budget" ] || { echo "peak memory ${peak} MB is over the ${budget} MB budget"; exit 1; }
