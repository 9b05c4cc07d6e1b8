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
