#!/usr/bin/env bash
# Registers FreeTDS as the ODBC driver "SQL Server" and pins its TDS version,
# so that a server that never answers fails within the programs' time-out
# instead of holding start-up for minutes. Running it again changes nothing.
#
# The version is pinned with TDSVER in the environment: FreeTDS does not read
# freetds.conf for a connection string that names the server directly
# ("Server=host,port"), as the programs' does.
#
#   scripts/register-freetds.sh          system-wide: the odbcinst.ini unixODBC
#                                        reads (ODBCSYSINI's, else /etc's) and
#                                        TDSVER in /etc/environment
#   scripts/register-freetds.sh --user   for this user: $ODBCSYSINI/odbcinst.ini
#                                        (default ~/.config/ward-orders/odbc; the
#                                        programs need ODBCSYSINI set to it) and
#                                        TDSVER in ~/.profile
set -euo pipefail
tds_version=7.4
driver=$(ls /usr/lib/*/odbc/libtdsodbc.so 2>/dev/null | head -n1 || true)
if [ -z "$driver" ]; then
  echo "FreeTDS ODBC driver (libtdsodbc.so) not found: install the Debian package tdsodbc" >&2
  exit 1
fi
if [ "${1:-}" = "--user" ]; then
  odbc_dir=${ODBCSYSINI:-$HOME/.config/ward-orders/odbc}
  env_file=$HOME/.profile
  env_line="export TDSVER=$tds_version"
else
  odbc_dir=${ODBCSYSINI:-/etc}
  env_file=/etc/environment
  env_line="TDSVER=$tds_version"
fi
# A file can be written when it, or the first folder above it that exists, is writable.
writable() { if [ -e "$1" ]; then [ -w "$1" ]; else writable "$(dirname "$1")"; fi; }
run=()
if ! writable "$odbc_dir/odbcinst.ini" || ! writable "$env_file"; then run=(sudo); fi

# Replaces a whole [section] of an ini file (or adds it) with the given body.
put_section() {
  local file=$1 section=$2 body=$3 tmp
  tmp=$(mktemp)
  [ -f "$file" ] && awk -v s="[$section]" '
      /^[ \t]*\[/ { skip = ($0 == s) }
      !skip' "$file" >"$tmp"
  { [ -s "$tmp" ] && [ -n "$(tail -c1 "$tmp")" ] && echo; printf '[%s]\n%s\n' "$section" "$body"; } >>"$tmp"
  "${run[@]}" mkdir -p "$(dirname "$file")"
  if ! { [ -f "$file" ] && cmp -s "$tmp" "$file"; }; then
    "${run[@]}" cp "$tmp" "$file"
    "${run[@]}" chmod 644 "$file"
  fi
  rm -f "$tmp"
}

# One line that sets TDSVER, in place of any earlier one.
pin_version() {
  local file=$1 tmp
  tmp=$(mktemp)
  [ -f "$file" ] && grep -v -E '^[[:space:]]*(export[[:space:]]+)?TDSVER=' "$file" >"$tmp" || true
  [ -s "$tmp" ] && [ -n "$(tail -c1 "$tmp")" ] && echo >>"$tmp"
  echo "$env_line" >>"$tmp"
  if ! { [ -f "$file" ] && cmp -s "$tmp" "$file"; }; then
    "${run[@]}" cp "$tmp" "$file"
    "${run[@]}" chmod 644 "$file"
  fi
  rm -f "$tmp"
}

put_section "$odbc_dir/odbcinst.ini" "SQL Server" "Description = FreeTDS
Driver = $driver"
pin_version "$env_file"
echo "FreeTDS registered as \"SQL Server\" in $odbc_dir/odbcinst.ini, TDSVER=$tds_version in $env_file (from the next log-in)"
if [ "${1:-}" = "--user" ] && [ -z "${ODBCSYSINI:-}" ]; then
  echo "Start the programs with: export ODBCSYSINI=$odbc_dir"
fi
