#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks it file by file, with the
# desktop's caches the install refreshes (CSV files offered to MERIX), validates the desktop entry
# and the metainfo, then starts the installed program as a user of a temporary home whose prefix
# is writable, as ~/.local is: its settings must live in that home's configuration folder, never
# beside the program. The desktop entry opens a file given to it. Last, the uninstall target
# takes it all back, the prefix it created included.
set -euo pipefail
build=$1
source=$2
close_request=$3
. "$(dirname "$0")/program_window.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "$*" >&2; exit 1; }

id=org.merix.Merix
expected=(
  bin/merix
  "share/applications/$id.desktop"
  share/applications/mimeinfo.cache
  share/doc/merix/copyright
  share/man/man1/merix.1.gz
  share/merix/help.htm
  share/merix/sample.csv
  "share/metainfo/$id.metainfo.xml"
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
expected+=(share/icons/hicolor/icon-theme.cache)
for picture in "$source"/src/res/help/*.png; do
  expected+=("share/merix/help/$(basename "$picture")")
done
diff -u <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . ! -type d | cut -c3- | sort) ||
  fail "the installed files differ from the expected list"

[ -x "$prefix/bin/merix" ] || fail "bin/merix is not executable"
for pair in src/res/help.htm:share/merix/help.htm samples/sample.csv:share/merix/sample.csv \
            dist/debian/copyright:share/doc/merix/copyright "dist/$id.desktop:share/applications/$id.desktop" \
            "dist/$id.metainfo.xml:share/metainfo/$id.metainfo.xml"; do
  cmp "$source/${pair%%:*}" "$prefix/${pair#*:}" || fail "${pair#*:} is not ${pair%%:*}"
done
for picture in "$source"/src/res/help/*.png; do
  cmp "$picture" "$prefix/share/merix/help/$(basename "$picture")"
done
grep -qx 'License: Expat' "$prefix/share/doc/merix/copyright" || fail "the copyright names no licence"
tail -n +5 "$source/LICENSE" | sed 's/^$/./; s/^/ /' >"$work/licence"
grep -qzF "$(cat "$work/licence")" "$prefix/share/doc/merix/copyright" ||
  fail "the copyright file lacks the text of LICENSE"
# Compressed without a name or a time: flags byte 0, time bytes 0.
man=$prefix/share/man/man1/merix.1.gz
[ "$(od -An -tu1 -j3 -N5 "$man" | tr -s ' ')" = " 0 0 0 0 0" ] || fail "merix.1.gz has a name or time"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'QUESTION FILE' 'EXIT STATUS'; do
  zgrep -qx ".SH $section" "$man" || fail "the manual page lacks $section"
done

# Each icon: a PNG of its size with an alpha channel (IHDR: width, height, depth 8, RGBA).
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
  header=$(od -An -tu1 -j12 -N14 "$icon" | tr -s ' \n' ' ')
  want=" 73 72 68 82 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256)) 8 6 "
  [ "$header" = "$want" ] || fail "icon $size: header$header, expected$want"
done

desktop=$prefix/share/applications/$id.desktop
for line in 'Type=Application' 'Name=MERIX' 'Exec=merix %f' 'MimeType=text/csv;' "Icon=$id" \
            'Categories=Education;'; do
  grep -qx "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -q '^Comment=' "$desktop" && grep -q '^Comment\[ja\]=' "$desktop" ||
  fail "desktop entry lacks an English or a Japanese comment"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for element in "<id>$id</id>" '<project_license>MIT</project_license>' \
               '<metadata_license>CC0-1.0</metadata_license>' \
               "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
               '<mediatype>text/csv</mediatype>'; do
  grep -qF "$element" "$metainfo" || fail "metainfo lacks $element"
done
desktop-file-validate "$desktop"
grep -qx "text/csv=$id.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
  fail "the desktop database does not offer MERIX for CSV files: $(cat "$prefix/share/applications/mimeinfo.cache")"
grep -qaF "$id" "$prefix/share/icons/hicolor/icon-theme.cache" || fail "the icon cache lacks the icon"
appstreamcli validate --no-net "$metainfo"

# An unprivileged user with a settings file in ~/.config/merix and no XDG_CONFIG_HOME; the
# program's folder is theirs too. The program reads the file from there and writes it back there
# at exit, and never into its own folder on the PATH.
home=$work/home
mkdir -p "$home/.config/merix"
printf 'Q_Num= 7\r\ntime=9\r\nAutoComment=1' >"$home/.config/merix/merix.ini"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home" "$prefix"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# The X server's key, readable by that user.
if [ -n "${XAUTHORITY:-}" ]; then
  install -m 644 "$XAUTHORITY" "$work/Xauthority"
fi
"${as_user[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="$work/Xauthority" \
  PATH=/usr/bin:/bin GSETTINGS_BACKEND=memory "$prefix/bin/merix" &
pid=$!
win=$(find_merix_window "$pid")
close_merix "$pid" "$win" "$close_request"
[ "$(cat "$home/.config/merix/merix.ini")" = $'Q_Num=7\r\ntime=9\r\nAutoComment=1' ] ||
  fail "settings not read and written back in ~/.config/merix: $(od -c "$home/.config/merix/merix.ini")"
[ "$(ls "$prefix/bin")" = merix ] || fail "written beside the installed program: $(ls "$prefix/bin")"

# The desktop entry's Exec with a file, as a file manager's "Open with" runs it.
cp "$source/samples/sample.csv" "$home/drill.csv"
[ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$home/drill.csv"
"${as_user[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="$work/Xauthority" \
  PATH="$prefix/bin:/usr/bin:/bin" GSETTINGS_BACKEND=memory gio launch "$desktop" "$home/drill.csv"
pid=""
for _ in $(seq 1 100); do
  pid=$(pgrep -nx -f "merix $home/drill.csv" || true)
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || fail "the desktop entry started no merix with the file"
win=$(find_merix_window "$pid" "$home/drill.csv")
"$close_request" "$win"
timeout 10 tail --pid="$pid" -f /dev/null || fail "merix started by the desktop entry did not end"

cmake --build "$build" --target uninstall >/dev/null
[ ! -e "$prefix" ] || fail "left after the uninstall: $(find "$prefix")"
echo "installed tree, caches, validators, settings in the user's configuration folder, Open with," \
     "uninstall: ok"
