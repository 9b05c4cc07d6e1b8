#!/bin/bash
# Runs every acceptance script (a real window under Xvfb) against the build in $1.
set -eu
cd "$(dirname "$0")"
build=$(cd "../../$1" && pwd)
status=0
for t in ./accept-*.sh; do
    [ -e "$t" ] || continue
    echo "== $t"
    "$t" "$build" || { echo "FAILED: $t" >&2; status=1; }
done
exit $status
