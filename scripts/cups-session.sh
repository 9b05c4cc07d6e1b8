#!/bin/bash
# Runs a command with a private cupsd holding the two test queues, then stops that cupsd.
#   TamrixPDF   cups-pdf driver chain; PDFs land in $TAMRIX_PDF_OUT/<title>-job_<id>.pdf
#   TamrixFile  file: device; Qt's own PDF lands in $TAMRIX_FILEQ/out.pdf (one job at a time)
# Beside it runs a second, empty scheduler with no queue at all, on the socket
# $TAMRIX_CUPS_EMPTY, for the tests of a system without printers.
# Exports TAMRIX_CUPS=running when the queues are ready, TAMRIX_CUPS=unavailable (and says why
# on stderr) when they cannot be had; the printing tests then skip with that reason, or fail
# when CI is set.
# Usage: scripts/cups-session.sh COMMAND [ARGS...]
set -u
export TAMRIX_PDF_OUT=${TAMRIX_PDF_OUT:-/tmp/tamrix-print}
export TAMRIX_FILEQ=${TAMRIX_FILEQ:-/tmp/tamrix-fileq}
EMPTY_DIR=/tmp/tamrix-cups-empty
CUPSD_PID=
EMPTY_PID=

answers() { lpstat "$@" -r 2>/dev/null | grep -q 'is running'; }

stop() {
    for pid in $CUPSD_PID $EMPTY_PID; do
        kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
}

start_empty() {
    # Its own folders for everything, so it shares nothing with the scheduler of the queues.
    rm -rf "$EMPTY_DIR"
    mkdir -p -m 0755 "$EMPTY_DIR"/{spool,cache,state,tmp,log}
    cat > "$EMPTY_DIR/cupsd.conf" <<EOF
Listen $EMPTY_DIR/cups.sock
LogLevel warn
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
    cat > "$EMPTY_DIR/cups-files.conf" <<EOF
ServerRoot $EMPTY_DIR
RequestRoot $EMPTY_DIR/spool
TempDir $EMPTY_DIR/tmp
CacheDir $EMPTY_DIR/cache
StateDir $EMPTY_DIR/state
ErrorLog $EMPTY_DIR/log/error_log
AccessLog $EMPTY_DIR/log/access_log
PageLog $EMPTY_DIR/log/page_log
EOF
    cupsd -f -c "$EMPTY_DIR/cupsd.conf" -s "$EMPTY_DIR/cups-files.conf" \
        >"$EMPTY_DIR/cupsd.out" 2>&1 &
    EMPTY_PID=$!
    for _ in $(seq 100); do answers -h "$EMPTY_DIR/cups.sock" && break; sleep 0.1; done
    if answers -h "$EMPTY_DIR/cups.sock"; then
        export TAMRIX_CUPS_EMPTY="$EMPTY_DIR/cups.sock"
    else
        echo "cups-session: the empty scheduler did not start (see $EMPTY_DIR/cupsd.out)" >&2
    fi
}

if [ "$(id -u)" != 0 ]; then
    echo "cups-session: cannot start cupsd: it needs root" >&2
    export TAMRIX_CUPS=unavailable
    exec "$@"
fi
if ! command -v cupsd >/dev/null || [ ! -e /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]; then
    echo "cups-session: cannot start cupsd: packages cups and printer-driver-cups-pdf" \
         "are missing (scripts/setup.sh test installs them)" >&2
    export TAMRIX_CUPS=unavailable
    exec "$@"
fi
trap stop EXIT
# One session at a time on this machine: sessions share the system's scheduler and the output
# folders, and a session stops its scheduler when its command ends.
exec 9>/tmp/tamrix-cups-session.lock
if ! flock -w 1800 9; then
    echo "cups-session: another session holds /tmp/tamrix-cups-session.lock" >&2
    export TAMRIX_CUPS=unavailable
    exec "$@"
fi

rm -rf "$TAMRIX_PDF_OUT" "$TAMRIX_FILEQ"
mkdir -p "$TAMRIX_FILEQ" "$TAMRIX_PDF_OUT"
chmod 0777 "$TAMRIX_FILEQ" "$TAMRIX_PDF_OUT"
grep -qx 'FileDevice Yes' /etc/cups/cups-files.conf ||
    echo 'FileDevice Yes' >> /etc/cups/cups-files.conf
printf 'Out %s\n' "$TAMRIX_PDF_OUT" > /etc/cups/cups-pdf-tamrix.conf
if answers; then
    echo "cups-session: a cupsd is already running; using it" >&2
else
    cupsd -f >/tmp/tamrix-cupsd.log 2>&1 &
    CUPSD_PID=$!
    for _ in $(seq 100); do answers && break; sleep 0.1; done
fi
if ! answers; then
    echo "cups-session: cupsd did not start (see /tmp/tamrix-cupsd.log)" >&2
    export TAMRIX_CUPS=unavailable
else
    lpadmin -p TamrixPDF -E -v cups-pdf:/tamrix -D "Tamrix PDF" \
        -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        -o PageSize=A4 -o pdftops-renderer-default=pdftocairo -o TitlePref=1
    lpadmin -p TamrixFile -E -v "file://$TAMRIX_FILEQ/out.pdf" -D "Tamrix File" \
        -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd -o PageSize=A4
    if lpstat -p TamrixPDF >/dev/null 2>&1 && lpstat -p TamrixFile >/dev/null 2>&1; then
        export TAMRIX_CUPS=running
    else
        echo "cups-session: the test queues could not be set up" >&2
        export TAMRIX_CUPS=unavailable
    fi
fi
start_empty
"$@"
