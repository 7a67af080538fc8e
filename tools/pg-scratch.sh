#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the server's tests and benchmark, from Debian's
# postgresql package: `start DIR` creates one in a temporary folder, run by its own non-root
# user (zirkalo-pg when started as root), listening on a free loopback port with a random
# password, and writes its postgresql:// address to DIR/url; `stop DIR` stops and deletes it.
# `start DIR durable` makes one that commits to disk as a production database does (for the
# benchmark); without it, it runs without fsync or synchronous commits, and a test that relies
# on durability turns synchronous_commit on for its own database.
# Without PostgreSQL installed, start writes no address (and fails when ZK_REQUIRE_POSTGRES=1).
set -euo pipefail
cmd="${1:?usage: pg-scratch.sh start|stop DIR [durable]}"
dir="${2:?usage: pg-scratch.sh start|stop DIR [durable]}"
mkdir -p "$dir"

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)"
# From /, which the cluster's user can always enter, whatever folder this was started in.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then (cd / && runuser -u zirkalo-pg -- "$@"); else "$@"; fi
}

stop_cluster() {
  [ -f "$dir/cluster" ] || return 0
  local data
  data="$(cat "$dir/cluster")"
  as_owner "$bindir/pg_ctl" -D "$data/db" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$data" "$dir/url" "$dir/cluster"
}

case "$cmd" in
stop)
  stop_cluster
  echo "PostgreSQL scratch cluster stopped"
  ;;
start)
  stop_cluster
  rm -f "$dir/url"
  if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "PostgreSQL is not installed (Debian package postgresql): its server tests skip"
    [ "${ZK_REQUIRE_POSTGRES:-0}" = 1 ] && exit 1
    exit 0
  fi
  if [ "$(id -u)" -eq 0 ] && ! id zirkalo-pg >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin zirkalo-pg
  fi
  data="$(mktemp -d /tmp/zk-pg.XXXXXX)"
  echo "$data" >"$dir/cluster"
  password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
  printf '%s\n' "$password" >"$data/pw"
  [ "$(id -u)" -eq 0 ] && chown -R zirkalo-pg "$data"
  as_owner "$bindir/initdb" -D "$data/db" -U zirkalo --auth=scram-sha-256 --pwfile="$data/pw" \
    -E UTF8 --no-sync >"$data/initdb.log" 2>&1 || { cat "$data/initdb.log"; exit 1; }
  rm -f "$data/pw"
  # Loopback only.
  cat >>"$data/db/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$data'
max_connections = 300
CONF
  if [ "${3:-}" != durable ]; then
    printf 'fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n' >>"$data/db/postgresql.conf"
  fi
  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    # Something already answers there: try another.
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    if as_owner "$bindir/pg_ctl" -D "$data/db" -o "-p $port" -l "$data/server.log" -w -t 30 start >/dev/null; then
      (umask 077 && echo "postgresql://zirkalo:$password@127.0.0.1:$port/postgres" >"$dir/url")
      echo "PostgreSQL scratch cluster on 127.0.0.1:$port ($data)"
      exit 0
    fi
  done
  cat "$data/server.log" 2>/dev/null || true
  echo "PostgreSQL scratch cluster did not start"
  exit 1
  ;;
*)
  echo "usage: pg-scratch.sh start|stop DIR" >&2
  exit 2
  ;;
esac
