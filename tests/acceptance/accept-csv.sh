#!/bin/bash
# Export CSV from the table's context menu through the same file dialog as Save, keeping the
# suggested name: the file equals tamrix-calc's CSV of the same loan byte for byte.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
. "$here/extras-lib.sh"
extras_display "$1" 92

compute 100000 6 0
menu_key s
dlg=$(wait_window "Export CSV") || fail "no file dialog"
xdotool windowfocus --sync "$dlg"
xdotool key Return
for _ in $(seq 100); do [ -s "$work/schedule.csv" ] && break; sleep 0.1; done
[ -f "$work/schedule.csv" ] || fail "no schedule.csv written where the dialog started"
"$build/tamrix-calc" --solve payment --principal 100000 --apr 6 --months 360 --format csv \
    >"$work/expected.csv"
cmp "$work/schedule.csv" "$work/expected.csv" || fail "the CSV differs from tamrix-calc's"
[ "$(wc -l <"$work/schedule.csv")" -eq 361 ] || fail "the CSV does not hold 361 lines"
echo "accept-csv: ok"
