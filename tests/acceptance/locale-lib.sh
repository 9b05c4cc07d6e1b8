# Shared by the acceptance scripts that run the program under a desktop's locale and
# language: start it, type a loan and compute its payment, quit. Source it after xvfb-lib.sh,
# with $build and $work set.
set -u

# Starts the program under the desktop's locale $1 (LANG) and language $2 (LANGUAGE), with the
# arguments after $3, and waits for its window titled $3; sets WID and APP_PID.
start_in() {
    cd "$work"
    env -u LC_ALL -u LC_NUMERIC -u LC_MESSAGES LANG="$1" LANGUAGE="$2" "$build/tamrix" "${@:4}" \
        >"$work/app-$1.log" 2>&1 &
    APP_PID=$!
    WID=$(timeout 20 xdotool search --sync --onlyvisible --name "^$3\$" | head -1)
    [ -n "$WID" ] || fail "the window \"$3\" did not appear under $1"
    xdotool windowfocus --sync "$WID"
    sleep 0.5
}

clip() { xclip -selection clipboard -o 2>/dev/null || true; }

# Types principal $1, APR $2 and months $3 (each replacing the field's text) and computes the
# payment (F8 marks it, its field is emptied, Enter computes).
type_loan() {
    xdotool windowfocus --sync "$WID" key F8
    xdotool mousemove --window "$WID" 80 54 click 1 key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Tab ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Tab ctrl+a
    xdotool type --delay 20 "$3"
    xdotool key Tab ctrl+a BackSpace Return
}

# The payment field's text, as the clipboard has it.
payment_text() {
    xdotool mousemove --window "$WID" 80 54 click 1 key Tab Tab Tab ctrl+a
    printf 'untouched' | xclip -selection clipboard -i
    xdotool key ctrl+c
    sleep 0.3
    clip
}

# type_loan, then prints the payment field's text.
payment_for() {
    type_loan "$@"
    sleep 1
    payment_text
}

quit() {
    xdotool windowfocus --sync "$WID" key alt+F4
    app_wait_end >/dev/null || true
}
