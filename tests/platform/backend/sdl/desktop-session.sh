#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a test program on the X display that xvfb-run made, with a window manager on it:
#   xvfb-run -a sh desktop-session.sh PROGRAM [ARGS...]
openbox >/dev/null 2>&1 &
manager=$!
KIV_DESKTOP_SESSION=wm "$@"
status=$?
kill "$manager" 2>/dev/null
exit "$status"
