#!/bin/bash
# Installs the Debian package on a fresh minimal Debian 12 and uses it as a new user would:
# lintian on the .deb; then, in a debootstrap (minbase) chroot, apt installs it with its
# dependencies, tamrix-calc writes the two-month example, tamrix opens its window under Xvfb
# (in English, and in German under LANGUAGE=de),
# the desktop entry, the AppStream data and both manual pages pass their validators, a loan
# file that tamrix-calc writes is of the package's MIME type, which the desktop entry opens, and
# removal with --purge leaves none of the package's files behind (nor the type); with
# TAMRIX_PREFIX_CHECK=1 the README's build into a prefix, with its own apt-get line, runs there too.
# Usage: tests/package/check-package.sh [DEB]   (default: dist/tamrix_*.deb; run as root)
# The minbase tree is kept in $TAMRIX_TESTBED_CACHE (default /var/cache/tamrix-testbed) and
# copied afresh for every run.
set -eu
cd "$(dirname "$0")/../.."
deb=${1:-$(ls dist/tamrix_*.deb 2>/dev/null | head -1)}
[ -n "$deb" ] && [ -f "$deb" ] || { echo "check-package: no package (run scripts/package.sh)" >&2; exit 1; }
[ "$(id -u)" = 0 ] || { echo "check-package: needs root (debootstrap, chroot)" >&2; exit 1; }

fail=0
step() { echo "-- $*"; }
bad() { echo "FAILED: $*" >&2; fail=1; }

step "lintian $(basename "$deb")"
lintian --fail-on error --tag-display-limit 0 "$deb" || bad "lintian reports errors"

cache=${TAMRIX_TESTBED_CACHE:-/var/cache/tamrix-testbed}/bookworm-minbase
root=/tmp/tamrix-testbed-root
mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$mirror" ] || mirror=$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
if [ ! -e "$cache/.complete" ]; then
    step "debootstrap --variant=minbase bookworm (kept in $cache)"
    rm -rf "$cache"
    mkdir -p "$(dirname "$cache")"
    debootstrap --variant=minbase bookworm "$cache" "$mirror" >/tmp/tamrix-debootstrap.log 2>&1 ||
        { echo "debootstrap failed (see /tmp/tamrix-debootstrap.log)" >&2; exit 1; }
    touch "$cache/.complete"
fi

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
    rm -rf "$root"
}
trap cleanup EXIT
cleanup
cp -a "$cache" "$root"
for m in proc sys dev dev/pts; do
    mkdir -p "$root/$m"
    case $m in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    *) mount --bind "/$m" "$root/$m" ;;
    esac
    mounted+=("$root/$m")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The same archive areas as this machine (its updates too), so the libraries the package was
# built against can be had.
rm -f "$root/etc/apt/sources.list"
cp -a /etc/apt/sources.list.d/. "$root/etc/apt/sources.list.d/" 2>/dev/null || true
if [ -f /etc/apt/sources.list ]; then cp /etc/apt/sources.list "$root/etc/apt/sources.list"; fi
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

step "apt-get install ./$(basename "$deb") on a fresh minbase"
in_root apt-get update -qq >/dev/null
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >/tmp/tamrix-testbed-install.log 2>&1 ||
    { cat /tmp/tamrix-testbed-install.log >&2; echo "FAILED: the package does not install" >&2; exit 1; }
in_root dpkg -L tamrix | sort >"$root/tmp/tamrix.files"
for exe in /usr/bin/tamrix /usr/bin/tamrix-calc; do
    if in_root ldd "$exe" | grep -q 'not found'; then bad "$exe misses libraries: $(in_root ldd "$exe" | grep 'not found')"; fi
done

step "tamrix-calc writes the two-month example"
expected=$'OS/2 Mortgage Calculator v1.10\r\rPrincipal: 1000.00   APR: 12.000%   # of months: 2   Payment: 507.51\r\n\r\nDate          Principal    Interest    Remaining Principal   Total Interest\r---------------------------------------------------------------------------\rFeb 1999        497.51       10.00              502.49           10.00\r\nMar 1999        502.49        5.02                0.00           15.02\r\n'
in_root tamrix-calc --solve payment --principal 1000 --apr 12 --months 2 --start 01/1999 \
    -o /tmp/example.txt || bad "tamrix-calc failed"
if [ "$(stat -c %s "$root/tmp/example.txt" 2>/dev/null)" != 400 ] ||
    ! cmp -s "$root/tmp/example.txt" <(printf '%s' "$expected"); then
    bad "tamrix-calc's example file differs"
fi

step "validators and manual pages (tools installed after the package, so they hid no dependency)"
in_root apt-get install -y -qq --no-install-recommends desktop-file-utils appstream man-db \
    xvfb xdotool libglib2.0-bin >/tmp/tamrix-testbed-tools.log 2>&1 ||
    { bad "could not install the checking tools"; }
desktop=$(grep '^/usr/share/applications/.*\.desktop$' "$root/tmp/tamrix.files" || true)
metainfo=$(grep '^/usr/share/metainfo/.*\.xml$' "$root/tmp/tamrix.files" || true)
[ -n "$desktop" ] || bad "no desktop entry installed"
[ -n "$metainfo" ] || bad "no AppStream metainfo installed"
for f in $desktop; do in_root desktop-file-validate "$f" || bad "desktop-file-validate $f"; done
for f in $metainfo; do in_root appstreamcli validate --no-net "$f" || bad "appstreamcli validate $f"; done
for page in tamrix tamrix-calc; do
    warnings=$(in_root sh -c "MANWIDTH=80 man --warnings $page 2>&1 >/dev/null") || bad "man $page"
    [ -z "$warnings" ] || bad "man $page warns: $warnings"
