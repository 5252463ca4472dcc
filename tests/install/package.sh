#!/usr/bin/env bash
# Makes the Debian package as its maker named in DEBFULLNAME and DEBEMAIL, checks its control
# fields and has lintian check it (its output in the log; any error or warning not overridden by
# the package fails), looks for placeholder addresses in it, unpacks it into a throw-away root,
# starts that merix in the X server, finds its window by caption and has About, Help hand the
# installed help page to the desktop: once where a handler for web pages is registered (a
# stand-in records what it is given), where the version window's help button, clicked, must hand
# over the same page, and once where none is and xdg-open finds no browser, which the program must
# report in a message box. A screenshot of that box is kept.
set -euo pipefail
build=$1
close_request=$2
screenshots=$3
. "$(dirname "$0")/program_window.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

maker='Package Maker <maker@merix.test>'
DEBFULLNAME='Package Maker' DEBEMAIL=maker@merix.test \
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
debs=("$work"/out/merix_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single merix package made"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = merix ] || fail "package name"
[ "$(field Version)" = 1.0-1 ] || fail "version $(field Version), expected 1.0-1"
[ "$(field Maintainer)" = "$maker" ] || fail "maintainer $(field Maintainer), expected $maker"
[ -z "$(field Homepage)" ] || fail "a Homepage field: $(field Homepage)"
depends=$(field Depends)
for needed in fonts-noto-cjk xdg-utils libwxgtk3.2-1 libwxbase3.2-1 libc6 libstdc++6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

echo "lintian $(basename "$deb"):"
lintian --tag-display-limit 0 "$deb" 2>&1 | tee "$work/lintian" || true
! grep -E '^[EW]: ' "$work/lintian" >/dev/null || fail "lintian reports errors or warnings"

root=$work/root
dpkg -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"
[ "$(zcat "$root/usr/share/doc/merix/changelog.Debian.gz" | grep '^ -- ' | cut -d' ' -f3-5)" = \
  "$maker" ] || fail "the changelog is not signed by $maker"
# No placeholder address anywhere: the control files, and every installed file (the program's
# window texts are in the program), the compressed ones read through.
found=$(find "$work/control" "$root" -type f -exec zgrep -alE 'example\.(org|com|net)' {} + || true)
[ -z "$found" ] || fail "a placeholder address in: $found"
for file in usr/bin/merix usr/share/merix/help.htm usr/share/merix/sample.csv \
            usr/share/applications/org.merix.Merix.desktop usr/share/man/man1/merix.1.gz \
            usr/share/doc/merix/copyright usr/share/doc/merix/changelog.Debian.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
page=$root/usr/share/merix/help.htm

# Stand-ins that record what they are given: a web browser known to the desktop, and xdg-open,
# which here finds no browser, as it ends when none is installed.
mkdir -p "$work/bin" "$work/data/applications" "$work/config"
cat >"$work/bin/record-page" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$work/browser"
STANDIN
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$work/xdg-open"
exit 3
STANDIN
chmod +x "$work/bin/record-page" "$work/bin/xdg-open"
cat >"$work/data/applications/merix-test-browser.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Test browser
Exec=$work/bin/record-page %f
MimeType=text/html;
ENTRY
printf '[Default Applications]\ntext/html=merix-test-browser.desktop\n' >"$work/config/mimeapps.list"

# The visible windows of process $1 captioned "merix" (the program's messages), other than its
# main window $2; the search ignores case, so "MERIX" would match too.
message_boxes() {
  xdotool search --all --onlyvisible --pid "$1" --name '^merix$' 2>/dev/null | grep -vx "$2" || true
}

wait_for_file() {
  for _ in $(seq 1 50); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
}

# A handler for web pages: it gets the page, and nothing is reported.
HOME=$work XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" PATH="$work/bin:$PATH" \
  "$root/usr/bin/merix" 2>"$work/stderr" &
pid=$!
win=$(find_merix_window "$pid")
choose_help "$win"
wait_for_file "$work/browser"
[ "$(cat "$work/browser" 2>/dev/null)" = "$page" ] ||
  fail "Help opened '$(cat "$work/browser" 2>/dev/null)', not the installed help page"
sleep 0.5
[ -z "$(message_boxes "$pid" "$win")" ] || fail "a message was shown although the page was opened"
# The version window and its help button, clicked at its middle (at 96 dpi, 214, 97 in the
# window), hand over the same page. Its caption is compared in UTF-8: xdotool matches the legacy
# name, which holds the Japanese in another encoding.
choose_help "$win" version
version=""
for _ in $(seq 1 50); do
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --classname . 2>/dev/null); do
    [ "$(xprop -id "$w" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = "MERIXのﾊﾞｰｼﾞｮﾝ情報"' ] &&
      version=$w
  done
  [ -n "$version" ] && break
  sleep 0.1
done
[ -n "$version" ] || fail "About, Version showed no version window"
xdotool mousemove --window "$version" 214 97 click 1
for _ in $(seq 1 50); do
  [ "$(wc -l <"$work/browser")" -ge 2 ] && break
  sleep 0.1
done
[ "$(sed -n 2p "$work/browser")" = "$page" ] ||
  fail "the version window's button opened '$(sed -n 2p "$work/browser")', not the help page"
close_merix "$pid" "$win" "$close_request"
# Nothing on the terminal in normal use.
[ ! -s "$work/stderr" ] || fail "merix wrote to the terminal: $(cat "$work/stderr")"

# No handler: the system's data folders less their applications, so that no installed browser
# is found; xdg-open is tried, finds none either, and the program says so.
mkdir -p "$work/nobrowser" "$work/empty"
for dir in /usr/share/*/; do
  name=$(basename "$dir")
  [ "$name" = applications ] || ln -s "$dir" "$work/nobrowser/$name"
done
HOME=$work XDG_DATA_HOME="$work/empty" XDG_DATA_DIRS="$work/nobrowser" \
  XDG_CONFIG_HOME="$work/empty" PATH="$work/bin:$PATH" "$root/usr/bin/merix" 2>"$work/stderr" &
pid=$!
win=$(find_merix_window "$pid")
choose_help "$win"
box=""
for _ in $(seq 1 100); do
  box=$(message_boxes "$pid" "$win" | head -n1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message that no browser was found"
[ "$(cat "$work/xdg-open" 2>/dev/null)" = "$page" ] ||
  fail "xdg-open was given '$(cat "$work/xdg-open" 2>/dev/null)', not the installed help page"
[ "$(wc -l <"$work/browser")" -eq 2 ] || fail "the registered browser was used without a handler"
mkdir -p "$screenshots"
# Drawn a moment after it is mapped.
sleep 1.5
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$screenshots/help_without_browser.png"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Return
for _ in $(seq 1 50); do
  [ -z "$(message_boxes "$pid" "$win")" ] && break
  sleep 0.1
done
close_merix "$pid" "$win" "$close_request"
echo "package $(basename "$deb"): fields, lintian, files, window and help page: ok"
