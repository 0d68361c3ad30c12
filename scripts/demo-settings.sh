#!/usr/bin/env bash
# Points the four programs at an embedded database file, for each program
# whose settings file does not exist yet. Usage: scripts/demo-settings.sh <db file>
# Values are written quoted, as the programs' settings window writes them, so
# that a "," or ";" in the path reads back whole (backslashes and quotes escaped).
set -euo pipefail
db=$1
quoted=${db//\\/\\\\}
quoted=${quoted//\"/\\\"}
conf="${XDG_CONFIG_HOME:-$HOME/.config}/ward-orders"
mkdir -p "$conf"
for app in Zyra_Wardora Zyra_Tolvane Zyra_Assaro Zyra_Dosora; do
  f="$conf/$app.ini"
  [ -f "$f" ] && continue
  (umask 077 && printf '[SC]\nDBSN=(embedded)\nDBName="%s"\n' "$quoted" >"$f")
done
