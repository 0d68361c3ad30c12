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
scripts/demo-settings.sh "$db"
for p in Wardora Tolvane Assaro Dosora; do build/bin/$p & done
wait
