#!/bin/sh
# Checks the files the package installs for desktops, with the validators that distributions
# run on them. A validator that is not installed skips its check (exit 77); scripts/setup.sh
# package installs them all.
#   validate.sh desktop FILE            desktop-file-validate: no error, no warning
#   validate.sh metainfo FILE           appstreamcli validate --no-net: no error, warning or info
#   validate.sh man FILE                man --warnings: the page renders without a warning
#   validate.sh man-options PAGE CALC   every option and exit status that `CALC --help` lists
#                                       is described in PAGE
set -u
SKIP=77
need() { command -v "$1" >/dev/null 2>&1 || { echo "$1 is not installed: skipped"; exit $SKIP; }; }
fail() { echo "$*" >&2; exit 1; }

case "$1" in
desktop)
    need desktop-file-validate
    out=$(desktop-file-validate "$2" 2>&1) || fail "$out"
    [ -z "$out" ] || fail "$out"
    ;;
metainfo)
    need appstreamcli
    out=$(appstreamcli validate --no-net "$2" 2>&1) || fail "$out"
    if printf '%s\n' "$out" | grep -q '^[EWI]:'; then fail "$out"; fi
    ;;
man)
    need man
    # man prints groff's warnings on standard error and still exits 0.
    err=$(MANWIDTH=80 man --warnings -l "$2" 2>&1 >/dev/null) || fail "man failed on $2: $err"
    [ -z "$err" ] || fail "$err"
    ;;
man-options)
    page=$2
    help=$("$3" --help) || fail "$3 --help failed"
    options=$(printf '%s\n' "$help" | grep -oE '^ +(-[a-z], )?--[a-z][a-z-]*' |
        grep -oE -- '--?[a-z][a-z-]*')
    [ -n "$options" ] || fail "no options found in the output of $3 --help"
    # The words of the OPTIONS section's item tags (the line after each .TP), with the font
    # changes, quotes and commas taken out; every hyphen of an option is written \- there.
    tags=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | awk 'tp { print; tp = 0 } /^\.TP/ { tp = 1 }' |
        sed 's/\\f[BIRP]/ /g; s/[",]/ /g' | tr -s ' ' '\n')
    missing=
    for option in $options; do
        escaped=$(printf '%s' "$option" | sed 's/-/\\-/g')
        printf '%s\n' "$tags" | grep -qxF -- "$escaped" || missing="$missing $option"
    done
    codes=$(printf '%s\n' "$help" | sed -n '/^Exit status/,$p' | grep -oE '^  [0-9]+ ' | tr -d ' ')
    [ -n "$codes" ] || fail "no exit status found in the output of $3 --help"
    statuses=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$page")
    for code in $codes; do
        printf '%s\n' "$statuses" | grep -qx "\.B $code" || missing="$missing exit-status-$code"
    done
    [ -z "$missing" ] || fail "$page does not describe:$missing"
    ;;
*)
    fail "usage: $0 desktop|metainfo|man|man-options FILE [CALC]"
    ;;
esac
