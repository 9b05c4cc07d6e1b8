# Shared by the acceptance scripts: a private Xvfb display, the program started on it, and
# clean-up of both by their process ids. Source it, then call xvfb_start DISPLAY_NUMBER.
# The display runs openbox, as desktop users have a window manager: it gives title bars,
# Alt+F4, and returns the focus to the main window when a modal dialog closes.
# TAMRIX_DISPLAY_OFFSET (default 0) is added to every display number; a display that is
# taken gives way to a free one, so several checkouts can run side by side. TAMRIX_XVFB_SCREEN sets the screen
# (default 1024x768x24), for a high-DPI screen at a scale factor.
set -u
XVFB_PID=
WM_PID=
APP_PID=
BUS_PID=
# Starts Xvfb on display :$1 and waits until it answers; fails when that display is taken.
xvfb_start_on() {
    [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ] || return 1
    Xvfb ":$1" -screen 0 "${TAMRIX_XVFB_SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        kill -0 "$XVFB_PID" 2>/dev/null || { XVFB_PID=; return 1; }
        DISPLAY=":$1" xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
xvfb_start() {
    local n=$(($1 + ${TAMRIX_DISPLAY_OFFSET:-0}))
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # A display already taken (another checkout's run, a desktop's own server) is not an
    # error: Xvfb itself then finds a free number and tells it on a descriptor, so that no
    # other run can take the number between a look and the start.
    if ! xvfb_start_on "$n"; then
        if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
        local fd_file
        fd_file=$(mktemp)
        Xvfb -displayfd 3 -screen 0 "${TAMRIX_XVFB_SCREEN:-1024x768x24}" -nolisten tcp \
            3>"$fd_file" >/dev/null 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
        n=$(tr -dc 0-9 <"$fd_file")
        rm -f "$fd_file"
        [ -n "$n" ] || { echo "Xvfb found no free display" >&2; return 1; }
        local up=
        for _ in $(seq 100); do DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && { up=1; break; }; sleep 0.1; done
        [ -n "$up" ] || { echo "Xvfb :$n did not start" >&2; return 1; }
    fi
    export DISPLAY=":$n"
    if [ "${TAMRIX_NO_WM:-}" != 1 ]; then
        command -v openbox >/dev/null || { echo "openbox is missing (scripts/setup.sh test)" >&2; return 1; }
        # openbox sets _NET_SUPPORTING_WM_CHECK once it manages the screen; on a busy machine
        # that can take a while, and an openbox that died is started once more.
        local try
        for try in 1 2; do
            openbox --sm-disable >"/tmp/tamrix-openbox-$n.log" 2>&1 &
            WM_PID=$!
            for _ in $(seq 300); do
                xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
                kill -0 "$WM_PID" 2>/dev/null || break
                sleep 0.1
            done
            kill "$WM_PID" 2>/dev/null || true
            wait "$WM_PID" 2>/dev/null || true
            WM_PID=
        done
        cat "/tmp/tamrix-openbox-$n.log" >&2
        echo "openbox did not start on :$n" >&2
        return 1
    fi
}
xvfb_stop() {
    if [ -n "$BUS_PID" ]; then kill "$BUS_PID" 2>/dev/null || true; wait "$BUS_PID" 2>/dev/null || true; fi
    if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; fi
    if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
    APP_PID=
    WM_PID=
    XVFB_PID=
    BUS_PID=
}
# For a script that reads the window as a screen reader does: runs the script again, with the
# same arguments, in a D-Bus session of its own (dbus-run-session), unless it already runs in
# one. Call it first, before anything is started or made: "atspi_session "$@"".
atspi_session() {
    if [ -z "${TAMRIX_ATSPI_SESSION:-}" ]; then
        TAMRIX_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
    fi
}
# The start of such a script in that session: the build folder $1 as $build, a private display
# :$2 with its window manager, and the accessibility bus.
atspi_display() {
    build=$(cd "$1" && pwd)
    xvfb_start "$2"
    atspi_start
}
# For a script that reads the window as a screen reader does, in the D-Bus session of its own
# that the script was started in (dbus-run-session): starts the accessibility bus there and
# turns Qt's accessibility on; xvfb_stop ends the bus.
atspi_start() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    BUS_PID=$!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
trap xvfb_stop EXIT
# Makes a scratch folder for the script, $work, with the program's profile and home in it
# (XDG_CONFIG_HOME and HOME), removed with the displays when the script ends.
xvfb_scratch() {
    work=$(mktemp -d)
    trap 'xvfb_stop; rm -rf "$work"' EXIT
    export XDG_CONFIG_HOME="$work/config" HOME="$work"
}
# Starts the program (from build folder $1, with the arguments after it) and waits for its main
# window; sets WID to its window id. (Not run in a subshell, so that APP_PID stays known to
# app_wait_end and xvfb_stop.)
WID=
app_start() {
    local build=$1
    shift
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-tamrix-accept}
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
    "$build/tamrix" "$@" >/tmp/tamrix-accept-app.log 2>&1 &
    APP_PID=$!
    WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mortgage calculator v1.10$' | head -1)
    [ -n "$WID" ] || { echo "the main window did not appear" >&2; return 1; }
    xdotool windowfocus --sync "$WID"
}
# Waits until the program has ended (bounded); returns its exit code.
app_wait_end() {
    local rc=0
    for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$APP_PID" 2>/dev/null; then
        echo "the program did not end" >&2
        return 1
    fi
    wait "$APP_PID" || rc=$?
    APP_PID=
    return $rc
}
shot() { xwd -root -silent | convert xwd:- "$1"; }
