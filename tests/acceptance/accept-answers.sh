#!/bin/bash
# Right answers or a clear refusal, in the real window: a typed number that is no number is
# refused with a box that names its field, the focus goes back into the field with its text
# selected and the table stays; payments below the principal are refused when the APR is
# solved; the months field takes 1000 months, steps from a computed 926 to 927 and stops at 0.
# Message boxes are read as a screen reader reads them, through AT-SPI, in a D-Bus session
# of the script's own with the accessibility bus.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 90
extras_start "$build"

# Waits for the next message box, reads its text into $box and closes it with Enter.
box=
read_box() {
    local id
    id=$(wait_window "Error!" 10) || fail "no message box for $1"
    box=$(/usr/bin/python3 "$here/atspi_box.py") || fail "the box for $1 cannot be read"
    xdotool windowfocus --sync "$id" key Return
    wait_window_gone "Error!" || fail "the message box for $1 did not close"
    sleep 0.3
}

# Copies the field or table that has the focus (Ctrl+C on what is selected).
copied() {
    printf 'untouched' | xclip -selection clipboard -i
    xdotool key "$1"
    sleep 0.3
    clip
}

# 1000 months typed give 1000 rows (481 and more were once put back to the old value). The
# months come first: once a screen reader has read a box, the accessibility bridge takes its
# time over a table of 1000 rows.
compute 100000 6 0
xdotool windowfocus --sync "$WID" key F8
xdotool mousemove --window "$WID" 80 54 click 1 key Tab Tab ctrl+a
xdotool type --delay 20 1000
xdotool key Tab Return
sleep 1
last=$(cd "$work" && "$build/tamrix-calc" --solve payment --principal 100000 --apr 6 \
    --months 1000 --format csv | tail -1 | tr ',' '\t')
xdotool mousemove --window "$WID" 300 300 click 1 key ctrl+End
[ "$(copied ctrl+c)" = "$last" ] || fail "1000 months: the last row is '$(clip)', not '$last'"

# A computed 926 months steps up to 927 (it once wrapped round to 0).
compute 100000 0.5 130.25 F7
xdotool mousemove --window "$WID" 80 54 click 1 key Tab Tab
[ "$(copied ctrl+c)" = 926 ] || fail "the months computed are not 926"
xdotool key Up ctrl+a
[ "$(copied ctrl+c)" = 927 ] || fail "Up from 926 gave '$(clip)'"
# Down at 0 stays at 0.
xdotool type --delay 20 0
xdotool key Down ctrl+a
[ "$(copied ctrl+c)" = 0 ] || fail "Down from 0 gave '$(clip)'"
xdotool type --delay 20 360

# The payment of 100000 at 6 % over 360 months.
compute 100000 6 0 F8
table=$(cd "$work" && "$build/tamrix-calc" --solve payment --principal 100000 --apr 6 \
    --months 360 --format csv | tr ',' '\t')

# "100,000": once read as 100 without a word, now refused naming the principal.
xdotool mousemove --window "$WID" 80 54 click 1 key ctrl+a
xdotool type --delay 20 '100,000'
xdotool key Return
read_box "100,000"
printf '%s\n' "$box" | grep -qx 'The principal is not a number. Type it with digits and a full stop as the decimal point, without grouping: 100000 or 99999.91.' ||
    fail "100,000: the box said '$box'"
# The focus is back in the principal field with its whole text selected.
[ "$(copied ctrl+c)" = "100,000" ] || fail "100,000: the principal's text is not selected in a focused field"
# The table is the one computed before.
xdotool mousemove --window "$WID" 300 300 click 1
[ "$(copied ctrl+shift+c)" = "$table" ] || fail "100,000: the table changed"

# 100000 repaid by 360 payments of 200 (72000 in all), the APR solved: refused.
compute 100000 x 200 F6
read_box "payments below the principal"
printf '%s\n' "$box" | grep -qx 'These payments add up to less than the principal, so no rate repays it. Raise the payment or the number of months, or lower the principal.' ||
    fail "payment 200: the box said '$box'"
xdotool mousemove --window "$WID" 300 300 click 1
[ "$(copied ctrl+shift+c)" = "$table" ] || fail "payment 200: the table changed"

xdotool windowfocus --sync "$WID" key alt+F4
app_wait_end
echo "accept-answers: ok"
