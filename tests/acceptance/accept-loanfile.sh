#!/bin/bash
# Loan files in the real program, from the keyboard, read as a screen reader reads them:
# tamrix-calc --write-loan writes a biweekly loan with a balloon and costs (whose JSON through
# --loan is byte for byte that of the options it was written from), and a quarterly one with
# an extra-payment plan; "tamrix FILE" opens the first and computes: the strip's line
# names the file, and the table saved with F2 is byte for byte what tamrix-calc --loan FILE
# --plan none writes. An APR typed marks the file "(changed)"; Enter and Ctrl+S save it (no
# question asked), the mark goes, and the saved table is again tamrix-calc's for the file as
# saved. Alt+F4 ends the program at once. A second run opens the plan's file with Ctrl+O
# through the file dialog, and What If (Menu key, W) shows its plan; then the first file, with
# the same table as before; a file that is not a loan file is refused with a message naming it
# and the window keeps its loan; the profile lists the files under Recent Loans. Then under a German desktop (LANG=de_DE.UTF-8, LANGUAGE=de):
# the button "Darlehensdatei" and the German line after the file's name.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 84

calc="$build/tamrix-calc"
loan="$work/house.tamrix"
given=(--solve payment --price 375000 --down 75000 --apr 6.25 --payments 780
    --frequency biweekly --balloon 20000 --start 2027-03-15 --points 1 --lender-fees 1500
    --mi 120 --tax 3600)
"$calc" "${given[@]}" --write-loan "$loan" >/dev/null
# The file gives tamrix-calc the very loan, rows and figures it was written from.
"$calc" "${given[@]}" --format json -o "$work/given.json"
"$calc" --loan "$loan" --format json -o "$work/file.json"
cmp -s "$work/given.json" "$work/file.json" || fail "tamrix-calc --loan gives other JSON than the options the file was written from"
"$calc" --solve payment --principal 150000 --apr 5 --payments 80 --frequency quarterly \
    --extra 100@1 --format json --write-loan "$work/plan.tamrix" >/dev/null

# The names of window $1 as a screen reader finds them, into $work/names.txt.
names_of() {
    /usr/bin/python3 "$here/atspi_names.py" "$1" >"$work/names.txt" || fail "AT-SPI does not find \"$1\""
}
# The strip's line: the one name that starts with the file's name.
strip_line() {
    names_of "$1"
    grep -m1 '^house\.tamrix' "$work/names.txt" || true
}
# Waits until the strip's line of window $1 matches the pattern $2; prints it.
wait_line() {
    local line=
    for _ in $(seq 30); do
        line=$(strip_line "$1")
        echo "$line" | grep -q -- "$2" && { echo "$line"; return 0; }
        sleep 0.3
    done
    echo "$line"
    return 1
}
# Saves the table with F2 to $1.
save_table() {
    xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
    xdotool key F2
    wait_window "Save As" >/dev/null || wait_window ".*" >/dev/null || true
    sleep 0.5
    xdotool type --delay 20 "$1"
    xdotool key Return
    for _ in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] || fail "F2 saved no table to $1"
}

# --- Opened from the command line.
cd "$work"
app_start "$build" "$loan"
line=$(wait_line "Mortgage calculator v1.10" '^house\.tamrix: Biweekly payments') ||
    fail "the strip does not name the open file: \"$line\""
echo "$line" | grep -q 'with costs$' || fail "the line does not say the costs are in force: $line"
grep -qxF "Loan File" "$work/names.txt" || fail "AT-SPI finds no \"Loan File\" button"
save_table "$work/window1.txt"
"$calc" --loan "$loan" --plan none -o "$work/calc1.txt"
cmp -s "$work/window1.txt" "$work/calc1.txt" || fail "the table of the opened file is not tamrix-calc's"

