#!/bin/bash
# Sets up everything and runs every test: a plain build and an AddressSanitizer + UBSan build.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh test
mkdir -p -m 0700 /tmp/runtime-tamrix-tests
jobs=$(nproc)
for preset in default asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done
scripts/cups-session.sh bash -c 'ctest --preset default -j 1 && ctest --preset asan -j 1'
tests/acceptance/run-all.sh build
# The program alone configures without any test tool.
cmake -S . -B build-notest -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >/dev/null
# The Debian package, installed on a fresh minimal Debian 12 (a few minutes: CI runs it).
if [ "${CI:-}" = true ] || [ "${TAMRIX_PACKAGE_CHECK:-}" = 1 ]; then
    scripts/package.sh
    tests/package/check-package.sh
fi
# Short fuzzing runs from the seed corpora (about 110 seconds).
fuzz/run.sh
