# Helpers for the end-to-end scripts that drive the program with real input (sourced; they set
# nothing else). dpi is the desktop's text resolution (MERIX_DPI, else 96).
dpi=${MERIX_DPI:-96}

# The window whose caption is exactly this text, once it is on the screen (its UTF-8 name compared
# here: xdotool matches the legacy name, which holds Japanese in another encoding).
find_window() {
  for _ in $(seq 1 200); do
    for w in $(xdotool search --onlyvisible --classname . 2>/dev/null); do
      name=$(xprop -id "$w" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p')
      [ "$name" = "$1" ] && { echo "$w"; return; }
    done
    sleep 0.1
  done
}
# A 96-dpi pixel figure at the desktop's text resolution, as the windows scale it.
scaled() { awk -v x="$1" -v dpi="$dpi" 'BEGIN { v = x * dpi / 96; printf "%d", v < 0 ? v - 0.5 : v + 0.5 }'; }
# A click at a point of a window, relative to its top left corner.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}
# Opens the menu at x (at 96 dpi) on the menu bar of window $main and picks its n-th item with
# the keyboard.
menu_item() {
  click_in "$main" "$(scaled "$1")" 12
  for _ in $(seq 1 "$2"); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}
