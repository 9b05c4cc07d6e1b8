#!/bin/sh
# Installs the Debian packages that building, running and testing Tamrix need.
# Idempotent: installs only what is missing and says nothing when all is there.
# Usage: scripts/setup.sh [build|package|test]
#   package adds what making and checking the Debian package needs (and redrawing its icons);
#   test adds that and CUPS, Xvfb with openbox, the PDF tools, AT-SPI, clang's fuzzer.
set -eu
# Qt Charts' CMake files need Qt OpenGL's, which qt6-charts-dev does not pull in. Qt's
# lupdate and lrelease (qt6-l10n-tools, with their CMake package in qt6-tools-dev) make the
# translations' catalogues; qt6-translations-l10n holds Qt's own, for its dialogs' buttons.
# nlohmann-json3-dev reads and writes the loan files.
want="build-essential cmake git pkg-config qt6-base-dev qt6-base-dev-tools qt6-charts-dev \
qt6-svg-dev libqt6opengl6-dev libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev \
fonts-dejavu-core clang-format qt6-l10n-tools qt6-tools-dev qt6-translations-l10n \
nlohmann-json3-dev"
case "${1:-build}" in
package | test)
    # shared-mime-info's update-mime-database and GIO's gio check the loan file's MIME type.
    want="$want dpkg-dev file help2man man-db lintian desktop-file-utils appstream librsvg2-bin \
debootstrap shared-mime-info libglib2.0-bin"
    ;;
esac
if [ "${1:-build}" = test ]; then
    want="$want cups cups-client printer-driver-cups-pdf poppler-utils xvfb xdotool x11-apps \
x11-utils openbox xclip imagemagick locales at-spi2-core python3-pyatspi dbus dbus-x11 clang \
libclang-rt-14-dev time tzdata"
fi
missing=""
for p in $want; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
        missing="$missing $p"
done
# The tests read and show numbers as German, American and French desktops write them, and
# check that a locale with a decimal comma changes none of the program's files.
ensure_test_locales() {
    [ "${1:-build}" = test ] && [ "$(id -u)" = 0 ] && command -v localedef >/dev/null || return 0
    for name in de_DE en_US fr_FR; do
        if ! locale -a 2>/dev/null | grep -qix "$name\\.utf-\\?8"; then
            localedef -i "$name" -f UTF-8 "$name.UTF-8" 2>/dev/null ||
                echo "setup: could not generate the $name.UTF-8 locale" >&2
        fi
    done
}
[ -z "$missing" ] && { ensure_test_locales "${1:-build}"; exit 0; }
if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages:$missing (run as root to install them)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing$missing" >&2
apt-get update -qq >/dev/null
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing >/dev/null
ensure_test_locales "${1:-build}"
