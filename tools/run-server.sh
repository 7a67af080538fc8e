#!/usr/bin/env bash
# Builds and starts zirkalo-server on SQLite, where the game looks by default
# (http://127.0.0.1:8088). Data, key and promotion live in $ZIRKALO_SERVER_DATA
# (default ~/.local/share/zirkalo-server); flags given here override the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target zirkalo-server

data="${ZIRKALO_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/zirkalo-server}"
mkdir -p "$data/promo"
if [ ! -s "$data/key" ]; then
  # The key the game sends unless told otherwise (its setting "secret_key" or
  # ZIRKALO_SECRET_KEY): a local server accepts a local game out of the box.
  (umask 077 && printf '%s\n' "${ZIRKALO_SECRET_KEY:-zirkalo-local-key19}" >"$data/key")
  echo "Wrote the submission key to $data/key"
fi
exec ./build/zirkalo-server --port 8088 --db "$data/scores.db" --key-file "$data/key" \
  --promo-dir "$data/promo" "$@"
