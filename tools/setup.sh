#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its server need, only when one is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev libglm-dev
  nlohmann-json3-dev libfreetype-dev libstb-dev libcurl4-openssl-dev
  libcpp-httplib-dev libmicrohttpd-dev libsqlite3-dev libssl-dev libpq-dev postgresql openssl sqlite3 wrk
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-lato fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-mesa0 libegl1 libgl1
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
