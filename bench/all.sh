#!/usr/bin/env bash
# Runs every benchmark of the project, one after the other, and prints one table: each figure
# beside the yardstick measured in the same run (the clear-and-swap loop for frames, real time
# for headless runs, the bare `--version` process for start-ups, a headless game's peak for
# memory, bare Bullet for the physics step, /healthz for the server). Every benchmark's own
# output is kept in the log folder it names at the end.
#   bash bench/all.sh            everything, about 15 minutes on a quiet machine
#   bash bench/all.sh --quick    without the soak and the server load
# CORES picks the two cores of the frame figures (default 0,1); the one-core figures take the
# first of them. ZK_BUILD picks the build folder (default ./build). SOAK_GAMES, SERVER_SECONDS.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
[ "${1:-}" = --quick ] && quick=true
build=${ZK_BUILD:-./build}
bin=$build/zirkalo
cores=${CORES:-0,1}
core=${cores%%,*}
for b in "$bin" "$build/bench/bench_game_frame" "$build/bench/bench_render"; do
  [ -x "$b" ] || { echo "build the game and its benchmarks first (cmake --build $build): $b is missing"; exit 1; }
done
logs=$(mktemp -d /tmp/zk-bench-all.XXXXXX)
# One X server for every windowed run, so that no figure includes starting one. The offscreen
# figures are taken with no display at all, as on a build machine: with one, SDL's offscreen
# driver goes through another GL path that holds over twice the memory.
xdisplay=${DISPLAY:-}
if [ -z "$xdisplay" ]; then
  command -v Xvfb >/dev/null || { echo "needs Xvfb when there is no display: bash tools/setup.sh"; exit 1; }
  Xvfb -displayfd 3 -screen 0 1280x2048x24 -nolisten tcp 3>"$logs/display" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do [ -s "$logs/display" ] && break; sleep 0.05; done
  xdisplay=":$(head -1 "$logs/display")"
fi
unset DISPLAY
rows=()
row() { rows+=("$(printf '%-52s %-30s %22s   %s' "$1" "$2" "$3" "$4")"); }
note() { echo "[$(date +%H:%M:%S)] $*" >&2; }

ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

note "start-up"
if DISPLAY=$xdisplay ZK_BIN=$bin ZK_CORE=$core bash bench/startup.sh >"$logs/startup.log" 2>&1; then
  bare=$(sed -n 's/^bare start (--version) *\([0-9.]* s\)$/\1/p' "$logs/startup.log")
  while IFS='|' read -r what seconds beside; do
    row "start-up, $what, 1 core" "best of five" "$seconds" "$beside ($bare)"
  done < <(sed -n 's/^\(.*[a-z0-9]\)  *\([0-9.]* s\)  (\(.*\))$/\1|\2|\3/p' "$logs/startup.log")
else
  row "start-up" "FAILED" "-" "$(tail -1 "$logs/startup.log")"
fi

note "headless speed"
for run in "menus|--headless --seconds 300" "whole games (tenpin)|--headless --autoplay tenpin --games 4 --seed 1"; do
  name=${run%%|*}
  read -ra args <<<"${run#*|}"
  ZK_BIN=$bin ZK_CORE=$core ZK_PEAK_MB=100000 bash bench/headless-speed.sh "${args[@]}" >"$logs/headless-$name.log" 2>&1
  line=$(tail -1 "$logs/headless-$name.log")
  row "headless $name, 1 core" "game s per wall s" "$(sed -n 's/.*ratio: \([0-9.]*x\).*/\1/p' <<<"$line")" \
    "of real time; peak $(sed -n 's/.*peak memory: \([0-9.]* MB\).*/\1/p' <<<"$line")"
done

note "the game's frame (a few minutes)"
LP_NUM_THREADS=2 taskset -c "$cores" "$build/bench/bench_game_frame" >"$logs/game-frame.log" 2>&1
LP_NUM_THREADS=2 taskset -c "$cores" "$build/bench/bench_game_frame" --menu >"$logs/game-frame-menu.log" 2>&1
while read -r size frames p50 rel p95 p99 worst clear; do
  row "game frame, whole throws, $size" "p50 / p95 / p99 / worst" "$p50 / $p95 / $p99 / $worst ms" \
    "p50 at $rel of the clear loop ($clear ms); $frames frames"
done < <(sed -n 's/^whole throws \([0-9x]*\) .*, \([0-9]*\) frames: median \([0-9.]*\) ms (\([0-9.]*\) of the clear loop.s speed), 95th \([0-9.]*\) ms .*, 99th \([0-9.]*\) ms, worst \([0-9.]*\) ms .*; clear loop \([0-9.]*\) ms/\1 \2 \3 \4 \5 \6 \7 \8/p' "$logs/game-frame.log")
while read -r size at drawn fps; do
  row "game frame, menu at rest, $size" "one frame at $at s" "$drawn ms ($fps fps)" "-"
