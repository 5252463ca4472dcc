#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks it file by file, validates the
# desktop entry and the metainfo, then starts the installed program as a user who may not write
# to its folder: its settings must then live in that user's configuration folder.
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
  share/doc/merix/LICENSE
  share/merix/help.htm
  share/merix/sample.csv
  "share/metainfo/$id.metainfo.xml"
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
for picture in "$source"/src/res/help/*.png; do
  expected+=("share/merix/help/$(basename "$picture")")
done
diff -u <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . ! -type d | cut -c3- | sort) ||
  fail "the installed files differ from the expected list"

[ -x "$prefix/bin/merix" ] || fail "bin/merix is not executable"
for pair in src/res/help.htm:share/merix/help.htm samples/sample.csv:share/merix/sample.csv \
            LICENSE:share/doc/merix/LICENSE "dist/$id.desktop:share/applications/$id.desktop" \
            "dist/$id.metainfo.xml:share/metainfo/$id.metainfo.xml"; do
  cmp "$source/${pair%%:*}" "$prefix/${pair#*:}" || fail "${pair#*:} is not ${pair%%:*}"
done
for picture in "$source"/src/res/help/*.png; do
  cmp "$picture" "$prefix/share/merix/help/$(basename "$picture")"
done
grep -q '^MIT License' "$prefix/share/doc/merix/LICENSE" || fail "LICENSE is not the MIT licence"

# Each icon: a PNG of its size with an alpha channel (IHDR: width, height, depth 8, RGBA).
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
  header=$(od -An -tu1 -j12 -N14 "$icon" | tr -s ' \n' ' ')
  want=" 73 72 68 82 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256)) 8 6 "
  [ "$header" = "$want" ] || fail "icon $size: header$header, expected$want"
done

desktop=$prefix/share/applications/$id.desktop
for line in 'Type=Application' 'Name=MERIX' 'Exec=merix' "Icon=$id" 'Categories=Education;'; do
  grep -qx "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -q '^Comment=' "$desktop" && grep -q '^Comment\[ja\]=' "$desktop" ||
  fail "desktop entry lacks an English or a Japanese comment"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for element in "<id>$id</id>" '<project_license>MIT</project_license>' \
               '<metadata_license>CC0-1.0</metadata_license>' \
               "<launchable type=\"desktop-id\">$id.desktop</launchable>"; do
  grep -qF "$element" "$metainfo" || fail "metainfo lacks $element"
done
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"

# An unprivileged user with a settings file in ~/.config/merix; the program's folder is not
# theirs. The program reads the file from there and writes it back there at exit.
home=$work/home
mkdir -p "$home/.config/merix"
printf 'Q_Num= 7\r\ntime=9\r\nAutoComment=1' >"$home/.config/merix/merix.ini"
chmod 555 "$prefix/bin"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home"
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
[ ! -e "$prefix/bin/merix.ini" ] || fail "merix.ini written beside the installed program"
echo "installed tree, validators and settings in the user's configuration folder: ok"