# An edit marks the file changed; Ctrl+S saves it without a question.
xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
xdotool mousemove --window "$WID" 80 54 click 1 key Tab ctrl+a
xdotool type --delay 20 6.5
line=$(wait_line "Mortgage calculator v1.10" '^house\.tamrix (changed): ') ||
    fail "an edit does not mark the file changed: \"$line\""
xdotool key Return
sleep 1
xdotool key ctrl+s
line=$(wait_line "Mortgage calculator v1.10" '^house\.tamrix: ') ||
    fail "Ctrl+S left the file marked changed: \"$line\""
grep -q '"apr": "6.5"' "$loan" || fail "Ctrl+S did not write the APR typed: $(cat "$loan")"
save_table "$work/window2.txt"
"$calc" --loan "$loan" --plan none -o "$work/calc2.txt"
cmp -s "$work/window2.txt" "$work/calc2.txt" || fail "the table after Ctrl+S is not tamrix-calc's for the file saved"
cmp -s "$work/window1.txt" "$work/window2.txt" && fail "the APR typed changed nothing in the table"
[ "$(app_windows)" -eq 1 ] || fail "Ctrl+S left a window open"
xdotool windowfocus --sync "$WID" key alt+F4
app_wait_end || fail "Alt+F4 did not end the program with 0"
grep -qF "File1=$loan" "$profile" || fail "Recent Loans in the profile do not list the file: $(cat "$profile")"

# --- A second run: Ctrl+O and the file dialog.
app_start "$build"
xdotool key ctrl+o
wait_window "Open Loan" >/dev/null || fail "Ctrl+O did not open \"Open Loan\""
xdotool type --delay 20 "$work/plan.tamrix"
xdotool key Return
sleep 1
# What If shows the file's plan.
xdotool mousemove --window "$WID" 300 400 click 1 key Menu
sleep 0.5
xdotool key w
wi=$(wait_window "What If") || fail "What If did not open"
names_of "What If"
grep -qxF '100.00' "$work/names.txt" ||
    fail "What If does not show the file's extra payment of 100"
xdotool windowactivate --sync "$wi" key Escape
wait_window_gone "What If" || fail "Esc did not close What If"

xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
xdotool key ctrl+o
wait_window "Open Loan" >/dev/null || fail "Ctrl+O did not open \"Open Loan\""
xdotool type --delay 20 "$loan"
xdotool key Return
line=$(wait_line "Mortgage calculator v1.10" '^house\.tamrix: ') || fail "Ctrl+O did not open the file: \"$line\""
save_table "$work/window3.txt"
cmp -s "$work/window3.txt" "$work/window2.txt" || fail "the file opened in a new window shows another table"

# A file that is not a loan file: refused, named, and the window keeps its loan.
echo '[1, 2, 3]' >"$work/list.tamrix"
xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
xdotool key ctrl+o
wait_window "Open Loan" >/dev/null || fail "Ctrl+O did not open \"Open Loan\" again"
xdotool type --delay 20 "$work/list.tamrix"
xdotool key Return
box=$(wait_window "Error!") || fail "the refused file gave no message"
names_of "Error!"
grep -q 'list\.tamrix' "$work/names.txt" || fail "the message does not name the file"
xdotool windowactivate --sync "$box" key Return
wait_window_gone "Error!" || fail "Enter did not close the message"
line=$(strip_line "Mortgage calculator v1.10")
echo "$line" | grep -q '^house\.tamrix: ' || fail "after a refused file the strip reads \"$line\""
save_table "$work/window4.txt"
cmp -s "$work/window4.txt" "$work/window2.txt" || fail "a refused file changed the table"
quit

# --- German.
start_in de_DE.UTF-8 de 'Hypothekenrechner v1\.10' "$loan"
line=$(wait_line "Hypothekenrechner v1.10" '^house\.tamrix: Zweiwöchentlich') ||
    fail "German: the strip reads \"$line\""
grep -qxF "Darlehensdatei" "$work/names.txt" || fail "German: AT-SPI finds no \"Darlehensdatei\" button"
quit
echo "accept-loanfile: ok"
