#!/bin/bash
# The Compare Offers window in the real program, from the keyboard: a loan of 300000 at 7 %
# over 360 months computed; the table's context menu, opened with the Menu key, opens "Compare
# Offers" with O; Add... (Alt+A) takes two loan files that tamrix-calc --write-loan wrote (two
# points for 6.5 %, a lender credit for 7.375 %); a screen reader (AT-SPI, in a D-Bus session of
# the script's own) finds the offers' table with their names above the columns, and every
# figure is the one tamrix-calc --compare gives for the same three loans; a horizon typed
# (Alt+H) and a refinance after payment 24 (Alt+P) give tamrix-calc's figures too; Alt+F4
# closes the window. Then the same under a German desktop (LANG=de_DE.UTF-8, LANGUAGE=de):
# "Angebote vergleichen", German names and numbers, and Esc closes it. With TAMRIX_COMPARE_SHOT=FILE it also
# leaves a picture of the English window there (for the README).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 86

echo '{}' >"$work/calc.json"

# The three loans as files: the one typed into the window, and the two offers.
calc="$build/tamrix-calc"
"$calc" --solve payment --principal 300000 --apr 7 --months 360 --write-loan "$work/loan.tamrix" >/dev/null
"$calc" --solve payment --principal 300000 --apr 6.5 --months 360 --points 2 --lender-fees 1500 \
    --write-loan "$work/two-points.tamrix" >/dev/null
"$calc" --solve payment --principal 300000 --apr 7.375 --months 360 --points -1 --lender-fees 1500 \
    --write-loan "$work/credit.tamrix" >/dev/null

# Opens the table's context menu with the Menu key over the focused table and takes Compare
# Offers with its mnemonic $1; waits for the window titled $2 and sets co to its id.
open_compare() {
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
            co=$(wait_window "$2") && return 0
        fi
    done
    fail "the Menu key and $1 did not open \"$2\""
}

# Adds the loan file $3 with the key $1 and the file dialog titled $2.
add_file() {
    xdotool windowactivate --sync "$co"
    xdotool key "$1"
    local dlg
    dlg=$(wait_window "$2") || fail "$1 did not open \"$2\""
    xdotool windowfocus --sync "$dlg"
    xdotool key ctrl+a
    xdotool type --delay 10 "$3"
    xdotool key Return
    wait_window_gone "$2" || fail "the file dialog stayed open"
}

# Types $2 into the spin box that the key $1 reaches.
type_box() {
    xdotool windowactivate --sync "$co"
    xdotool key "$1" ctrl+a
    xdotool type --delay 20 "$2"
    sleep 0.5
}

# The window as a screen reader finds it; $1 is a Python expression over "w", the JSON, and
# "c", tamrix-calc's.
seen() {
    /usr/bin/python3 -c "import json,sys; w=json.load(open(sys.argv[1])); c=json.load(open(sys.argv[2])); print($1)" \
        "$work/seen.json" "$work/calc.json"
}
read_window() {
    /usr/bin/python3 "$here/atspi_compare.py" "$1" "$2" 3 >"$work/seen.json" ||
        fail "AT-SPI cannot read \"$1\""
}

# Every figure of the three offers as tamrix-calc gives it, in the desktop's form $1 (C or de).
check_offers() {
    /usr/bin/python3 - "$work/seen.json" "$work/calc.json" "$1" <<'PY' || fail "the offers differ from tamrix-calc's"
import json, sys
w = json.load(open(sys.argv[1])); c = json.load(open(sys.argv[2])); de = sys.argv[3] == "de"
def money(x):
    s = "{:,.2f}".format(x)
    return s.replace(",", "_").replace(".", ",").replace("_", ".") if de else s.replace(",", "")
def pct(x):
    s = "%.3f %%" % x
    return s.replace(".", ",") if de else s
bad = 0
for k, o in enumerate(c["offers"]):
    cheaper = "\u2014" if k == 0 else ("nie" if de else "never") if o["cheaperFrom"] is None else str(o["cheaperFrom"])
    want = [money(o["principal"]), pct(o["apr"]), money(o["pointsAndFees"]), money(o["closingCosts"]),
            money(o["payment"]), money(o["totalMonthly"]), pct(o["disclosedApr"]), pct(o["aprc"]),
            money(o["inFiveYears"]), money(o["costToHorizon"]), cheaper]
    if w["cells"][k] != want:
        print("offer %d: shown %s, tamrix-calc %s" % (k, w["cells"][k], want), file=sys.stderr)
        bad = 1
sys.exit(bad)
PY
}

