#!/bin/bash
# Damaged profiles never break the main window. The profile of the robustness report (window
# edges at the limits of a LONG) and a few hundred random and mutated profiles each start the
# program: offscreen, where a window too large to paint once crashed it, and under Xvfb with
# openbox, where the whole window, the frame that openbox draws around it included, must come
# to stand on the screen with a client area of at least 240 x 180, take a Compute that fills
# the table in the profile's font, and end normally with F3.
# Usage: accept-profiles.sh BUILD_DIR
# TAMRIX_PROFILE_SEED chooses the profiles (default: a fixed seed, so that a run can be
# repeated; TAMRIX_PROFILE_SEED=random takes the time); TAMRIX_OFFSCREEN_RUNS
# and TAMRIX_X11_RUNS set how many profiles each part tries (default 240 and 200).
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
xvfb_scratch
seed=${TAMRIX_PROFILE_SEED:-1797413917}
[ "$seed" != random ] || seed=$(date +%s)
offscreen_runs=${TAMRIX_OFFSCREEN_RUNS:-240}
x11_runs=${TAMRIX_X11_RUNS:-200}
echo "accept-profiles: seed $seed"
python3 "$here/make-profiles.py" "$work/profiles" \
    $((offscreen_runs > x11_runs ? offscreen_runs : x11_runs)) "$seed"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-tamrix-accept}
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

fail() {
    echo "accept-profiles: $1 (seed $seed; profile kept as $2)" >&2
    cp "$3" "$2"
    exit 1
}

# 1. Offscreen: the program must still be running after 2 seconds, then end on SIGTERM;
#    a crash or a sanitizer report ends it sooner, with another status.
offscreen_one() {
    local profile=$1 home
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -p "$home/tamrix"
    cp "$profile" "$home/tamrix/Tamrix.INI"
    local rc=0
    XDG_CONFIG_HOME=$home HOME=$home QT_QPA_PLATFORM=offscreen \
        timeout -s TERM 2 "$build/tamrix" >"$home/log" 2>&1 || rc=$?
    if [ "$rc" != 124 ]; then
        echo "offscreen: $(basename "$profile") ended with status $rc" >&2
        tail -5 "$home/log" >&2
        return 1
    fi
    rm -rf "$home"
}
export -f offscreen_one
export build work
if ! ls "$work"/profiles/*.ini | head -n "$offscreen_runs" |
    xargs -P 2 -n 1 bash -c 'offscreen_one "$0"'; then
    echo "accept-profiles: offscreen runs failed (seed $seed)" >&2
    exit 1
fi
echo "accept-profiles: $offscreen_runs profiles offscreen, no crash"

# 2. Under Xvfb with openbox.
xvfb_start 96
read -r cx_screen cy_screen < <(xdotool getdisplaygeometry)
mkdir -p "$XDG_CONFIG_HOME/tamrix"
profile="$XDG_CONFIG_HOME/tamrix/Tamrix.INI"
n=0
for source in "$work"/profiles/*.ini; do
    [ "$n" -lt "$x11_runs" ] || break
    n=$((n + 1))
    cp "$source" "$profile"
    app_start "$build" || fail "$(basename "$source"): no window" "/tmp/accept-profiles-failed.ini" "$source"
    # The whole window, its frame included, must come to stand on the screen: the client
    # area from xwininfo, grown by the frame's extents that openbox sets on the window.
    inside=
    for _ in $(seq 30); do
        read -r X Y WIDTH HEIGHT < <(xwininfo -id "$WID" | awk -F: '
            /Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
            /Width/ {w=$2} /Height/ {h=$2} END {print x+0, y+0, w+0, h+0}')
        read -r L R T B < <(xprop -id "$WID" _NET_FRAME_EXTENTS |
            awk -F= '{gsub(/,/, " ", $2); print $2}')
        if [ -n "${B:-}" ] && [ $((X - L)) -ge 0 ] && [ $((Y - T)) -ge 0 ] &&
            [ $((X + WIDTH + R)) -le "$cx_screen" ] && [ $((Y + HEIGHT + B)) -le "$cy_screen" ] &&
            [ "$WIDTH" -ge 240 ] && [ "$HEIGHT" -ge 180 ]; then
            inside=1
            break
        fi
        sleep 0.1
    done
    [ -n "$inside" ] || fail "$(basename "$source"): window at $X,$Y size ${WIDTH}x$HEIGHT, frame extents ${L:-?} ${R:-?} ${T:-?} ${B:-?}" \
        "/tmp/accept-profiles-failed.ini" "$source"
    # A Compute paints the table's rows in the profile's font.
    xdotool type --delay 10 '100000'
    xdotool key Tab
    xdotool type --delay 10 '6'
    xdotool key Return
    sleep 0.3
    kill -0 "$APP_PID" 2>/dev/null ||
        fail "$(basename "$source"): ended after a Compute" "/tmp/accept-profiles-failed.ini" "$source"
    xdotool windowfocus --sync "$WID"
    xdotool key F3
    app_wait_end || fail "$(basename "$source"): did not end normally" \
        "/tmp/accept-profiles-failed.ini" "$source"
done
echo "accept-profiles: $n profiles under X11, window on the screen, no crash"
echo "accept-profiles: ok"
