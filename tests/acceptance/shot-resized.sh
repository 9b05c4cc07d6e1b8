#!/bin/bash
# Takes a screenshot of the real window after a Compute and a resize to a wide, low shape,
# to see the proportional layout: every control scaled with the window, none overlapping.
# Usage: shot-resized.sh BUILD_DIR [OUTPUT.png]   (default: docs/tamrix-resized.png)
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here/../../docs/tamrix-resized.png}
. "$here/xvfb-lib.sh"
xvfb_scratch
xvfb_start 96
app_start "$build"
wid=$WID
xdotool type --delay 20 '250000'
xdotool key Tab
xdotool type --delay 20 '5.25'
xdotool key Return
sleep 0.5
xdotool windowmove --sync "$wid" 40 60
xdotool windowsize --sync "$wid" 940 520
sleep 0.8
import -window root -crop 980x600+20+40 "$out"
xdotool windowfocus --sync "$wid"
xdotool key F3
app_wait_end
echo "shot-resized: $out"
