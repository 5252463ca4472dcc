#!/usr/bin/env bash
# scripts/ensure-packages for a user who is neither root nor has sudo: a stand-in dpkg reports a
# package missing, and the script must name it and the command that installs it, and fail.
set -euo pipefail
script=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "$*" >&2; exit 1; }

# A PATH of only what the script needs: no sudo, no apt-get, and a dpkg that knows one package.
mkdir "$work/bin"
for tool in bash env id; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
cat >"$work/bin/dpkg" <<'STANDIN'
#!/bin/sh
[ "$1" = -s ] && [ "$2" = present-package ]
STANDIN
chmod 755 "$work/bin/dpkg"
cp "$script" "$work/ensure-packages"
chmod 755 "$work/ensure-packages"

as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
status=0
"${as_user[@]}" env -i PATH="$work/bin" bash "$work/ensure-packages" present-package lintian xvfb \
  >"$work/out" 2>"$work/err" || status=$?
cat "$work/out" "$work/err"
[ "$status" -ne 0 ] || fail "the script succeeded with packages missing"
grep -q 'Missing Debian packages: lintian xvfb$' "$work/err" || fail "missing packages not named"
grep -qx '  apt-get install --no-install-recommends lintian xvfb' "$work/err" ||
  fail "no command to install them"
! grep -q 'present-package' "$work/err" || fail "a present package named as missing"
! grep -q 'command not found' "$work/err" || fail "the script ran a command that is not there"

# Nothing missing: nothing to do, whoever runs it.
"${as_user[@]}" env -i PATH="$work/bin" bash "$work/ensure-packages" present-package ||
  fail "the script failed with nothing missing"
echo "ensure-packages without root or sudo: ok"
