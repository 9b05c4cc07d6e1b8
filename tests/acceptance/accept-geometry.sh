#!/bin/bash
# The window's place and size between runs, on a real X display: the first run opens at the
# default tenth inset, the user moves and sizes the window and exits; the next runs open at
# exactly that place and size. A profile of random bytes starts with the defaults again.
# Usage: accept-geometry.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
xvfb_scratch
profile="$XDG_CONFIG_HOME/tamrix/Tamrix.INI"
xvfb_start 97

# Prints "x y width height" of the window's client area on the screen, top-left origin.
# (xwininfo's absolute position: xdotool's is skewed by the frame under a window manager.)
geometry() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ {x=$2+0} /Absolute upper-left Y/ {y=$2+0}
        /^ *Width/ {w=$2+0} /^ *Height/ {h=$2+0}
        END {print x, y, w, h}'
}
expect_geometry() {
    local wid=$1 want=$2 what=$3 got
    got=$(geometry "$wid")
    if [ "$got" != "$want" ]; then
        echo "accept-geometry: $what: window at '$got', expected '$want'" >&2
        exit 1
    fi
}
# Starts the program in this shell (app_start keeps its process id in APP_PID, which a
# command substitution would lose); the window id goes to $wid.
start() {
    app_start "$build"
    wid=$WID
    sleep 0.5
}
run_and_exit() {
    local wid=$1
    xdotool windowfocus --sync "$wid"
    xdotool key F3
    app_wait_end
}

# 1. No profile: on 1024 x 768 the window opens at x 102, 76 from the bottom, 819 x 614,
#    so its top edge is 768 - 76 - 614 = 78 from the top.
start
expect_geometry "$wid" "102 78 819 614" "first run without a profile"

# 2. The user moves and sizes it (the window system's own move and size), then exits with F3.
xdotool windowmove --sync "$wid" 200 150
xdotool windowsize --sync "$wid" 640 480
sleep 0.5
expect_geometry "$wid" "200 150 640 480" "after moving and sizing"
run_and_exit "$wid"
[ -s "$profile" ] || { echo "accept-geometry: no profile written" >&2; exit 1; }

# 3. The next run opens there, and so does the one after it, untouched in between.
for run in second third; do
    start
    expect_geometry "$wid" "200 150 640 480" "$run run"
    run_and_exit "$wid"
done

# 4. A profile of random bytes: the defaults again, and a clean profile written at exit.
head -c 4096 /dev/urandom > "$profile"
start
expect_geometry "$wid" "102 78 819 614" "random-bytes profile"
run_and_exit "$wid"
grep -q '^\[Tamrix\]' "$profile" || { echo "accept-geometry: profile not rewritten" >&2; exit 1; }

echo "accept-geometry: ok"
