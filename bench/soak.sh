#!/usr/bin/env bash
# Soak: every mode plays GAMES games (default 200) headless in one process, each mode with its
# own seed, so the built-in player's hand differs from game to game. Every game must end (the
# player fails a throw that keeps it waiting 60 game seconds and a game past 30 minutes), and
# the resident memory after the last game must be within 5 % of that after game 10, the
# yardstick measured in the same run. Not part of CI: it takes a while.
#   bash bench/soak.sh [GAMES]
#   ZK_BIN=./build-asan/zirkalo JOBS=2 bash bench/soak.sh 50
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-200}
bin=${ZK_BIN:-./build/zirkalo}
[ -x "$bin" ] || { echo "build the game first (cmake --build build)"; exit 1; }
[ "$games" -ge 10 ] || { echo "GAMES must be 10 or more: game 10 is the yardstick"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
modes=(tenpin timetrial vscpu passnplay2 passnplay3 passnplay4)

run_mode() {
  local mode=$1 seed=$2
  local start end
  start=$(date +%s)
  if "$bin" --headless --autoplay "$mode" --games "$games" --seed "$seed" --data-dir "$work/$mode" \
      --report "$work/$mode.json" >"$work/$mode.log" 2>&1; then
    echo ok >"$work/$mode.status"
  else
    echo FAILED >"$work/$mode.status"
  fi
  end=$(date +%s)
  echo $((end - start)) >"$work/$mode.seconds"
}

seed=1000
running=0
for mode in "${modes[@]}"; do
  run_mode "$mode" "$seed" &
  seed=$((seed + 1))
  running=$((running + 1))
  if [ "$running" -ge "${JOBS:-6}" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=0
printf '%-11s %-7s %6s %8s %12s %12s %7s\n' mode status games seconds "kB@game10" "kB@game$games" ratio
for mode in "${modes[@]}"; do
  status=$(cat "$work/$mode.status")
  played=$(grep -c 'autoplay: game [0-9]* over' "$work/$mode.log" || true)
  at10=$(sed -n 's/.*autoplay: game 10 over, resident memory \([0-9]*\) kB.*/\1/p' "$work/$mode.log")
  atLast=$(sed -n "s/.*autoplay: game $games over, resident memory \([0-9]*\) kB.*/\1/p" "$work/$mode.log")
  ratio="-"
  if [ -n "$at10" ] && [ -n "$atLast" ]; then
    ratio=$(echo "scale=3; $atLast / $at10" | bc -l)
    [ "$(echo "$ratio <= 1.05" | bc -l)" = 1 ] || { status="GREW"; }
  fi
  [ "$status" = ok ] && [ "$played" -eq "$games" ] || failed=1
  printf '%-11s %-7s %6s %8s %12s %12s %7s\n' "$mode" "$status" "$played" "$(cat "$work/$mode.seconds")" \
    "${at10:--}" "${atLast:--}" "$ratio"
  [ "$status" = ok ] || grep -m3 -E 'autoplay: .*(fail|stuck|did not|ran past|ran out)|error' "$work/$mode.log" || true
done
exit "$failed"
