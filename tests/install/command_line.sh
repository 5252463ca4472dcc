#!/usr/bin/env bash
# The command line of the built program: help, version and a wrong command line answer without a
# display, with their exit status; a file argument, relative to the working folder, is opened at
# start-up (its window found by the file's path as caption), also with the display given as the
# toolkit's own option.
set -euo pipefail
merix=$1
close_request=$2
fixture=$3
. "$(dirname "$0")/program_window.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

usage='Usage: merix [OPTION]... [FILE]'
# Each case: arguments | exit status | first line of standard output | standard error.
cases=(
  "--help|0|$usage|"
  "-h|0|$usage|"
  "--version|0|merix 1.0|"
  "-v|0|merix 1.0|"
  "--bogus|2||merix: unknown option '--bogus'"
  "a.csv b.csv|2||merix: only one file can be opened"
  "-- --help x.csv|2||merix: only one file can be opened"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args want_status want_out want_err <<<"$case"
  status=0
  # shellcheck disable=SC2086  # the arguments are split on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY "$merix" $args >"$work/out" 2>"$work/err" || status=$?
  echo "merix $args: status $status; $(head -n1 "$work/out")$(head -n1 "$work/err")"
  [ "$status" -eq "$want_status" ] || fail "merix $args: status $status, expected $want_status"
  [ "$(head -n1 "$work/out")" = "$want_out" ] || fail "merix $args printed: $(cat "$work/out")"
  if [ -n "$want_err" ]; then
    [ "$(head -n1 "$work/err")" = "$want_err" ] || fail "merix $args: $(cat "$work/err")"
    grep -qxF "$usage" "$work/err" || fail "merix $args: no usage on standard error"
  else
    [ ! -s "$work/err" ] || fail "merix $args wrote to standard error: $(cat "$work/err")"
  fi
done
# A relative file, opened from its folder; the toolkit still takes --display. A copy of the
# program, away from its build folder, keeps its settings in the temporary home.
mkdir -p "$work/q dir" "$work/bin" "$work/home"
cp "$fixture" "$work/q dir/words.csv"
cp "$merix" "$work/bin/merix"
home=$work/home
display=$DISPLAY
(cd "$work/q dir" &&
  exec env -u DISPLAY -u XDG_CONFIG_HOME HOME="$home" "$work/bin/merix" --display="$display" words.csv) &
pid=$!
win=$(find_merix_window "$pid" "$work/q dir/words.csv")
close_merix "$pid" "$win" "$close_request"
# Nothing remembered: no settings were read, so none are written.
[ -z "$(find "$home" -name merix.ini)" ] || fail "a settings file was written without the option"
echo "command line: help, version, misuse and a file to open: ok"
