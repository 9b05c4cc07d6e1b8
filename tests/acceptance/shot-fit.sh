#!/bin/bash
# Screenshots of the real window showing every text whole: the first start at
# QT_SCALE_FACTOR=2 on a high-DPI screen, and the window sized down as far as it goes.
# Usage: shot-fit.sh BUILD_DIR [OUTPUT_DIR]   (default: docs/)
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here/../../docs}
. "$here/xvfb-lib.sh"
xvfb_scratch

# The first start, no profile, at scale factor 2 on a 2560 x 1600 screen.
TAMRIX_XVFB_SCREEN=2560x1600x24 xvfb_start 94
QT_SCALE_FACTOR=2 app_start "$build"
sleep 1
import -window root -trim +repage "$out/tamrix-scale2.png"
xdotool key F3
app_wait_end
xvfb_stop

# Sized down to 1 x 1 by the window manager: the window stops at its minimum size.
rm -rf "$XDG_CONFIG_HOME"
xvfb_start 94
app_start "$build"
xdotool type --delay 20 '250000'
xdotool key Tab
xdotool type --delay 20 '5.25'
xdotool key Return
sleep 0.5
xdotool windowmove --sync "$WID" 20 40
xdotool windowsize "$WID" 1 1
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID")"
import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 80))+0+0" "$out/tamrix-minimum.png"
echo "minimum size: ${WIDTH}x${HEIGHT}"
xdotool windowfocus --sync "$WID"
xdotool key F3
app_wait_end
echo "shot-fit: $out/tamrix-scale2.png $out/tamrix-minimum.png"
