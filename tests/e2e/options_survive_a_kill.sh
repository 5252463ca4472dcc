#!/usr/bin/env bash
# The option dialog's OK writes merix.ini at once: a copy of the built program changes the test
# size there with real input, is killed with SIGKILL right after OK, and the next start has the
# new size (it reads it, and writes it back at its own exit).
set -euo pipefail
program=$1
close_request=$2
# shellcheck source=real_input.sh
source "$(dirname "$0")/real_input.sh"
dir=$(mktemp -d)
pid=""
trap 'if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi; rm -rf "$dir"' EXIT
cp "$program" "$dir/merix"
# A file beside the copy: its settings are read from there and the save option is on.
printf 'Q_Num=7\r\ntime=45\r\nAutoComment=0' > "$dir/merix.ini"

start() {
  HOME=$dir "$dir/merix" 2> "$dir/stderr.txt" &
  pid=$!
  main=$(find_window MERIX)
  [ -n "$main" ] || { echo "no main window" >&2; exit 1; }
  sleep 0.5
}

start
# View, Option; the count box (at 62,17, 57 x 12 dialog units: its middle is 136,37 pixels at
# 96 dpi), its text replaced; then OK (at 157,7, 50 x 14: its middle is 273,23).
menu_item 114 3
option=$(find_window Option)
[ -n "$option" ] || { echo "no option window" >&2; exit 1; }
click_in "$option" "$(scaled 136)" "$(scaled 37)"
xdotool key ctrl+a type 25
click_in "$option" "$(scaled 273)" "$(scaled 23)"
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^Option$' >/dev/null 2>&1 || break
  sleep 0.1
done
kill -9 "$pid"
status=0
wait "$pid" || status=$?
pid=""
if [ "$status" -ne 137 ]; then
  echo "the program did not die by SIGKILL (status $status)" >&2
  exit 1
fi
grep -q '^Q_Num=25' "$dir/merix.ini" || { echo "OK wrote nothing: $(cat -v "$dir/merix.ini")" >&2; exit 1; }

# Started again and closed: what it read is what its exit writes.
printf 'Q_Num=25\r\ntime=45\r\nAutoComment=0' > "$dir/expected.ini"
start
"$close_request" "$main"
timeout 10 tail --pid="$pid" -f /dev/null || { echo "program did not end" >&2; exit 1; }
wait "$pid"
pid=""
cmp "$dir/merix.ini" "$dir/expected.ini" || { echo "not kept: $(cat -v "$dir/merix.ini")" >&2; exit 1; }
echo "the test size set before the kill was kept"
