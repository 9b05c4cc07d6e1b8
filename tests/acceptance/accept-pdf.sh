#!/bin/bash
# Export PDF from the table's context menu: the file has the pages that Print puts on the A4
# file: queue (same page count, same text), on A4 paper; cancelling the export of a
# 65535-row table leaves no file behind. Runs itself inside scripts/cups-session.sh for the
# print to compare with.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TAMRIX_CUPS:-}" ]; then
    exec "$here/../../scripts/cups-session.sh" "$0" "$@"
fi
build=$(cd "$1" && pwd)
. "$here/xvfb-lib.sh"
. "$here/extras-lib.sh"
xvfb_start 93
extras_start "$build"

# Exports to $1 through the menu and the file dialog; waits for the file dialog to close.
export_pdf() {
    menu_key p
    local dlg
    dlg=$(wait_window "Export PDF") || fail "no file dialog"
    xdotool windowfocus --sync "$dlg"
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
    wait_window_gone "Export PDF" || fail "the file dialog stayed open"
}

compute 100000 6 0
export_pdf "$work/schedule.pdf"
for _ in $(seq 200); do [ -s "$work/schedule.pdf" ] && break; sleep 0.1; done
[ -s "$work/schedule.pdf" ] || fail "no PDF written"
pdfinfo "$work/schedule.pdf" | grep -q '^Page size: *595 x 842 pts (A4)' ||
    fail "the PDF is not on A4 paper"
pdftotext "$work/schedule.pdf" "$work/export.txt"
grep -q 'OS/2 Mortgage Calculator v1.10' "$work/export.txt" || fail "no header line in the PDF"
grep -q 'Page 1' "$work/export.txt" || fail "no page label in the PDF"

# The same table printed on the A4 file: queue.
if [ "$TAMRIX_CUPS" != running ]; then
    [ -n "${CI:-}" ] && fail "no print queue to compare with"
    echo "accept-pdf: no print queue here, the comparison with a print is skipped" >&2
else
    out="$TAMRIX_FILEQ/out.pdf"
    rm -f "$out"
    xdotool windowfocus --sync "$WID"
    xdotool key shift+Print
    dlg=$(wait_window "Select Printer") || fail "no printer dialog"
    xdotool windowfocus --sync "$dlg"
    xdotool type --delay 20 "Tamrix F"
    sleep 0.5
    xdotool key Return
    wait_window_gone "Select Printer" || fail "printing did not end"
    for _ in $(seq 300); do
        [ -s "$out" ] && [ -z "$(lpstat -o TamrixFile 2>/dev/null)" ] && break
        sleep 0.1
    done
    [ -s "$out" ] || fail "the print did not reach the file: queue ($(lpstat -W completed -o 2>&1 | tail -2))"
    pages_print=$(pdfinfo "$out" | sed -n 's/^Pages: *//p')
    pages_export=$(pdfinfo "$work/schedule.pdf" | sed -n 's/^Pages: *//p')
    [ "$pages_print" = "$pages_export" ] ||
        fail "the export has $pages_export pages, the print $pages_print"
    pdftotext "$out" "$work/print.txt"
    cmp "$work/print.txt" "$work/export.txt" || fail "the export's text differs from the print's"
fi

# 65535 rows (65535 at 0 % paid 1 a month), exported and cancelled while it runs.
compute 65535 0 1 F7
export_pdf "$work/big.pdf"
prog=$(wait_window "Exporting PDF") || fail "no progress window for a long export"
xdotool windowfocus --sync "$prog"
xdotool key Escape
wait_window_gone "Exporting PDF" || fail "the export did not stop"
sleep 0.5
[ ! -e "$work/big.pdf" ] || fail "a cancelled export left big.pdf"
leftovers=$(find "$work" -maxdepth 1 -name '.big.pdf*')
[ -z "$leftovers" ] || fail "a cancelled export left $leftovers"
kill -0 "$APP_PID" || fail "the program ended"
echo "accept-pdf: ok"
