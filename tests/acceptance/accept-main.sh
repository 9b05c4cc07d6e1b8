#!/bin/bash
# The real program in a real window: type a loan, press Enter, save the table through the
# real file dialog with F2, and check the saved file; then F3 ends the program with code 0.
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
xvfb_scratch
xvfb_start 98
app_start "$build"
xdotool type --delay 20 '100000'
xdotool key Tab
xdotool type --delay 20 '6'
xdotool key Return
sleep 0.5
xdotool key F2
sleep 1
xdotool type --delay 20 "$work/loan.txt"
xdotool key Return
sleep 1
[ -f "$work/loan.txt" ] || { echo "no file saved" >&2; exit 1; }
grep -q 'Payment: 599.55' "$work/loan.txt" || { echo "summary line wrong" >&2; exit 1; }
rows=$(grep -c '[A-Z][a-z][a-z] [0-9]\{4\}  ' "$work/loan.txt")
[ "$rows" -eq 360 ] || { echo "expected 360 rows, found $rows" >&2; exit 1; }
xdotool windowfocus --sync "$WID"
xdotool key F3
app_wait_end
[ -f "$XDG_CONFIG_HOME/tamrix/Tamrix.INI" ] || { echo "no profile written" >&2; exit 1; }
echo "accept-main: ok"
