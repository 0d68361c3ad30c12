#!/usr/bin/env bash
# Runs one desktop test on an X server of its own: a virtual screen of
# 1366x768 with the openbox window manager (or, with --no-wm, without any),
# so that several desktop tests run side by side and none meets another's
# windows. Usage: desktop-session.sh [--no-wm] <test program> [arguments]
set -euo pipefail
wm=openbox
if [ "${1:-}" = "--no-wm" ]; then
  wm=none
  shift
fi
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Polls until the file exists and is not empty, at most 20 s.
wait_for() {
  for _ in $(seq 400); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  echo "desktop-session: $2 did not start" >&2
  return 1
}

# The server picks a free display itself and writes its number once it
# accepts connections.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for "$work/display" "Xvfb" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

if [ "$wm" = openbox ]; then
  # The window manager's own settings, not the user's: openbox's defaults.
  mkdir -p "$work/config"
  XDG_CONFIG_HOME="$work/config" openbox --sm-disable --startup "touch $work/wm-ready" 2>"$work/openbox.log" &
  pids+=($!)
  for _ in $(seq 400); do
    [ -e "$work/wm-ready" ] && break
    sleep 0.05
  done
  [ -e "$work/wm-ready" ] || { echo "desktop-session: openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }
fi

export WARD_DESKTOP_WM="$wm"
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit $status
