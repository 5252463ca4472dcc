#!/usr/bin/env bash
# Starts a copy of the built program on a copy of the sample questions, drives it with real
# input through every window, keeps a screenshot of each, and closes it. The toolkit must not
# complain on the way.
set -euo pipefail
program=$1
close_request=$2
screen_shot=$3
samples=$4
shots=$5
mkdir -p "$shots"
# shellcheck source=real_input.sh
source "$(dirname "$0")/real_input.sh"
dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
cp "$program" "$dir/merix"
# The first sample question (its answer is A, the choice selected at the start) and its
# comment; one question per test, and that file opened at the start.
head -n1 "$samples/sample.csv" > "$dir/sample.csv"
printf 'Q_Num=1\r\ntime=30\r\nAutoComment=0\r\nFileName=%s' "$dir/sample.csv" > "$dir/merix.ini"

HOME=$dir "$dir/merix" 2> "$dir/stderr.txt" &
pid=$!

# The screen over the window, its frame included under a window manager. A picture that came
# out black shows no window.
shot() {
  "$screen_shot" "$1" > "$dir/shot.ppm"
  pnmtopng "$dir/shot.ppm" > "$shots/$2.png"
  local mean
  mean=$(pamsumm -mean -brief "$dir/shot.ppm")
  if awk -v m="$mean" 'BEGIN { exit !(m < 32) }'; then
    echo "the picture of $2 is black" >&2
    exit 1
  fi
}
click() { click_in "$main" "$1" "$2"; }
# A point of the toolbar, whose pictures keep their size, below the menu bar.
toolbar_click() { click "$1" $((menu_bar + 11)); }
# A point of the page, given at 96 dpi in the page's own coordinates.
page_click() { click "$(scaled $((10 + $1)))" $((menu_bar + $(scaled $((30 + $2))))); }

main=$(find_window "$dir/sample.csv")
[ -n "$main" ] || { echo "no main window with the file's caption" >&2; exit 1; }
sleep 0.5
# The menu bar takes what the window has above its client area, whose height is known.
height=$(xwininfo -id "$main" | awk '/Height:/ { print $2 }')
menu_bar=$((height - $(scaled 578) + $(scaled 175)))
shot "$main" main_answer
# The toolbar: Comment, then the answer page with the comment area open.
toolbar_click 163
shot "$main" main_answer_comment_open
# Edit mode, comment area still open.
toolbar_click 117
shot "$main" main_edit_comment_open
# A test of one question, answered right with the selected choice A: Test, then ANSWER.
toolbar_click 140
page_click 251 349
result=$(find_window 'テスト結果')
[ -n "$result" ] || { echo "no result dialog" >&2; exit 1; }
sleep 0.5
shot "$result" result_dialog
xdotool windowfocus --sync "$result" key Return
sleep 0.3
# View: Comment, Graph, Option; About: Help, Version.
menu_item 114 2
graph=$(find_window 'Graph')
shot "$graph" graph
# Closed again, so that it lies over no menu of the main window at a larger text size.
xdotool windowfocus --sync "$graph" key Escape
sleep 0.3
menu_item 114 3
option=$(find_window 'Option')
shot "$option" option
xdotool windowfocus --sync "$option" key Escape
menu_item 166 2
version=$(find_window 'MERIXのﾊﾞｰｼﾞｮﾝ情報')
shot "$version" version

"$close_request" "$main"
status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "program did not end" >&2; exit 1; }
wait "$pid" || status=$?
if grep -E 'Gtk-(CRITICAL|WARNING)|assertion' "$dir/stderr.txt"; then
  echo "the toolkit complained" >&2
  exit 1
fi
echo "exit status $status"
exit "$status"
