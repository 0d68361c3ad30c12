#!/usr/bin/env bash
# Builds everything, creates the demo database on first run, points the four
# programs at it and starts them.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: run it under a virtual display, for example: xvfb-run -a ./run.sh"
  exit 1
fi
scripts/install-deps.sh
scripts/register-freetds.sh
export TDSVER="${TDSVER:-7.4}"   # pinned for the programs started here at once
scripts/build.sh
mkdir -p demo
db="$PWD/demo/ward-demo.db"
[ -f "$db" ] || build/bin/ward_makedb "$db" --demo
# Written quoted, as the programs' settings window writes values, so that a
# "," or ";" in the path reads back whole (backslashes and quotes escaped).
quoted=${db//\\/\\\\}
quoted=${quoted//\"/\\\"}
conf="${XDG_CONFIG_HOME:-$HOME/.config}/ward-orders"
mkdir -p "$conf"
for app in Zyra_Wardora Zyra_Tolvane Zyra_Assaro Zyra_Dosora; do
  f="$conf/$app.ini"
  [ -f "$f" ] && continue
  printf '[SC]\nDBSN=(embedded)\nDBName="%s"\n' "$quoted" >"$f"
  chmod 600 "$f"
done
for p in Wardora Tolvane Assaro Dosora; do build/bin/$p & done
wait
