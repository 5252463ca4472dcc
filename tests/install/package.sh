#!/usr/bin/env bash
# Makes the Debian package, checks its control fields, unpacks it into a throw-away root, starts
# that merix in the X server, finds its window by caption and has About, Help hand the installed
# help page to the desktop (a stand-in xdg-open records it), then closes the program.
set -euo pipefail
build=$1
close_request=$2
. "$(dirname "$0")/program_window.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
debs=("$work"/out/merix_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single merix package made"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = merix ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "The MERIX project" ] || fail "maintainer field"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-noto-cjk xdg-utils libwxgtk3.2-1 libwxbase3.2-1 libc6 libstdc++6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
for file in usr/bin/merix usr/share/merix/help.htm usr/share/merix/sample.csv \
            usr/share/applications/org.merix.Merix.desktop; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done

mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STANDIN
chmod +x "$work/bin/xdg-open"
HOME=$work PATH="$work/bin:$PATH" "$root/usr/bin/merix" 2>"$work/stderr" &
pid=$!
win=$(find_merix_window "$pid")
choose_help "$win"
for _ in $(seq 1 50); do
  [ -s "$work/opened" ] && break
  sleep 0.1
done
[ "$(cat "$work/opened" 2>/dev/null)" = "$root/usr/share/merix/help.htm" ] ||
  fail "Help opened '$(cat "$work/opened" 2>/dev/null)', not the installed help page"
close_merix "$pid" "$win" "$close_request"
# Nothing on the terminal in normal use.
[ ! -s "$work/stderr" ] || fail "merix wrote to the terminal: $(cat "$work/stderr")"
echo "package $(basename "$deb"): fields, files, window and help page: ok"
