#!/usr/bin/env bash
# Runs a command on $DISPLAY under openbox, as on a desktop: the window manager is started
# first and waited for (_NET_SUPPORTING_WM_CHECK), so that the command never runs unmanaged.
# With MERIX_DPI set, the X server's resources carry that text resolution (Xft.dpi), as a
# desktop's larger-text setting does. The X server must run with -noreset, or the resources
# go with the server's reset when xrdb disconnects.
set -euo pipefail
if [ -n "${MERIX_DPI:-}" ]; then
  echo "Xft.dpi: $MERIX_DPI" | xrdb -nocpp -merge
fi
config=$(mktemp -d)
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$config"' EXIT
# An empty configuration folder: the machine's own settings must not change what is tested.
XDG_CONFIG_HOME=$config openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "openbox did not start" >&2
  exit 1
fi
# Tells the tests that their windows are framed, so that they require it.
export MERIX_WINDOW_MANAGER=openbox
"$@"
