#!/bin/bash
# The Loan Cost window in the real program, from the keyboard: the issue's home buyer (250000
# at 5 % over 360 months on a 300000 home with 50000 down, 0.4 % mortgage insurance a year,
# 1 % property tax, 1500 a year of insurance) typed into Costs and computed; the table's
# context menu, opened with the Menu key, opens "Loan Cost" with L; a screen reader (AT-SPI,
# in a D-Bus session of the script's own) finds a window of its own there, the projected
# payments as a table with its titles (1342.05 + 83.33 of insurance + 375.00 of escrow =
# 1800.38 while the insurance lasts, 1717.05 after) and every figure by its name; Export
# PDF (Alt+F) writes a PDF holding them; Alt+F4 closes the window; the Costs dialog's Loan
# Cost... button (Alt+S) opens it as well. Then the same under a
# German desktop (LANG=de_DE.UTF-8, LANGUAGE=de): "Darlehenskosten", German names
# ("Effektiver Jahreszins") and German numbers. With TAMRIX_LOANCOST_SHOT=FILE it also leaves
# a picture of the English window there (for the README).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 85

# Types the home buyer's costs into Costs: $1 the key that opens it, $2 its title, then the
# keys of price, down payment, mortgage insurance, its kind, tax, its kind and insurance, and
# the numbers as the desktop writes them: price, down payment.
type_costs() {
    xdotool windowfocus --sync "$WID"
    xdotool mousemove --window "$WID" 80 54 click 1
    xdotool key "$1"
    local dlg
    dlg=$(wait_window "$2") || fail "$1 did not open \"$2\""
    xdotool windowfocus --sync "$dlg"
    xdotool key "$3"
    xdotool type --delay 20 "${10}"
    xdotool key "$4"
    xdotool type --delay 20 "${11}"
    xdotool key "$5"
    xdotool type --delay 20 "${12}"
    xdotool key "$6" Down
    xdotool key "$7"
    xdotool type --delay 20 1
    xdotool key "$8" Down
    xdotool key "$9"
    xdotool type --delay 20 1500
    xdotool key Return
    wait_window_gone "$2" || fail "Enter did not close \"$2\""
}

# Opens the table's context menu with the Menu key over the focused table and takes Loan
# Cost with its mnemonic $1; waits for the window titled $2 and sets lc to its id.
open_loan_cost() {
    local attempt before
    for attempt in 1 2 3; do
        xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
        xdotool mousemove --window "$WID" 300 400 click 1
        before=$(app_windows)
        xdotool key Menu
        for _ in $(seq 50); do
            [ "$(app_windows)" -gt "$before" ] && break
            sleep 0.1
        done
        if [ "$(app_windows)" -gt "$before" ]; then
            sleep 0.2
            xdotool key "$1"
            lc=$(wait_window "$2") && return 0
        fi
    done
    fail "the Menu key and $1 did not open \"$2\""
}

# The window as a screen reader finds it; $1 is a Python expression over "w", the JSON.
seen() {
    /usr/bin/python3 -c "import json,sys; w=json.load(open(sys.argv[1])); print($1)" "$work/seen.json"
}
read_window() {
    /usr/bin/python3 "$here/atspi_loancost.py" "$1" "$2" >"$work/seen.json" ||
        fail "AT-SPI cannot read \"$1\""
}
expect_value() {
    local got
    got=$(seen "w['values'].get('$1')")
    [ "$got" = "$2" ] || fail "\"$1\" reads $got, not $2"
}

# --- English, the C form of numbers.
extras_start "$build"
got=$(payment_for 250000 5 360)
[ "$got" = 1342.05 ] || fail "no costs: payment $got, not 1342.05"
type_costs alt+o Costs alt+p alt+d alt+m alt+r alt+t alt+x alt+y 300000 50000 0.4
got=$(payment_for 1 5 360)
[ "$got" = 1342.05 ] || fail "with costs: payment $got, not 1342.05 (of 300000 less 50000)"

open_loan_cost l "Loan Cost"
read_window "Loan Cost" "Projected payments"
case "$(seen 'w["role"]')" in frame | dialog) ;; *) fail "Loan Cost is a $(seen 'w["role"]') to AT-SPI" ;; esac
[ "$(seen 'w["headers"]')" = "['Payments', 'Principal and interest', 'Mortgage insurance', 'Escrow', 'Total payment']" ] ||
    fail "the projected payments' titles: $(seen 'w["headers"]')"
[ "$(seen 'len(w["projected"])')" = 2 ] || fail "projected payments: $(seen 'w["projected"]')"
seen 'w["projected"][0]' | grep -Eq "^\['1 to [0-9]+', '1342\.05', '83\.33', '375\.00', '1800\.38'\]$" ||
    fail "while the insurance lasts: $(seen 'w["projected"][0]')"
seen 'w["projected"][1]' | grep -Eq "^\['[0-9]+ to 360', '1342\.05', '0\.00', '375\.00', '1717\.05'\]$" ||
    fail "after the insurance: $(seen 'w["projected"][1]')"
