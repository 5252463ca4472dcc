#!/usr/bin/env bash
# Fails on an include that runs from a room back up into a later one, and on window code in a
# file that must have none. Rooms in order; app, pages, tools and res are one level.
set -euo pipefail
src=${1:?usage: include_rooms.sh <src folder>}
declare -A level=([text]=0 [bank]=1 [files]=2 [platform]=3 [app]=4 [pages]=4 [tools]=4 [res]=4)
# Files of later rooms that are built into the plain tests too.
wx_free=(platform/PlaceBeside app/CommandLine)
status=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  room=${rel%%/*}
  [[ -n ${level[$room]:-} ]] || { echo "$rel: not in a known room"; status=1; continue; }
  own=${level[$room]}
  base=${rel%.*}
  plain=0
  [[ $own -le 2 ]] && plain=1
  for name in "${wx_free[@]}"; do [[ $base == "$name" ]] && plain=1; done
  while IFS= read -r inc; do
    target=${inc%%/*}
    if [[ -n ${level[$target]:-} && ${level[$target]} -gt $own ]]; then
      echo "$rel includes $inc from a later room"; status=1
    fi
    if [[ $plain -eq 1 && ( $inc == wx/* || $inc == gtk/* || $inc == gdk/* || $inc == glib* ||
          ( $target == platform && $inc != platform/PlaceBeside.h ) ) ]]; then
      echo "$rel holds no window code, yet includes $inc"; status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
exit $status
