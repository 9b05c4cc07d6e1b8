#!/bin/bash
# Chart... from the table's context menu: one "Loan Chart" window, brought back by a second
# Chart...; a screen reader (AT-SPI, in a D-Bus session of the script's own with the
# accessibility bus) finds it as a window of its own; its context menu saves the picture as
# PNG and as SVG; Esc closes it.
# With TAMRIX_CHART_SHOT=FILE it also leaves a picture of the window there (for the README).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 94
extras_start "$build"
count_charts() { xdotool search --onlyvisible --name '^Loan Chart$' 2>/dev/null | wc -l; }

compute 100000 6 0
menu_key h
chart=$(wait_window "Loan Chart") || fail "no chart window"
# Again, where the chart does not cover the table.
menu_key h 40 300
sleep 0.5
[ "$(count_charts)" -eq 1 ] || fail "a second Chart... opened a second window"
# A window of its own to the screen reader, which then says that it opened; not a filler.
role=$(/usr/bin/python3 "$here/atspi_window.py" "Loan Chart") || fail "AT-SPI does not find the chart"
case "$role" in frame | dialog) ;; *) fail "Loan Chart is a $role to AT-SPI, not a frame or a dialog" ;; esac

# Saves the picture from the chart's context menu: $1 the mnemonic, $2 PNG or SVG, $3 file.
save_chart() {
    menu_open "$chart" 300 200 || fail "the chart's context menu did not open"
    xdotool key "$1"
    local dlg
    dlg=$(wait_window "Save Chart as $2") || fail "no file dialog for $2"
    xdotool windowfocus --sync "$dlg"
    xdotool key ctrl+a
    xdotool type --delay 10 "$3"
    xdotool key Return
    wait_window_gone "Save Chart as $2" || fail "the $2 dialog stayed open"
    for _ in $(seq 50); do [ -s "$3" ] && break; sleep 0.1; done
}
save_chart n PNG "$work/chart.png"
identify "$work/chart.png" | grep -q 'PNG' || fail "chart.png is not a PNG picture"
if [ -n "${TAMRIX_CHART_SHOT:-}" ]; then
    sleep 1
    import -window "$chart" "$TAMRIX_CHART_SHOT"
fi

# A Compute that refills the table redraws the open chart: its totals are the new table's.
compute 1000 12 0
last=$("$build/tamrix-calc" --solve payment --principal 1000 --apr 12 --months 360 --format csv |
    tail -1)
IFS=, read -r date _ _ _ total <<<"$last"
save_chart v SVG "$work/chart.svg"
grep -q '<svg' "$work/chart.svg" || fail "chart.svg is not an SVG picture"
grep -q "Total interest: $total" "$work/chart.svg" || fail "the chart kept the old totals"
grep -q "Last payment: $date" "$work/chart.svg" || fail "the chart kept the old last payment"

xdotool windowactivate --sync "$chart"
xdotool key Escape
wait_window_gone "Loan Chart" || fail "Esc did not close the chart"
kill -0 "$APP_PID" || fail "the program ended"
echo "accept-chart: ok"
