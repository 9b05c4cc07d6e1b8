#!/bin/bash
# The real program on a German desktop (LANG=de_DE.UTF-8, LANGUAGE=de): the window and its
# controls speak German to a screen reader (AT-SPI); 250.000 at 6,5 % over 360 months gives a
# payment the field shows as "1.580,17"; the saved file is the very bytes the C locale saves
# for the same loan; and an APR typed "6.5" is refused with a message naming the APR. With
# TAMRIX_GERMAN_SHOT=FILE it also leaves a picture of the computed German window.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
atspi_session "$@"
. "$here/extras-lib.sh"
atspi_display "$1" 87
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-tamrix-accept}
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
# F2, the file's name typed into the save dialog, Enter.
save_as() {
    xdotool windowfocus --sync "$WID" key F2
    sleep 1.5
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 1
    [ -f "$1" ] || fail "nothing was saved to $1"
}

# The C locale's run: the file every desktop must save for this loan.
start_in C.UTF-8 "" "Mortgage calculator v1.10"
got=$(payment_for 250000 6.5 360)
[ "$got" = 1580.17 ] || fail "C: payment $got, not 1580.17"
save_as "$work/loan-c.txt"
quit

# The German desktop.
title="Hypothekenrechner v1.10"
start_in de_DE.UTF-8 de "$title"
/usr/bin/python3 "$here/atspi_names.py" "$title" >"$work/names.txt" ||
    fail "AT-SPI does not find the window \"$title\""
for name in Berechnen Speichern; do
    grep -qi "$name" "$work/names.txt" || fail "AT-SPI finds no German \"$name\" control"
done
grep -qxF "Compute" "$work/names.txt" && fail "the Compute button is still English"
got=$(payment_for 250.000 6,5 360)
[ "$got" = "1.580,17" ] || fail "German: payment $got, not 1.580,17"
if [ -n "${TAMRIX_GERMAN_SHOT:-}" ]; then
    xdotool mousemove --window "$WID" 80 54 click 1
    sleep 0.5
    import -window "$WID" "$TAMRIX_GERMAN_SHOT"
fi
save_as "$work/loan-de.txt"
cmp "$work/loan-c.txt" "$work/loan-de.txt" || fail "the German desktop saved other bytes than C"

# An APR with a full stop is no number on a German desktop: refused, naming the APR.
xdotool windowfocus --sync "$WID" key F8
xdotool mousemove --window "$WID" 80 54 click 1 key Tab ctrl+a
xdotool type --delay 20 "6.5"
xdotool key Return
/usr/bin/python3 "$here/atspi_box.py" "Fehler!" >"$work/box.txt" || fail "no refusal for an APR of 6.5"
grep -q "Zinssatz" "$work/box.txt" || fail "the refusal does not name the APR: $(cat "$work/box.txt")"
grep -qF "6,5" "$work/box.txt" || fail "the refusal gives no German example: $(cat "$work/box.txt")"
xdotool key Return
sleep 0.5
quit
echo "accept-german: ok"
