#!/bin/bash
# The main window as a screen reader sees it, through AT-SPI: the entries found by their
# names, a loan typed into them, Compute pressed through its action, the payment and the
# table read back; the About, start date and printer dialogs as dialogs with named controls.
# Runs with print queues of its own (scripts/cups-session.sh), in a D-Bus session of its own
# with the accessibility bus, under Xvfb with openbox.
set -eu
if [ -z "${TAMRIX_CUPS:-}" ]; then
    exec "$(dirname "$0")/../../scripts/cups-session.sh" "$0" "$@"
fi
if [ "${CI:-}" = true ] && [ "$TAMRIX_CUPS" != running ]; then
    echo "accept-atspi: no print queues for the printer dialog" >&2
    exit 1
fi
if [ -z "${TAMRIX_ATSPI_SESSION:-}" ]; then
    TAMRIX_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
work=$(mktemp -d)
cleanup() {
    set +e
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work"
xvfb_start 95
atspi_start
app_start "$build"
# Debian's own python3 carries pyatspi.
/usr/bin/python3 "$here/atspi_check.py"
xdotool windowfocus --sync "$WID"
xdotool key F3
app_wait_end
echo "accept-atspi: ok"
