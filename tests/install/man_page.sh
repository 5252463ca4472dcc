#!/usr/bin/env bash
# The manual page as man shows it, with its warnings on: in the C locale (plain ASCII) and in a
# UTF-8 one, no warning at all, every option as typed, and the option's Japanese label where the
# terminal can show it, its meaning where it cannot, never an empty pair of quotes.
set -euo pipefail
page=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

label='問題数，制限時間を保存。'
# Each case: locale | a text that must appear | one that must not.
cases=(
  "C|whose Japanese label means \"save the test size and time limit\"|\"\""
  "C.UTF-8|“$label” (save the test size and time limit)|whose Japanese label"
)
for case in "${cases[@]}"; do
  IFS='|' read -r locale want unwanted <<<"$case"
  LC_ALL=$locale MANWIDTH=200 man --warnings -l "$page" >"$work/out" 2>"$work/err" ||
    fail "man failed in $locale: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "man warns in $locale: $(cat "$work/err")"
  # The lines as printed, their spacing evened out.
  tr -s ' ' <"$work/out" >"$work/text"
  grep -qF -- "$want" "$work/text" || fail "$locale: no '$want' in: $(cat "$work/text")"
  ! grep -qF -- "$unwanted" "$work/text" || fail "$locale: '$unwanted' in the page"
  for option in '-h, --help' '-v, --version' '--display=display' '[--]'; do
    grep -qF -- "$option" "$work/text" || fail "$locale: the option '$option' is not as typed"
  done
  echo "man merix in $locale: no warning, options and the option's label as they are"
done