done < <(sed -n 's/^game frame \([0-9x]*\) at \([0-9.]*\) s: \([0-9.]*\) ms drawn (\([0-9.]*\) fps).*/\1 \2 \3 \4/p' "$logs/game-frame-menu.log")

note "the renderer on the demo scene"
LP_NUM_THREADS=2 taskset -c "$cores" "$build/bench/bench_render" --seconds 3 >"$logs/render.log" 2>&1
while read -r size scene clear rel; do
  row "renderer, demo scene, $size" "frames per second" "$scene fps" "$rel of the clear loop ($clear fps)"
done < <(awk '$1 ~ /^[0-9]+x[0-9]+$/ && NF >= 4 { print $1, $2, $3, $4 }' "$logs/render.log")

if [ -x "$build/bench/bench_physics" ]; then
  note "the physics step"
  taskset -c "$core" "$build/bench/bench_physics" >"$logs/physics.log" 2>&1
  bare=$(awk '$1 ~ /^BM_BareBullet/ { print $4 }' "$logs/physics.log")
  ours=$(awk '$1 ~ /^BM_Adapter/ { print $4 }' "$logs/physics.log")
  row "physics, pocket throw, 300 frames" "CPU ms an iteration" "$ours ms" \
    "$(ratio "$ours" "$bare") x bare Bullet ($bare ms)"
else
  row "physics, pocket throw" "skipped" "-" "Google Benchmark is not installed"
fi

note "memory in a minute of play (about three minutes)"
/usr/bin/time -f '%M' -o "$logs/headless.mem" "$bin" --headless --autoplay tenpin --seconds 60 --seed 1 \
  --data-dir "$logs/data-mem" >/dev/null 2>&1 || true
headlessPeak=$(( $(tail -1 "$logs/headless.mem") / 1024 ))
for size in 540x960 1080x1920; do
  DISPLAY=$xdisplay ZK_BIN=$bin ZK_PEAK_MB=100000 bash bench/window-memory.sh --autoplay tenpin --watch --seconds 60 \
    --size "$size" >"$logs/memory-$size.log" 2>&1 || true
  peak=$(sed -n 's/^peak memory in the window: \([0-9]*\) MB.*/\1/p' "$logs/memory-$size.log")
  row "peak memory, window, $size" "a minute of play" "${peak:-?} MB" \
    "$(ratio "${peak:-0}" "$headlessPeak") x a headless game ($headlessPeak MB)"
done
SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 /usr/bin/time -f '%M' -o "$logs/offscreen.mem" "$bin" \
  --autoplay tenpin --watch --seconds 60 --size 540x960 --data-dir "$logs/data-off" >/dev/null 2>&1 || true
offscreen=$(( $(tail -1 "$logs/offscreen.mem") / 1024 ))
row "peak memory, offscreen, 540x960" "a minute of play" "$offscreen MB" \
  "$(ratio "$offscreen" "$headlessPeak") x a headless game ($headlessPeak MB)"

if ! $quick; then
  note "the soak (a few minutes)"
  games=${SOAK_GAMES:-20}
  if ZK_BIN=$bin bash bench/soak.sh "$games" >"$logs/soak.log" 2>&1; then verdict=ok; else verdict=FAILED; fi
  worst=$(awk 'NR > 1 && $7 ~ /^[0-9.]+$/ { if ($7 > w) w = $7 } END { print w }' "$logs/soak.log")
  row "soak, $games games a mode" "every game ends, memory flat" "$verdict" \
    "worst resident memory ${worst:-?} x that after game 10"
  note "the server under load (a few minutes)"
  if bash bench/server-load.sh "${SERVER_SECONDS:-5}" >"$logs/server.log" 2>&1; then
    while IFS='|' read -r store what rps p99 x; do
      row "server, $store, $what" "requests/s, p99" "$rps /s, $p99 ms" "$x x /healthz"
    done < <(awk '/x \/healthz$/ { s = substr($0, 1, 24); w = substr($0, 26, 20); gsub(/ +$/, "", s);
      gsub(/ +$/, "", w); t = substr($0, 47); sub(/^ +/, "", t); n = split(t, f, " +"); print s "|" w "|" f[1] "|" f[4] "|" f[n - 2] }' \
      "$logs/server.log")
  else
    row "server under load" "FAILED" "-" "see $logs/server.log"
  fi
fi

echo
echo "Zirkalo benchmarks, $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), frames on cores $cores"
printf '%-52s %-30s %22s   %s\n' benchmark figure value "beside its yardstick"
printf '%s\n' "${rows[@]}"
echo "each benchmark's own output: $logs"
