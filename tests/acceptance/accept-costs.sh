#!/bin/bash
# Costs in the real window, driven from the keyboard: 250000 at 5 % over 360 months pays
# 1342.05; Alt+O opens Costs, where a price of 300000, a down payment of 50000 and an up-front
# premium of 1.75 % are typed and OK taken with Enter; Compute then reads the principal as the
# price less the down payment (its field shows 250000.00) and finances the premium: the
# payment is 1365.54, the payment of 254375, and the first row repays 305.64 of principal
# with 1059.90 of interest. The dialog is read as a screen reader reads it (AT-SPI): a dialog
# named "Costs" with every field named by its label. Then the same under a German desktop
# (LANG=de_DE.UTF-8, LANGUAGE=de): "Kosten" with German names, German numbers typed, the
# payment 1.365,54.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 86

# The names of window $1 as a screen reader finds them, into $work/names.txt; its role first.
names_of() {
    /usr/bin/python3 "$here/atspi_names.py" "$1" >"$work/names.txt" || fail "AT-SPI does not find \"$1\""
}
has_names() {
    local name
    for name in "$@"; do
        grep -qxF "$name" "$work/names.txt" || fail "AT-SPI does not find \"$name\""
    done
}

# Opens Costs with key $1 from the main window and waits for the dialog titled $2.
open_costs() {
    xdotool windowfocus --sync "$WID"
    xdotool mousemove --window "$WID" 80 54 click 1
    xdotool key "$1"
    dlg=$(wait_window "$2") || fail "$1 did not open \"$2\""
    xdotool windowfocus --sync "$dlg"
}

# The first row of the table as Ctrl+C copies it.
first_row() {
    xdotool mousemove --window "$WID" 300 400 click 1 key ctrl+Home
    printf 'untouched' | xclip -selection clipboard -i
    xdotool key ctrl+c
    sleep 0.3
    clip
}

# The principal field's text, as the clipboard has it.
principal_text() {
    xdotool mousemove --window "$WID" 80 54 click 1 key ctrl+a
    printf 'untouched' | xclip -selection clipboard -i
    xdotool key ctrl+c
    sleep 0.3
    clip
}

# --- English, the C form of numbers.
extras_start "$build"
names_of "Mortgage calculator v1.10"
has_names "Costs..."
got=$(payment_for 250000 5 360)
[ "$got" = 1342.05 ] || fail "no costs: payment $got, not 1342.05"

open_costs alt+o Costs
names_of Costs
[ "$(head -1 "$work/names.txt")" = dialog ] || fail "Costs is a $(head -1 "$work/names.txt") to AT-SPI"
has_names Price "Down payment" "Points (%)" "Lender's fees" "Other costs" "Prepaid interest" \
    "Mortgage insurance" "Mortgage insurance charged as" "Mortgage insurance ends" \
    "Up-front premium (%)" "Property tax" "Property tax charged as" \
    "Homeowner's insurance a year" "Association dues a month" OK Cancel
xdotool key alt+p
xdotool type --delay 20 300000
xdotool key alt+d
xdotool type --delay 20 50000
xdotool key alt+u
xdotool type --delay 20 1.75
xdotool key Return
wait_window_gone Costs || fail "Enter did not close Costs"
names_of "Mortgage calculator v1.10"
grep -q ', with costs$' "$work/names.txt" || fail "the line of terms does not say the costs are in force"

# The principal typed is not read: the price less the down payment is.
got=$(payment_for 1 5 360)
[ "$got" = 1365.54 ] || fail "with costs: payment $got, not 1365.54"
got=$(principal_text)
[ "$got" = 250000.00 ] || fail "with a down payment the principal field shows $got, not 250000.00"
row=$(first_row)
echo "$row" | grep -q '	305\.64	1059\.90	' || fail "the first row is not that of 254375: $row"

# Refused costs change nothing: a down payment at the price.
open_costs alt+o Costs
xdotool key alt+d ctrl+a
xdotool type --delay 20 300000
xdotool key Return
sleep 1
box=$(xdotool search --onlyvisible --name '^Costs$' | wc -l)
[ "$box" -ge 2 ] || fail "a down payment at the price was not refused"
xdotool key Return Escape
wait_window_gone Costs || fail "Esc did not close Costs"
got=$(payment_for 1 5 360)
[ "$got" = 1365.54 ] || fail "after a refusal: payment $got, not 1365.54"
quit

# --- German.
start_in de_DE.UTF-8 de 'Hypothekenrechner v1\.10'
got=$(payment_for 250000 5 360)
[ "$got" = 1.342,05 ] || fail "German, no costs: payment $got, not 1.342,05"
open_costs alt+k Kosten
names_of Kosten
[ "$(head -1 "$work/names.txt")" = dialog ] || fail "Kosten is a $(head -1 "$work/names.txt") to AT-SPI"
has_names Kaufpreis Anzahlung "Disagio (%)" "Gebühren der Bank" "Übrige Kosten" \
    "Vorausbezahlte Zinsen" Kreditausfallversicherung "Kreditausfallversicherung berechnet als" \
    "Kreditausfallversicherung endet" "Einmalprämie (%)" Grundsteuer \
    "Grundsteuer angegeben als" "Wohngebäudeversicherung im Jahr" "Hausgeld im Monat" OK \
    Abbrechen
xdotool key alt+k
xdotool type --delay 20 300.000
xdotool key alt+a
xdotool type --delay 20 50.000
xdotool key alt+p
xdotool type --delay 20 1,75
xdotool key Return
wait_window_gone Kosten || fail "Enter did not close Kosten"
got=$(payment_for 1 5 360)
[ "$got" = 1.365,54 ] || fail "German, with costs: payment $got, not 1.365,54"
got=$(principal_text)
[ "$got" = 250.000,00 ] || fail "German: the principal field shows $got, not 250.000,00"
quit
echo "accept-costs: ok"
