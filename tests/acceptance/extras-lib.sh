# Shared by the acceptance scripts of the schedule table's context menu: start the program in
# a folder of its own, compute a loan, choose a menu entry by its mnemonic, wait for windows;
# and, through locale-lib.sh, run it under a desktop's locale. Source it after xvfb-lib.sh.
set -u
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$repo/tests/acceptance/locale-lib.sh"
xvfb_scratch
# The program's profile in the scratch folder.
profile="$XDG_CONFIG_HOME/tamrix/Tamrix.INI"
# The C locale's paper is A4; the program's numbers never depend on the locale.
export LC_ALL=C.UTF-8

fail() { echo "$(basename "$0"): $*" >&2; exit 1; }

# Starts the program with $work as its current folder (where the file dialog starts).
extras_start() {
    cd "$work"
    app_start "$1"
}

# The start of a script that needs no screen reader: the build folder $1 as $build, a private
# display :$2 with its window manager, and the program on it (extras_start).
extras_display() {
    build=$(cd "$1" && pwd)
    xvfb_start "$2"
    extras_start "$build"
}

# Types principal, rate and payment into their fields (the focus starts on the principal)
# and presses Enter: the marked quantity is computed. $4, when given, is the accelerator key
# of the quantity to compute first (F7: number of months).
compute() {
    xdotool windowfocus --sync "$WID"
    [ -n "${4:-}" ] && xdotool key "$4"
    xdotool mousemove --window "$WID" 80 54 click 1
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Tab ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Tab Tab ctrl+a
    xdotool type --delay 20 "$3"
    xdotool key Return
    sleep 1
}

# Counts the program's visible windows (a context menu is one of them while it is open).
app_windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }

# Right-clicks window $1 at x, y ($2, $3) and waits until the context menu shows; on a busy
# machine a click can land before the window takes it, so it is tried three times.
menu_open() {
    local before attempt
    before=$(app_windows)
    for attempt in 1 2 3; do
        xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
        xdotool mousemove --window "$1" "$2" "$3" click 3
        for _ in $(seq 50); do
            [ "$(app_windows)" -gt "$before" ] && { sleep 0.2; return 0; }
            sleep 0.1
        done
    done
    return 1
}

# Opens the table's context menu over the rows (at x, y of the window: $2, $3) and presses a
# mnemonic key.
menu_key() {
    menu_open "$WID" "${2:-300}" "${3:-300}" || fail "the table's context menu did not open"
    xdotool key "$1"
    sleep 0.5
}

# Waits (bounded, $2 seconds) until a visible window has exactly this title, and a moment
# more for it to take keys; prints its id. Fails when none appeared.
wait_window() {
    local id
    id=$(timeout "${2:-20}" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] || return 1
    sleep 0.5
    echo "$id"
}

# Waits (bounded) until no visible window has this title.
wait_window_gone() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
