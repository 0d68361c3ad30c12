#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need,
# when any is missing; packages given as arguments too (CI adds clang-format).
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc qt6-multimedia-dev
      libxcb1-dev unixodbc unixodbc-dev tdsodbc libsqlite3-dev sqlite3 xvfb xauth openbox xdotool poppler-utils fonts-dejavu-core fonts-liberation
      "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
