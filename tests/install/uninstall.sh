#!/usr/bin/env bash
# Install and uninstall where others have been before. In a prefix that already holds empty
# folders of its own (bin/, the desktop entries', the icon theme's), the uninstall removes what
# the install put there, the caches it made for MERIX alone included, and leaves those folders as
# they were. Beside another program's desktop entry for CSV files, the install adds MERIX to the
# desktop database and the uninstall leaves it offering the other program alone. Staged under
# DESTDIR, as a package is built, the install leaves the caches to the package's system.
set -euo pipefail
build=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }
id=org.merix.Merix
# Every path under $1, folders marked with a trailing slash.
tree() { (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | sort); }

prefix=$work/empty
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/share/icons/hicolor"
before=$(tree "$prefix")
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake --build "$build" --target uninstall >/dev/null
[ "$(tree "$prefix")" = "$before" ] || fail "the uninstall left the prefix as: $(tree "$prefix")"

prefix=$work/shared
mkdir -p "$prefix/share/applications"
cat >"$prefix/share/applications/other.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Other
Exec=other %f
MimeType=text/csv;
ENTRY
cmake --install "$build" --prefix "$prefix" >/dev/null
cache=$prefix/share/applications/mimeinfo.cache
grep -qE "^text/csv=(other.desktop;$id.desktop|$id.desktop;other.desktop);$" "$cache" ||
  fail "CSV files not offered to both: $(cat "$cache")"
cmake --build "$build" --target uninstall >/dev/null
[ "$(tree "$prefix")" = "$(printf 'share/\nshare/applications/\n%s\n%s' \
  share/applications/mimeinfo.cache share/applications/other.desktop)" ] ||
  fail "the uninstall left the prefix as: $(tree "$prefix")"
grep -qx 'text/csv=other.desktop;' "$cache" || fail "the database still offers MERIX: $(cat "$cache")"

# Staged: no cache in the stage, and the uninstall takes the stage back.
mkdir "$work/stage"
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null
[ -f "$work/stage/usr/bin/merix" ] || fail "nothing installed under DESTDIR"
[ -z "$(find "$work/stage" -name '*.cache')" ] || fail "caches written into the stage"
cmake --build "$build" --target uninstall >/dev/null
[ -z "$(tree "$work/stage")" ] || fail "left in the stage: $(tree "$work/stage")"
# Nothing left to take back: said, and no failure.
again=$(cmake --build "$build" --target uninstall)
grep -q 'Nothing to uninstall' <<<"$again" || fail "a second uninstall did not say so: $again"
echo "install into folders that were there, beside another program, staged; uninstall: ok"
