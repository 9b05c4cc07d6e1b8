#!/bin/bash
# Builds the Debian package: a Release build of the program alone (no tests), installed
# under /usr and packed by CPack. Leaves dist/tamrix_<version>_<arch>.deb.
# Usage: scripts/package.sh
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh package
build=build-pkg
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTAMRIX_WERROR=ON \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -rf "$build/_packages"
(cd "$build" && cpack -G DEB -B "$PWD/_packages" >/dev/null)
mkdir -p dist
rm -f dist/tamrix_*.deb
cp "$build"/_packages/tamrix_*.deb dist/
ls dist/tamrix_*.deb
