#!/bin/sh
# Checks the files the package installs for desktops, with the validators that distributions
# run on them. A validator that is not installed skips its check (exit 77); scripts/setup.sh
# package installs them all.
#   validate.sh desktop FILE            desktop-file-validate: no error, no warning
#   validate.sh metainfo FILE           appstreamcli validate --no-net: no error, warning or info
#   validate.sh mime FILE CALC          update-mime-database builds a database with FILE without a
#                                       word, FILE uses only elements it knows, and GIO then names
#                                       application/x-tamrix-loan by its name and by the loan file
#                                       CALC writes, and by nothing else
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
mime)
    need update-mime-database
    need gio
    file=$2 calc=$3 type=application/x-tamrix-loan
    # Debian ships no schema of the MIME database's XML, and update-mime-database passes over
    # an element it does not know without a word: a misspelt one must not pass.
    known='mime-info mime-type comment acronym expanded-acronym icon generic-icon glob
        glob-deleteall magic magic-deleteall match treemagic treematch alias sub-class-of root-XML'
    elements=$(tr '\n' ' ' <"$file" | sed 's/-->/\x01/g; s/<!--[^\x01]*\x01//g' |
        grep -oE '<[A-Za-z][A-Za-z-]*' | tr -d '<' | sort -u)
    for element in $elements; do
        printf '%s\n' $known | grep -qxF "$element" || fail "$file: unknown element <$element>"
    done
    dir=$(mktemp -d) || fail "mktemp failed"
    trap 'rm -rf "$dir"' EXIT
    # The database as a desktop would have it: the base types with this one beside them.
    mkdir -p "$dir/share/mime/packages" "$dir/home"
    cp /usr/share/mime/packages/freedesktop.org.xml "$dir/share/mime/packages/" 2>/dev/null
    cp "$file" "$dir/share/mime/packages/"
    export XDG_DATA_HOME="$dir/home" XDG_DATA_DIRS="$dir/share"
    # It tells of a fault on standard output, of others on standard error, and exits 0.
    out=$(update-mime-database "$dir/share/mime" 2>&1) || fail "update-mime-database failed: $out"
    [ -z "$out" ] || fail "$out"
    content_type() {
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
    }
    "$calc" --solve payment --principal 100000 --apr 6 --months 360 \
        --write-loan "$dir/loan.tamrix" -o /dev/null || fail "$calc could not write a loan file"
    cp "$dir/loan.tamrix" "$dir/loan"
    printf '{"format":"tamrix-loan","version":1,"target":"payment"}' >"$dir/compact.tamrix"
    printf '{\n  "format": "other"\n}\n' >"$dir/other"
    # loan.tamrix: name and first bytes; loan: the first bytes the program writes alone;
    # compact.tamrix: the name alone; other: JSON of another format.
    for case in loan.tamrix:$type loan:$type compact.tamrix:$type other:-; do
        name=${case%%:*} want=${case#*:}
        got=$(content_type "$dir/$name")
        if [ "$want" = - ]; then
            [ "$got" != "$type" ] || fail "$name, JSON of another format, is taken for $type"
        else
            [ "$got" = "$want" ] || fail "$name is $got, not $want"
        fi
    done
    icons=$(gio info -a standard::icon "$dir/loan.tamrix" | sed -n 's/^ *standard::icon: //p')
    case "$icons" in
    "org.tamrix.Tamrix, "*) ;;
    *) fail "a loan file's icons are $icons, not first the program's" ;;
    esac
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
    fail "usage: $0 desktop|metainfo|mime|man|man-options FILE [CALC]"
    ;;
esac
