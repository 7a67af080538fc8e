#!/usr/bin/env bash
# zirkalo-server under wrk on loopback: 64 connections, a million players in the store, on
# SQLite (one process) and on a scratch PostgreSQL cluster (two processes sharing it, with
# synchronous commits as in production). Each store is measured on fetches (shared for a
# second, and each a query of the store), on fetches while an attack holds 300 slow-loris and
# 1,000 idle connections open (bench_slow_clients, from 127.0.1.x), on submissions, and on the
# server's own /healthz, which touches nothing: the ratio beside each figure is its throughput
# over that yardstick's, taken in the same run; the attacked fetch also shows its ratio to the
# plain one. Goals: at least 20,000 fetches/s; under attack at least 0.80 of that with p99
# under 20 ms; no errors. All traffic stays on loopback, bounded in connections and time.
# Not part of CI. Usage: bash bench/server-load.sh [SECONDS per run, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
players=1000000
conns=64
for tool in wrk sqlite3 psql; do
  command -v "$tool" >/dev/null || { echo "needs $tool: bash tools/setup.sh"; exit 1; }
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j4 --target zirkalo-server bench_slow_clients >/dev/null
server=./build/zirkalo-server
attacker=./build/bench/bench_slow_clients
slow_clients=300
idle_clients=1000

