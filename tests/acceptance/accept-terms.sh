#!/bin/bash
# Loan terms in the real window, driven from the keyboard: Ctrl+T opens Loan Terms, semi-annual
# compounding with 100000 at 6 % over 300 months gives the published 639.81 with rows dated by
# month; biweekly payments, 650 of them, give 297.20 with rows dated by day, and the months
# radio button reads "# of Payments". The dialog is read as a screen reader reads it (AT-SPI):
# a dialog named "Loan Terms" with every control named. The terms outlive a restart through
# the profile, and going back to the defaults leaves no key of theirs there. With
# TAMRIX_TERMS_SHOT=FILE it also leaves a picture of the main window with biweekly terms.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 88

# Ctrl+T from the main window, then the keys $@ in the dialog, then Enter (OK).
terms() {
    xdotool windowfocus --sync "$WID"
    xdotool key ctrl+t
    dlg=$(wait_window "Loan Terms") || fail "Ctrl+T did not open Loan Terms"
    xdotool windowfocus --sync "$dlg"
    xdotool key "$@"
    xdotool key Return
    wait_window_gone "Loan Terms" || fail "Enter did not close Loan Terms"
    sleep 0.3
}

# Types principal, rate and payment, computes the number of payments (F7) and prints the
# months field's text as the clipboard has it.
payments_for() {
    compute "$1" "$2" "$3" F7
    xdotool mousemove --window "$WID" 80 54 click 1 key Tab Tab ctrl+a
    printf 'untouched' | xclip -selection clipboard -i
    xdotool key ctrl+c
    sleep 0.3
    clip
}

# The first row of the table as Ctrl+C copies it.
first_row() {
    xdotool mousemove --window "$WID" 300 400 click 1 key ctrl+Home
    printf 'untouched' | xclip -selection clipboard -i
    xdotool key ctrl+c
    sleep 0.3
    clip
}

# The months radio button's name as a screen reader finds it.
has_name() { /usr/bin/python3 "$here/atspi_names.py" "$1" | tail -n +2 | grep -qxF "$2"; }

extras_start "$build"
has_name "Mortgage calculator v1.10" "Loan Terms..." || fail "AT-SPI does not find the Loan Terms button"
has_name "Mortgage calculator v1.10" "# of Months" || fail "the months button is not \"# of Months\""

# The dialog to a screen reader: a dialog named by its title, each control named.
xdotool windowfocus --sync "$WID" key ctrl+t
wait_window "Loan Terms" >/dev/null || fail "Ctrl+T did not open Loan Terms"
/usr/bin/python3 "$here/atspi_names.py" "Loan Terms" >"$work/names.txt" || fail "AT-SPI does not find Loan Terms"
[ "$(head -1 "$work/names.txt")" = dialog ] || fail "Loan Terms is a $(head -1 "$work/names.txt") to AT-SPI"
for name in "Payments a year" Compounding "End of period" "Start of period" Balloon \
    "Interest-only payments" Accelerated OK Cancel; do
    grep -qxF "$name" "$work/names.txt" || fail "AT-SPI does not find \"$name\" in Loan Terms"
done
xdotool key Escape
wait_window_gone "Loan Terms" || fail "Esc did not close Loan Terms"

# Canadian terms: compounded semi-annually (the third of the compoundings).
terms alt+m Home Down Down
got=$(payment_for 100000 6 300)
[ "$got" = 639.81 ] || fail "semi-annual compounding: payment $got, not 639.81"
row=$(first_row)
echo "$row" | grep -Eq '^[A-Z][a-z]{2} [0-9]{4}	' || fail "monthly rows dated by day: $row"
# The other published Canadian figures, under the same terms.
got=$(payment_for 30000 9 360)
[ "$got" = 237.85 ] || fail "semi-annual compounding: payment $got, not 237.85"
got=$(payments_for 56000 9.25 440)
[ "$got" = 437 ] || fail "semi-annual compounding: $got payments of 440, not 437"

# A balloon of 150000 after 84 monthly payments, compounded with every payment.
terms alt+m Home alt+b ctrl+a 1 5 0 0 0 0
got=$(payment_for 200000 6 84)
[ "$got" = 1480.43 ] || fail "balloon 150000: payment $got, not 1480.43"
terms alt+b ctrl+a BackSpace

# Biweekly (the third frequency), compounded with every payment.
terms alt+y Home Down Down alt+m Home
got=$(payment_for 100000 6 650)
[ "$got" = 297.20 ] || fail "biweekly: payment $got, not 297.20"
row=$(first_row)
echo "$row" | grep -Eq '^[0-9]{2} [A-Z][a-z]{2} [0-9]{4}	' || fail "biweekly rows not dated by day: $row"
has_name "Mortgage calculator v1.10" "# of Payments" || fail "the months button is not \"# of Payments\""
if [ -n "${TAMRIX_TERMS_SHOT:-}" ]; then
    xdotool mousemove --window "$WID" 80 54 click 1
    sleep 0.5
    import -window "$WID" "$TAMRIX_TERMS_SHOT"
fi
xdotool windowfocus --sync "$WID" key alt+F4
app_wait_end >/dev/null || true
grep -qx 'PaymentsPerYear=biweekly' "$profile" || fail "the frequency is not in the profile"
grep -q '^Compounding=' "$profile" && fail "the default compounding was written"

# After a restart: still biweekly; back to monthly removes the key.
extras_start "$build"
has_name "Mortgage calculator v1.10" "# of Payments" || fail "biweekly did not outlive the restart"
terms alt+y Home
has_name "Mortgage calculator v1.10" "# of Months" || fail "monthly again, but not \"# of Months\""
xdotool windowfocus --sync "$WID" key alt+F4
app_wait_end >/dev/null || true
grep -q '^PaymentsPerYear=' "$profile" && fail "monthly payments left their key in the profile"
grep -q '^xLeft=' "$profile" || fail "the program's own keys are gone"
echo "accept-terms: ok"
