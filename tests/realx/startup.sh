#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A first start (no start file): the main window has its outer size 703 x 431,
# sits in the middle of the screen, and its picture area shows the spiral, a
# black ground with white and red lines.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x 1024x768
realx_start_main 30
main="$REALX_MAIN"
read -r left top width height < <(realx_geometry "$main")
realx_check "window size 703x431 (is ${width}x${height})" "${width}x${height}" = 703x431
realx_check "window centred (at $left,$top)" "$left,$top" = "$(((1024 - 703) / 2)),$(((768 - 431) / 2))"

# The picture area: below the menu bar, above the bottom panel of 192 pixels.
area_height=$((height - 192 - 40 - 4))
realx_shot screen
realx_crop screen "${width}x${area_height}+${left}+$((top + 40))" picture
black="$(realx_colour_count picture 000000)"
white="$(realx_colour_count picture FFFFFF)"
red="$(realx_colour_count picture FF0000)"
realx_check "picture area mostly black ($black)" "$black" -gt $((width * area_height * 8 / 10))
realx_check "white spiral lines ($white pixels)" "$white" -ge 50
realx_check "red spiral lines ($red pixels)" "$red" -ge 50
realx_finish
