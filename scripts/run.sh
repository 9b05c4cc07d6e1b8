#!/bin/bash
# Sets up, builds and starts the windowed program.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh build
cmake --preset default >/dev/null
# The catalogues too: on a desktop in another language the window speaks it.
cmake --build --preset default -j "$(nproc)" --target tamrix tamrix-calc tamrix_catalogues
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "tamrix: no display (set DISPLAY, e.g. start Xvfb :99 and export DISPLAY=:99)" >&2
    exit 1
fi
exec build/tamrix "$@"
