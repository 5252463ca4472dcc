#!/usr/bin/env bash
# Install and uninstall where others have been before: in a prefix that already holds an empty
# bin/ and another program's desktop entry for CSV files, the install adds MERIX to the desktop
# database beside it, and the uninstall removes only what the install put there, keeps the folders
# that were there, and leaves the database offering the other program alone. Staged under
# DESTDIR, as a package is built, the install leaves the caches to the package's system.
set -euo pipefail
build=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }
id=org.merix.Merix
# Every path under $1, folders marked with a trailing slash.
tree() { (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | sort); }

prefix=$work/shared
mkdir -p "$prefix/bin" "$prefix/share/applications"
cat >"$prefix/share/applications/other.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Other
Exec=other %f
MimeType=text/csv;
ENTRY
before=$(tree "$prefix")
cmake --install "$build" --prefix "$prefix" >/dev/null
grep -qE "^text/csv=(other.desktop;$id.desktop|$id.desktop;other.desktop);$" \
  "$prefix/share/applications/mimeinfo.cache" ||
  fail "CSV files not offered to both: $(cat "$prefix/share/applications/mimeinfo.cache")"
cmake --build "$build" --target uninstall >/dev/null
diff -u <(printf '%s\nshare/applications/mimeinfo.cache\n' "$before" | sort) <(tree "$prefix") ||
  fail "the uninstall did not leave the prefix as it was, with a refreshed desktop database"
grep -qx 'text/csv=other.desktop;' "$prefix/share/applications/mimeinfo.cache" ||
  fail "the desktop database still offers MERIX: $(cat "$prefix/share/applications/mimeinfo.cache")"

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
echo "install beside other programs, uninstall, staged install: ok"
