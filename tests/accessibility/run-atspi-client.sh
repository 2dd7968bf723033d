# SPDX-License-Identifier: MIT
#!/usr/bin/env bash
# Runs atspi_client.py against the demo program in a private session bus with its own
# accessibility bus, on a virtual X display:  run-atspi-client.sh <demo program>
# Exits 77 (skipped) with the reason when something the session needs is missing.
set -euo pipefail
demo="$1"
here="$(cd "$(dirname "$0")" && pwd)"

skip() {
  echo "SKIPPED: $*"
  exit 77
}
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed (package dbus-daemon)"
command -v xvfb-run >/dev/null || skip "xvfb-run is not installed (package xvfb)"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "the accessibility bus launcher is not installed (package at-spi2-core)"
# pyatspi comes with Debian's own Python, not with one a version manager put first.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is not importable by $python (package python3-pyatspi)"

# The demo must not inherit a switch that turns the bridge off.
unset NO_AT_BRIDGE
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  dbus-run-session -- "$python" "$here/atspi_client.py" "$demo"
