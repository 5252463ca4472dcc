#!/usr/bin/env bash
# Starts the built program in the X server, keeps a screenshot, closes it through the window
# manager's close request and expects exit status 0.
set -euo pipefail
program=$1
close_request=$2
shots=$3
mkdir -p "$shots"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home "$program" &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(timeout 5 xdotool search --onlyvisible --pid "$pid" --name '^MERIX$' 2>/dev/null |
        head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then
  echo "no MERIX window appeared" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
sleep 0.5
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shots/main_window.png"
"$close_request" "$win"
status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "program did not end" >&2; kill -9 "$pid"; exit 1; }
wait "$pid" || status=$?
echo "exit status $status"
exit "$status"