work="$(mktemp -d /tmp/zk-server-load.XXXXXX)"
# Servers are started in command substitutions, whose subshells cannot hand back a pid in a
# variable: each one's pid goes to this file instead, so that every server is stopped.
pids="$work/server-pids"
stop_servers() {
  [ -f "$pids" ] || return 0
  local p
  while read -r p; do kill "$p" 2>/dev/null || true; done <"$pids"
  # A server of this shell stays a zombie until waited for; one of a subshell is reaped for us.
  while read -r p; do
    wait "$p" 2>/dev/null || true
    while kill -0 "$p" 2>/dev/null; do sleep 0.05; done
  done <"$pids"
  rm -f "$pids"
}
cleanup() {
  stop_servers
  bash tools/pg-scratch.sh stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
key="bench-key-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
printf '%s\n' "$key" >"$work/key"

# Starts a server on store $1, with any further flags given, in the background; prints its port.
start_server() {
  local log="$work/server-$RANDOM.log" db="$1"
  shift
  "$server" --port 0 --db "$db" --key-file "$work/key" --submits-per-minute 0 --submits-per-player-minute 0 \
    "$@" >"$log" 2>&1 &
  echo $! >>"$pids"
  for _ in $(seq 1 200); do
    if grep -q "listening on" "$log"; then
      sed -n 's/.*listening on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log"
      return
    fi
    sleep 0.05
  done
  cat "$log" >&2
  exit 1
}

# Submissions from random players already in the store, each a rise the board allows: the
# store holds counts below 5,000 risen long ago, and a player drawn twice rises by under 241.
cat >"$work/submit.lua" <<LUA
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
math.randomseed(os.time())
request = function()
  local body = string.format("secretKey=$key&playerName=LOAD&gameScore=%d&gameId=29&uid=B%09d&pl=2",
                             math.random(5000, 5200), math.random(1, $players))
  return wrk.format(nil, "/games/highscores/submit-score.php", nil, body)
end
LUA

# Runs wrk against each port given (connections split between them) on path $1 with script
# $2 (or "-"); prints "requests/s p99_ms errors".
load() {
  local path="$1" script="$2"
  shift 2
  local n=$#
  local each=$((conns / n)) i=0
  for port in "$@"; do
    local args=(-t 4 -c "$each" -d "${seconds}s" --latency)
    [ "$script" != - ] && args+=(-s "$script")
    wrk "${args[@]}" "http://127.0.0.1:$port$path" >"$work/wrk.$i" 2>&1 &
    i=$((i + 1))
  done
  wait $(jobs -p | tail -n "$n")
  awk '
    /Requests\/sec/ { rps += $2 }
    /^ +99%/ { v = $2; ms = v ~ /us$/ ? v / 1000 : v ~ /ms$/ ? v + 0 : v * 1000; if (ms > p99) p99 = ms }
    /Non-2xx/ { errors += $NF }
    /Socket errors/ { gsub(",", ""); errors += $4 + $6 + $8 + $10 }
    END { printf "%.0f %.2f %d\n", rps, p99, errors }' "$work"/wrk.*
  rm -f "$work"/wrk.*
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

report() {
  local store="$1" what="$2" figures="$3" yard="$4" extra="${5:-}"
  read -r rps p99 errors <<<"$figures"
  printf '%-24s %-20s %9s req/s  p99 %7s ms  errors %-5s  %s x /healthz%s\n' "$store" "$what" "$rps" "$p99" "$errors" \
    "$(ratio "$rps" "$yard")" "$extra"
}

# Fetches on the ports given while each port is attacked by its share of the slow and idle
# clients, held from two seconds before the run until it ends.
attacked_load() {
  local n=$# attackers=() port
  for port in "$@"; do
    "$attacker" "$port" $((slow_clients / n)) $((idle_clients / n)) $((seconds + 3)) >>"$work/attack.log" 2>&1 &
    attackers+=($!)
  done
  sleep 2
  load "/games/highscores/get-scores.php?id=29" - "$@"
  wait "${attackers[@]}"
}

# Measures the servers on the ports given, then the same number on store $2 with fetches that
# each query the store (--table-max-age 0), which is what the rank index has to carry.
measure() {
  local label="$1" store="$2"
  shift 2
  local yard fetch attacked submit uncached ports=()
  yard="$(load /healthz - "$@")"
  fetch="$(load "/games/highscores/get-scores.php?id=29" - "$@")"
  attacked="$(attacked_load "$@")"
  submit="$(load /games/highscores/submit-score.php "$work/submit.lua" "$@")"
  local n=$#
  stop_servers
  for _ in $(seq 1 "$n"); do ports+=("$(start_server "$store" --table-max-age 0)"); done
  uncached="$(load "/games/highscores/get-scores.php?id=29" - "${ports[@]}")"
  stop_servers
  report "$label" healthz "$yard" "${yard%% *}"
  report "$label" fetch "$fetch" "${yard%% *}"
  report "$label" "fetch, each a query" "$uncached" "${yard%% *}"
  report "$label" "fetch, attacked" "$attacked" "${yard%% *}" \
    "  $(ratio "${attacked%% *}" "${fetch%% *}") x fetch"
  report "$label" submission "$submit" "${yard%% *}"
  sed 's/^/  attack: /' "$work/attack.log"
  rm -f "$work/attack.log"
}

echo "wrk: $conns connections, ${seconds}s per run, $players players in each store, $(nproc) cores (shared)"

# SQLite: the server makes the schema, sqlite3 fills it, one server process answers.
db="$work/scores.db"
start_server "$db" >/dev/null
stop_servers
sqlite3 "$db" <<SQL
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $players)
INSERT INTO players (player_id, name, strikes, reached)
SELECT printf('B%09d', i), 'P' || (i % 1000), abs(random()) % 5000, i FROM n;
SQL
port="$(start_server "$db")"
measure "SQLite, 1 process" "$db" "$port"
echo "SQLite rows after the submissions: $(sqlite3 "$db" 'SELECT COUNT(*) FROM players') (one per player)"

# PostgreSQL: a scratch cluster, filled by psql, shared by two server processes.
bash tools/pg-scratch.sh start "$work/pg" durable >/dev/null
url="$(cat "$work/pg/url")"
start_server "$url" >/dev/null
stop_servers
psql -q "$url" <<SQL
INSERT INTO players (player_id, name, strikes, risen)
SELECT 'B' || lpad(i::text, 9, '0'), 'P' || (i % 1000), floor(random() * 5000)::int, 0
FROM generate_series(1, $players) AS i;
ANALYZE players;
SQL
port1="$(start_server "$url")"
port2="$(start_server "$url")"
measure "PostgreSQL, 2 processes" "$url" "$port1" "$port2"
echo "PostgreSQL rows after the submissions: $(psql -tA "$url" -c 'SELECT COUNT(*) FROM players') (one per player)"
