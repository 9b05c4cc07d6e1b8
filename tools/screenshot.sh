#!/bin/bash
# Starts the real program under Xvfb, computes the 100000 / 6 % / 360 loan and writes a
# screenshot of the window to the given file (default docs/tamrix.png).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/tamrix.png}
. "$root/tests/acceptance/xvfb-lib.sh"
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config" HOME="$work"
xvfb_start 96
app_start "$root/build"
xdotool type --delay 20 '100000'
xdotool key Tab
xdotool type --delay 20 '6'
xdotool key Return
sleep 1
xwd -silent -id "$WID" | convert xwd:- "$out"
echo "wrote $out"
