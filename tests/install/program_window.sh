# Shell functions for the tests that start an installed merix in the X server.

# Prints the id of the visible window of process $1 captioned exactly $2 (default "MERIX"),
# waiting up to ten seconds; fails when none appears.
find_merix_window() {
  local pid=$1 caption=${2:-MERIX} win="" pattern
  # The caption as a regular expression that matches only itself.
  pattern="^$(printf '%s' "$caption" | sed 's/[][\\.^$*+?(){}|]/\\&/g')\$"
  for _ in $(seq 1 100); do
    win=$(timeout 5 xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null |
          head -n1 || true)
    [ -n "$win" ] && { echo "$win"; return 0; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "no window captioned '$caption' appeared" >&2
  kill "$pid" 2>/dev/null || true
  return 1
}

# Asks window $2 of process $1 to close through the window manager's close request (the helper
# $3) and fails unless the process then ends with status 0.
close_merix() {
  local pid=$1 win=$2 close_request=$3 status=0
  "$close_request" "$win"
  timeout 10 tail --pid="$pid" -f /dev/null ||
    { echo "merix did not end" >&2; kill -9 "$pid"; return 1; }
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "merix ended with status $status" >&2; return 1; }
}

# Chooses About, then Help (or, with a second argument, Version), with the keyboard as a user
# would: F10 selects the menu bar's first menu, Left wraps round to the last (About), Return opens
# it with Help selected, Down moves to Version, Return picks the item.
choose_help() {
  local win=$1 keys=(F10 Left Return Return)
  [ $# -lt 2 ] || keys=(F10 Left Return Down Return)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  for key in "${keys[@]}"; do
    xdotool key "$key"
    sleep 0.3
  done
}