compare_json() {
    "$calc" --format json "$@" --compare "$work/loan.tamrix" --compare "$work/two-points.tamrix" \
        --compare "$work/credit.tamrix" >"$work/calc.json"
}

# --- English, the C form of numbers.
extras_start "$build"
got=$(payment_for 300000 7 360)
[ "$got" = 1995.91 ] || fail "payment $got, not 1995.91"
open_compare o "Compare Offers"
add_file alt+a "Add Loan Files" "$work/two-points.tamrix"
add_file alt+a "Add Loan Files" "$work/credit.tamrix"
read_window "Compare Offers" Offers
case "$(seen 'w["role"]')" in frame | dialog) ;; *) fail "Compare Offers is a $(seen 'w["role"]') to AT-SPI" ;; esac
[ "$(seen 'w["offers"]')" = "['Computed loan', 'two-points.tamrix', 'credit.tamrix']" ] ||
    fail "the offers' names: $(seen 'w["offers"]')"
[ "$(seen 'w["lines"][9]')" = "Total cost to payment 360" ] || fail "the lines: $(seen 'w["lines"]')"
compare_json
check_offers C

# A horizon of 60 payments typed: the costs to it and the months from which each is cheaper.
type_box alt+h 60
read_window "Compare Offers" Offers
compare_json --horizon 60
check_offers C

# The refinance after payment 24 by the first file.
type_box alt+p 24
read_window "Compare Offers" Offers
"$calc" --format json --loan "$work/loan.tamrix" --refinance "$work/two-points.tamrix" --at 24 \
    >"$work/calc.json"
[ "$(seen 'w["values"].get("Balance refinanced")')" = "$(seen '"%.2f" % c["refinance"]["balance"]')" ] ||
    fail "balance: $(seen 'w["values"]')"
[ "$(seen 'w["values"].get("Monthly saving")')" = "$(seen '"%.2f" % c["refinance"]["monthlySaving"]')" ] ||
    fail "monthly saving: $(seen 'w["values"]')"
[ "$(seen 'w["values"].get("Full break-even")')" = "$(seen 'next(("%d months" % m if m is not None else "never") for m in [c["refinance"]["breakEvenFull"]])')" ] ||
    fail "full break-even: $(seen 'w["values"]')"
[ "$(seen 'w["values"].get("Simple break-even")')" = "$(seen 'next(("%d months" % m if m is not None else "never") for m in [c["refinance"]["breakEvenSimple"]])')" ] ||
    fail "simple break-even: $(seen 'w["values"]')"
[ "$(seen 'w["values"].get("Interest on the new loan")')" = "$(seen '"%.2f" % c["refinance"]["interestLeftNew"]')" ] ||
    fail "interest on the new loan: $(seen 'w["values"]')"
if [ -n "${TAMRIX_COMPARE_SHOT:-}" ]; then
    xdotool windowactivate --sync "$co"
    sleep 0.5
    import -window "$co" "$TAMRIX_COMPARE_SHOT"
fi
xdotool windowactivate --sync "$co"
xdotool key alt+F4
wait_window_gone "Compare Offers" || fail "Alt+F4 did not close Compare Offers"
kill -0 "$APP_PID" || fail "the program ended with the window"
quit

# --- German.
start_in de_DE.UTF-8 de 'Hypothekenrechner v1\.10'
got=$(payment_for 300000 7 360)
[ "$got" = 1.995,91 ] || fail "German: payment $got, not 1.995,91"
open_compare a "Angebote vergleichen"
add_file alt+h "Darlehensdateien hinzufügen" "$work/two-points.tamrix"
add_file alt+h "Darlehensdateien hinzufügen" "$work/credit.tamrix"
read_window "Angebote vergleichen" Angebote
[ "$(seen 'w["offers"][0]')" = "Berechnetes Darlehen" ] || fail "German names: $(seen 'w["offers"]')"
[ "$(seen 'w["lines"][3]')" = "Abschlusskosten" ] || fail "German lines: $(seen 'w["lines"]')"
compare_json
check_offers de
xdotool windowactivate --sync "$co"
xdotool key Escape
wait_window_gone "Angebote vergleichen" || fail "Esc did not close Angebote vergleichen"
quit
echo "accept-compare: ok"
