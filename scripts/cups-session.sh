#!/bin/bash
# Runs a command with a private cupsd holding the two test queues, then stops that cupsd.
#   TamrixPDF   cups-pdf driver chain; PDFs land in $TAMRIX_PDF_OUT/<title>-job_<id>.pdf
#   TamrixFile  file: device; Qt's own PDF lands in $TAMRIX_FILEQ/out.pdf (one job at a time)
# Usage: scripts/cups-session.sh COMMAND [ARGS...]
set -u
export TAMRIX_PDF_OUT=${TAMRIX_PDF_OUT:-/tmp/tamrix-print}
export TAMRIX_FILEQ=${TAMRIX_FILEQ:-/tmp/tamrix-fileq}
if [ "$(id -u)" != 0 ] || ! command -v cupsd >/dev/null; then
    echo "cups-session: cannot start cupsd (needs root and the cups package);" \
         "printing tests will say why they skip" >&2
    export TAMRIX_CUPS=unavailable
    exec "$@"
fi
rm -rf "$TAMRIX_PDF_OUT" "$TAMRIX_FILEQ"
mkdir -p "$TAMRIX_FILEQ" "$TAMRIX_PDF_OUT"
chmod 0777 "$TAMRIX_FILEQ" "$TAMRIX_PDF_OUT"
grep -qx 'FileDevice Yes' /etc/cups/cups-files.conf ||
    echo 'FileDevice Yes' >> /etc/cups/cups-files.conf
printf 'Out %s\n' "$TAMRIX_PDF_OUT" > /etc/cups/cups-pdf-tamrix.conf
if lpstat -r 2>/dev/null | grep -q 'is running'; then
    echo "cups-session: a cupsd is already running; using it" >&2
    CUPSD_PID=
else
    cupsd -f >/tmp/tamrix-cupsd.log 2>&1 &
    CUPSD_PID=$!
    for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.1; done
fi
stop() { [ -n "$CUPSD_PID" ] && { kill -TERM "$CUPSD_PID"; wait "$CUPSD_PID" 2>/dev/null; }; }
trap stop EXIT
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    echo "cups-session: cupsd did not start (see /tmp/tamrix-cupsd.log)" >&2
    export TAMRIX_CUPS=unavailable
else
    lpadmin -p TamrixPDF -E -v cups-pdf:/tamrix -D "Tamrix PDF" \
        -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        -o PageSize=A4 -o pdftops-renderer-default=pdftocairo -o TitlePref=1
    lpadmin -p TamrixFile -E -v "file://$TAMRIX_FILEQ/out.pdf" -D "Tamrix File" \
        -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd -o PageSize=A4
    export TAMRIX_CUPS=running
fi
"$@"
