#!/bin/sh
# Installs the Debian packages that building, running and testing Tamrix need.
# Idempotent: installs only what is missing and says nothing when all is there.
# Usage: scripts/setup.sh [build|test]   (test adds CUPS, Xvfb and the PDF tools)
set -eu
want="build-essential cmake git pkg-config qt6-base-dev qt6-base-dev-tools libcups2-dev \
libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core clang-format"
if [ "${1:-build}" = test ]; then
    want="$want cups cups-client printer-driver-cups-pdf poppler-utils xvfb xdotool x11-apps \
imagemagick locales"
fi
missing=""
for p in $want; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
        missing="$missing $p"
done
# The tests check that a locale with a decimal comma changes none of the program's texts.
ensure_comma_locale() {
    if [ "${1:-build}" = test ] && [ "$(id -u)" = 0 ] && command -v localedef >/dev/null &&
        ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
        localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null ||
            echo "setup: could not generate the de_DE.UTF-8 locale" >&2
    fi
}
[ -z "$missing" ] && { ensure_comma_locale "${1:-build}"; exit 0; }
if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages:$missing (run as root to install them)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing$missing" >&2
apt-get update -qq >/dev/null
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing >/dev/null
ensure_comma_locale "${1:-build}"
