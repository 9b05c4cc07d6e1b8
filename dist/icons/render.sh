#!/bin/sh
# Redraws the PNG sizes of the program's icon from org.tamrix.Tamrix.svg. The PNGs are
# committed, so building and packaging need no SVG renderer; run this after changing the SVG.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" -o "${size}x${size}/org.tamrix.Tamrix.png" \
        org.tamrix.Tamrix.svg
done