expect_value "Down payment" 50000.00
expect_value "Closing costs" 0.00
expect_value "Cash to close" 50000.00
expect_value "Amount financed" 250000.00
for name in "Paid in 5 years" "Principal repaid in 5 years" "Finance charge" "Total of payments"; do
    seen "w['values'].get('$name', '')" | grep -Eq '^[0-9]+\.[0-9]{2}$' || fail "\"$name\": $(seen "w['values'].get('$name')")"
done
# With mortgage insurance the disclosed rates are above the note rate; the APRC above the APR.
apr=$(seen "w['values'].get('Annual percentage rate (US APR)')")
aprc=$(seen "w['values'].get('APRC (EU annual percentage rate of charge)')")
/usr/bin/python3 -c 'import sys; a=float(sys.argv[1].rstrip(" %")); b=float(sys.argv[2].rstrip(" %")); sys.exit(not 5 < a < b < 6)' "$apr" "$aprc" ||
    fail "APR $apr, APRC $aprc"
if [ -n "${TAMRIX_LOANCOST_SHOT:-}" ]; then
    xdotool windowactivate --sync "$lc"
    sleep 0.5
    import -window "$lc" "$TAMRIX_LOANCOST_SHOT"
fi

# Export PD&F... writes the page.
xdotool windowactivate --sync "$lc"
xdotool key alt+f
dlg=$(wait_window "Export PDF") || fail "no file dialog"
xdotool windowfocus --sync "$dlg"
xdotool key ctrl+a
xdotool type --delay 10 "$work/loancost.pdf"
xdotool key Return
wait_window_gone "Export PDF" || fail "the file dialog stayed open"
for _ in $(seq 50); do [ -s "$work/loancost.pdf" ] && break; sleep 0.1; done
pdftotext "$work/loancost.pdf" - >"$work/loancost.txt" || fail "loancost.pdf is no PDF"
for text in "Loan Cost" 1800.38 1717.05 "Cash to close" 50000.00 "$apr" "$aprc"; do
    grep -qF "$text" "$work/loancost.txt" || fail "the PDF does not hold \"$text\""
done

xdotool windowactivate --sync "$lc"
xdotool key alt+F4
wait_window_gone "Loan Cost" || fail "Alt+F4 did not close Loan Cost"
kill -0 "$APP_PID" || fail "the program ended with the window"

# The Costs dialog's Loan Co&st... opens the same window.
xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 80 54 click 1
xdotool key alt+o
dlg=$(wait_window Costs) || fail "Alt+O did not open Costs"
xdotool windowfocus --sync "$dlg"
xdotool key alt+s
# The search may end early when a window it looks at (the closing dialog's) goes away.
lc=
for _ in 1 2 3; do
    lc=$(wait_window "Loan Cost" 10) && break
done
[ -n "$lc" ] || fail "Loan Cost... in Costs did not open \"Loan Cost\""
read_window "Loan Cost" "Projected payments"
expect_value "Cash to close" 50000.00
xdotool windowactivate --sync "$lc"
xdotool key alt+F4
wait_window_gone "Loan Cost" || fail "Alt+F4 did not close Loan Cost"
quit

# --- German.
start_in de_DE.UTF-8 de 'Hypothekenrechner v1\.10'
got=$(payment_for 250000 5 360)
[ "$got" = 1.342,05 ] || fail "German, no costs: payment $got, not 1.342,05"
type_costs alt+k Kosten alt+k alt+a alt+v alt+l alt+g alt+n alt+w 300.000 50.000 0,4
got=$(payment_for 1 5 360)
[ "$got" = 1.342,05 ] || fail "German, with costs: payment $got, not 1.342,05"
open_loan_cost l Darlehenskosten
read_window Darlehenskosten "Voraussichtliche Zahlungen"
[ "$(seen 'w["headers"]')" = "['Raten', 'Tilgung und Zinsen', 'Kreditausfallversicherung', 'Treuhandanteil', 'Rate gesamt']" ] ||
    fail "German titles: $(seen 'w["headers"]')"
seen 'w["projected"][0]' | grep -Eq "^\['1 bis [0-9]+', '1\.342,05', '83,33', '375,00', '1\.800,38'\]$" ||
    fail "German, while the insurance lasts: $(seen 'w["projected"][0]')"
expect_value "Anzahlung" 50.000,00
expect_value "Bei Abschluss zu zahlen" 50.000,00
expect_value "Nettodarlehensbetrag" 250.000,00
seen "w['values'].get('Effektiver Jahreszins', '')" | grep -Eq '^5,[0-9]{3} %$' ||
    fail "Effektiver Jahreszins: $(seen "w['values'].get('Effektiver Jahreszins')")"
seen "w['values'].get('Effektivzins (US, APR)', '')" | grep -Eq '^5,[0-9]{3} %$' ||
    fail "Effektivzins (US, APR): $(seen "w['values'].get('Effektivzins (US, APR)')")"
xdotool windowactivate --sync "$lc"
xdotool key alt+F4
wait_window_gone Darlehenskosten || fail "Alt+F4 did not close Darlehenskosten"
quit
echo "accept-loancost: ok"
