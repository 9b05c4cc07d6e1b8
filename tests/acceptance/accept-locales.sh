#!/bin/bash
# Numbers as the desktop writes them, typed into the real window: for each desktop locale
# (LANG) a table of texts typed into the principal or the APR field, and what the window makes
# of them: the payment it computes over 360 months, shown in that locale's form, or a refusal
# in a message box. A text is read in the desktop's locale only; grouping is taken in amounts
# only, and only where its groups are whole.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-lib.sh"
. "$here/extras-lib.sh"
. "$here/locale-lib.sh"
xvfb_start 86
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-tamrix-accept}
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

nbsp=$(printf '\u00a0')
nnbsp=$(printf '\u202f')

# Each case: the locale, the principal typed, the APR typed, and the payment field's text
# afterwards, or "refused".
cases=(
    "de_DE.UTF-8|250.000|6|1.498,88"
    "de_DE.UTF-8|250000|6|1.498,88"
    "de_DE.UTF-8|1.580,17|6|9,47"
    "de_DE.UTF-8|100000|6,5|632,07"
    "de_DE.UTF-8|6.5|6|refused"
    "de_DE.UTF-8|25.00|6|refused"
    "de_DE.UTF-8|100000|6.500|refused"
    "de_DE.UTF-8|100000|6.5|refused"
    "en_US.UTF-8|100,000|6|599.55"
    "en_US.UTF-8|1,580.17|6|9.47"
    "en_US.UTF-8|100000|1.5|345.12"
    "en_US.UTF-8|1,5|6|refused"
    "en_US.UTF-8|100000|6,5|refused"
    "fr_FR.UTF-8|250 000|6|1${nnbsp}498,88"
    "fr_FR.UTF-8|250${nbsp}000|6|1${nnbsp}498,88"
    "fr_FR.UTF-8|250${nnbsp}000|6|1${nnbsp}498,88"
    "fr_FR.UTF-8|100000|6,5|632,07"
    "fr_FR.UTF-8|100000|6.5|refused"
    "C.UTF-8|250000|6|1498.88"
    "C.UTF-8|250,000|6|refused"
    "C.UTF-8|100000|6,5|refused"
)

running=
for c in "${cases[@]}"; do
    IFS='|' read -r locale principal apr want <<<"$c"
    if [ "$locale" != "$running" ]; then
        [ -z "$running" ] || quit
        start_in "$locale" en "Mortgage calculator v1.10"
        running=$locale
    fi
    type_loan "$principal" "$apr" 360
    if timeout 2 xdotool search --sync --onlyvisible --name '^Error!$' >/dev/null 2>&1; then
        got=refused
        xdotool key Return
        sleep 0.5
    else
        sleep 0.5
        got=$(payment_text)
    fi
    [ "$got" = "$want" ] || fail "$locale: principal \"$principal\", APR \"$apr\": got \"$got\", not \"$want\""
done
quit
echo "accept-locales: ${#cases[@]} texts read as each desktop writes them"
