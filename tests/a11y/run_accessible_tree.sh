#!/usr/bin/env bash
# Runs the accessibility test in a D-Bus session of its own, where the toolkit finds the
# accessibility bus that a desktop starts for its screen reader; the rest of the suite runs
# without one (NO_AT_BRIDGE). Debian's pyatspi belongs to the system's Python.
set -euo pipefail
unset NO_AT_BRIDGE GTK_A11Y
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessible_tree.py" "$@"
