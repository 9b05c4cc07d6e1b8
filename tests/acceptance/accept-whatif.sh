#!/bin/bash
# What If in the real window: opened from the table's context menu, an extra of 100 a month
# saves the interest and moves the payoff date that tamrix-calc --extra 100 gives, its CSV is
# tamrix-calc's byte for byte, a second plan adds its column and its lines to the chart, Esc
# closes the window; after a restart and a Compute the plans are there again, and a damaged
# plan in the profile is dropped. The window is read as a screen reader reads it (AT-SPI), in
# a D-Bus session of the script's own with the accessibility bus: a window of its own (a frame
# or a dialog) named "What If". With TAMRIX_WHATIF_SHOT=FILE it also leaves a picture of the
# window with its two plans there (for the README).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 89

# The window as a screen reader finds it; $1 is a Python expression over "w", the JSON.
seen() {
    /usr/bin/python3 "$here/atspi_whatif.py" >"$work/seen.json" || fail "AT-SPI cannot read What If"
    /usr/bin/python3 -c "import json,sys; w=json.load(open(sys.argv[1])); print($1)" "$work/seen.json"
}

# Fails with $3 unless what the screen reader finds at $1 is $2; it is read again for a while
# (bounded), as a busy machine may still be working out the last keystroke.
expect_seen() {
    local got
    for _ in $(seq 20); do
        got=$(seen "$1")
        [ "$got" = "$2" ] && return 0
        sleep 0.5
    done
    fail "$3: $got, not $2"
}

# Starts the program, computes 100000 at 6 % over 360 months and opens What If.
open_whatif() {
    extras_start "$build"
    compute 100000 6 0
    menu_key w
    wi=$(wait_window "What If") || fail "no What If window"
    xdotool windowactivate --sync "$wi"
}

# Ends the program as a user does: Esc closes What If (a second Esc when the first one left a
# cell being edited), Alt+F4 the main window.
close_all() {
    xdotool windowactivate --sync "$wi"
    xdotool key Escape
    sleep 0.5
    if xdotool search --onlyvisible --name '^What If$' >/dev/null 2>&1; then
        xdotool key Escape
    fi
    wait_window_gone "What If" || fail "Esc did not close What If"
    xdotool windowactivate --sync "$WID"
    xdotool key alt+F4
    app_wait_end >/dev/null || true
}

calc() {
    "$build/tamrix-calc" --solve payment --principal 100000 --apr 6 --months 360 "$@"
}

open_whatif
expect_seen 'w["summary"][0]' "['360', '360']" "a new plan is not the loan"
# A window of its own to the screen reader, which then says that it opened; not a filler.
role=$(/usr/bin/python3 "$here/atspi_window.py" "What If") || fail "AT-SPI does not find What If"
case "$role" in frame | dialog) ;; *) fail "What If is a $role to AT-SPI, not a frame or a dialog" ;; esac

# Add Change (an extra every month) puts the focus into its amount.
xdotool key alt+a
sleep 0.5
xdotool type --delay 20 100
sleep 1
calc --extra 100 --format csv >"$work/expected.csv"
last_date=$(tail -1 "$work/expected.csv" | cut -d, -f1)
expect_seen 'w["summary"][0][1]' 252 "payments"
expect_seen 'w["summary"][1][1]' "$last_date" "payoff date"
expect_seen 'w["summary"][5][1]' 39900.25 "interest saved"

# Export CS&V... writes the plan's rows, as tamrix-calc writes them.
xdotool key alt+v
dlg=$(wait_window "Export Plan CSV") || fail "no file dialog"
xdotool windowfocus --sync "$dlg"
xdotool key ctrl+a
xdotool type --delay 10 "$work/plan.csv"
xdotool key Return
wait_window_gone "Export Plan CSV" || fail "the file dialog stayed open"
for _ in $(seq 50); do [ -s "$work/plan.csv" ] && break; sleep 0.1; done
cmp -s "$work/plan.csv" "$work/expected.csv" || fail "the plan's CSV is not tamrix-calc --extra 100's"

# A second plan: its own column and its own lines in the chart.
xdotool windowactivate --sync "$wi"
xdotool key alt+n
sleep 0.5
xdotool type --delay 20 "Extra 200"
xdotool key alt+a
sleep 0.5
xdotool type --delay 20 200
sleep 1
expect_seen 'w["headers"]' "['Loan', 'Plan 1', 'Extra 200']" "columns"
two=$(calc --extra 200 --format summary | awk '$1 == "Payments" && $2 != "saved" {print $3}')
expect_seen 'w["summary"][0][2]' "$two" "second plan"
xdotool key alt+h # the chart's page
sleep 1
expect_seen 'all(line in w["chart"].split("; ") for line in ["Loan: remaining", "Plan 1: remaining", "Extra 200: remaining", "Extra 200: interest paid"])' \
    True "the chart's lines ($(seen 'w["chart"]'))"
expect_seen 'w["changes"]' "[['Extra every month', '200', '1', '', '', '']]" "the list of changes"
for name in Plan Name Changes Summary "Schedule of the plan" "New Plan" "Add Change" \
    "Remove Change" "Lender's cents (every amount rounded to the cent)"; do
    /usr/bin/python3 -c 'import json, sys; sys.exit(sys.argv[2] not in json.load(open(sys.argv[1]))["names"])' \
        "$work/seen.json" "$name" || fail "AT-SPI does not find \"$name\""
done
if [ -n "${TAMRIX_WHATIF_SHOT:-}" ]; then
    sleep 0.5
    import -window "$wi" "$TAMRIX_WHATIF_SHOT"
fi
close_all
grep -q '^\[WhatIf\]' "$profile" || fail "no plans in the profile"

# After a restart a Compute gives the plans their loan again.
open_whatif
expect_seen 'w["headers"]' "['Loan', 'Plan 1', 'Extra 200']" "after a restart"
expect_seen 'w["summary"][5][1]' 39900.25 "after a restart"
close_all

# A damaged entry is dropped; the others stay.
sed -i 's/^Plan2=.*/Plan2=1\\tExtra 200\\tpayment\\ttable\\tQ 1 2/' "$profile"
open_whatif
expect_seen 'w["headers"]' "['Loan', 'Plan 1']" "the damaged plan was not dropped"
close_all
grep -q '^Font=\|^xLeft=' "$profile" || fail "the program's own keys are gone"
echo "accept-whatif: ok"
