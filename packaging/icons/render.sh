#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG sizes of the program's icon from its SVG with rsvg-convert
# (Debian package librsvg2-bin). The PNGs are kept in the repository, so a
# build needs no SVG renderer; run this after changing the SVG.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$here/org.quendrel.Quendrel.svg" \
        -o "$here/org.quendrel.Quendrel-$size.png"
done
