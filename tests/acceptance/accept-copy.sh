#!/bin/bash
# The table's Copy Table (menu and Ctrl+Shift+C) and Ctrl+C on a row, read back from the
# clipboard with xclip; before the first Compute the entries that need rows do nothing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
. "$here/extras-lib.sh"
extras_display "$1" 91

# Before the first Compute: Copy Table, Export CSV and Export PDF are disabled.
printf 'untouched' | xclip -selection clipboard -i
menu_key c
[ "$(clip)" = untouched ] || fail "Copy Table worked on an empty table"
xdotool key Escape
for entry in "s:Export CSV" "p:Export PDF"; do
    menu_key "${entry%%:*}"
    if wait_window "${entry#*:}" 2 >/dev/null; then fail "${entry#*:} opened on an empty table"; fi
    xdotool key Escape
done
xdotool mousemove --window "$WID" 300 300 click 1 key ctrl+shift+c
sleep 0.3
[ "$(clip)" = untouched ] || fail "Ctrl+Shift+C copied an empty table"

# 100000 at 6 % over 360 months, the payment computed.
compute 100000 6 0
expected=$(cd "$work" && "$build/tamrix-calc" --solve payment --principal 100000 --apr 6 \
    --months 360 --format csv | tr ',' '\t')
menu_key c
got=$(clip)
[ "$(printf '%s\n' "$got" | wc -l)" -eq 361 ] || fail "Copy Table: $(printf '%s\n' "$got" | wc -l) lines, not 361"
[ "$got" = "$expected" ] || fail "Copy Table differs from the schedule"
printf '%s\n' "$got" | head -1 | grep -qx $'Date\tPrincipal\tInterest\tRem. Principal\tTotal Interest' ||
    fail "Copy Table: title line wrong"
printf '%s\n' "$got" | sed -n 2p | grep -q $'\t99.55\t500.00\t99900.45\t500.00$' ||
    fail "Copy Table: first row wrong"
printf '%s\n' "$got" | tail -1 | grep -q $'\t596.57\t2.98\t0.00\t115838.19$' ||
    fail "Copy Table: last row wrong"
# Every line ends with LF, the last one too.
[ "$(xclip -selection clipboard -o | tail -c 1 | od -An -c | tr -d ' ')" = '\n' ] ||
    fail "Copy Table: the last line has no LF"

# Ctrl+Shift+C in the table gives the same text. (The table is clicked well below its top,
# which the strip above it moves with its line, and the second row chosen with the keys.)
printf 'untouched' | xclip -selection clipboard -i
xdotool mousemove --window "$WID" 60 400 click 1
xdotool key ctrl+Home Down
xdotool key ctrl+shift+c
sleep 0.3
[ "$(clip)" = "$expected" ] || fail "Ctrl+Shift+C differs from Copy Table"

# Ctrl+C on the second row: that row alone, no title line.
xdotool key ctrl+c
sleep 0.3
row2=$(printf '%s\n' "$expected" | sed -n 3p)
[ "$(clip)" = "$row2" ] || fail "Ctrl+C on row 2 gave '$(clip)', not '$row2'"
echo "accept-copy: ok"