done
grep -q '^/usr/share/icons/hicolor/scalable/apps/' "$root/tmp/tamrix.files" || bad "no scalable icon"

# The type is known by the database that Debian's shared-mime-info trigger built from the
# package's file (gio reads that database; xdg-mime without a desktop would ask file(1)), and the
# desktop entry, indexed by desktop-file-utils, opens it.
step "a loan file is an application/x-tamrix-loan, which tamrix opens"
mime_xml=/usr/share/mime/packages/org.tamrix.Tamrix.xml
loan_type=application/x-tamrix-loan
content_type() {
    in_root gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
grep -qx "$mime_xml" "$root/tmp/tamrix.files" || bad "no $mime_xml installed"
in_root tamrix-calc --solve payment --principal 100000 --apr 6 --months 360 \
    --write-loan /tmp/loan.tamrix -o /dev/null || bad "tamrix-calc --write-loan failed"
cp "$root/tmp/loan.tamrix" "$root/tmp/loan"
for f in /tmp/loan.tamrix /tmp/loan; do
    got=$(content_type $f)
    [ "$got" = $loan_type ] || bad "$f is ${got:-of no type}, not $loan_type"
done
for f in $desktop; do
    grep -qx "MimeType=.*$loan_type;.*" "$root$f" || bad "$f names no $loan_type"
    grep -qx 'Exec=tamrix %f' "$root$f" || bad "$f does not give tamrix the file"
done
app=$(in_root gio mime $loan_type | sed -n 's/^Default application for .*: //p')
[ "$app" = org.tamrix.Tamrix.desktop ] || bad "the application for $loan_type is ${app:-none}"

step "tamrix opens its window under Xvfb"
in_root sh -c '
    mkdir -p -m 0700 /tmp/runtime; export XDG_RUNTIME_DIR=/tmp/runtime DISPLAY=:77
    Xvfb :77 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & x=$!
    for i in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    tamrix >/tmp/tamrix.log 2>&1 & t=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Mortgage calculator v1.10\$" | head -1)
    kill $t 2>/dev/null; wait $t 2>/dev/null; kill $x; wait $x 2>/dev/null
    [ -n "$wid" ] || { cat /tmp/tamrix.log; exit 1; }' || bad "the window did not appear"

step "tamrix opens its window in German under LANGUAGE=de, with its installed catalogue"
grep -qx '/usr/share/tamrix/translations/tamrix_de.qm' "$root/tmp/tamrix.files" ||
    bad "no German catalogue installed"
in_root sh -c '
    mkdir -p -m 0700 /tmp/runtime; export XDG_RUNTIME_DIR=/tmp/runtime DISPLAY=:77
    Xvfb :77 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & x=$!
    for i in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    LANGUAGE=de LANG=de_DE.UTF-8 tamrix >/tmp/tamrix.log 2>&1 & t=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Hypothekenrechner v1.10\$" | head -1)
    kill $t 2>/dev/null; wait $t 2>/dev/null; kill $x; wait $x 2>/dev/null
    [ -n "$wid" ] || { cat /tmp/tamrix.log; exit 1; }' || bad "the German window did not appear"

step "apt-get remove --purge tamrix leaves none of its files"
in_root apt-get remove --purge -y -qq tamrix >/dev/null 2>&1 || bad "removal failed"
left=$(while read -r f; do [ -e "$root$f" ] && [ ! -d "$root$f" ] && echo "$f"; done <"$root/tmp/tamrix.files" || true)
[ -z "$left" ] || bad "files left after purge: $left"
for d in /usr/share/doc/tamrix; do [ ! -e "$root$d" ] || bad "$d left after purge"; done
[ ! -e "$root$mime_xml" ] || bad "$mime_xml left after purge"
got=$(content_type /tmp/loan.tamrix)
[ "$got" != $loan_type ] || bad "the MIME database still knows $loan_type after purge"

# The README's build into a prefix, with exactly its apt-get line, on a fresh minbase (a few
# minutes more: run with TAMRIX_PREFIX_CHECK=1).
if [ "${TAMRIX_PREFIX_CHECK:-}" = 1 ]; then
    step "the README's prefix build: its apt-get line, configure, build, install"
    here=$(cd "$(dirname "$0")/../.." && pwd)
    line=$(grep -m1 '^apt-get install g++ ' "$here/README.md") || bad "the README has no apt-get line"
    rm -rf "$root/tmp/src" && mkdir -p "$root/tmp/src"
    git -C "$here" archive HEAD | tar -x -C "$root/tmp/src"
    in_root sh -c "apt-get update -qq >/dev/null && $line -y -qq" >/tmp/tamrix-prefix-apt.log 2>&1 ||
        bad "the README's apt-get line failed (see /tmp/tamrix-prefix-apt.log)"
    in_root sh -c 'cd /tmp/src &&
        cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
        cmake --build build-rel -j "$(nproc)" &&
        cmake --install build-rel --prefix /tmp/prefix &&
        /tmp/prefix/bin/tamrix-calc --version' >/tmp/tamrix-prefix-build.log 2>&1 ||
        bad "the README's prefix build failed (see /tmp/tamrix-prefix-build.log)"
    [ -x "$root/tmp/prefix/bin/tamrix" ] || bad "the prefix build installed no tamrix"
fi

[ $fail = 0 ] && echo "check-package: all checks passed" || echo "check-package: FAILED" >&2
exit $fail
