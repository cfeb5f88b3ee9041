#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The scenarios' screenshots show what the user sees: with the File menu open
# over the main window, a screenshot of the screen shows the menu as a light
# box with dark item captions, not as a black rectangle.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open --first 1024x768
main="$REALX_MAIN"
realx_click "$main" 15 10
realx_wait_menu || realx_give_up "the File menu did not open"
realx_wait_idle
menu="$(realx_menu)"
read -r left top width height < <(realx_geometry "$menu")
realx_shot screen
realx_crop screen "${width}x${height}+${left}+${top}" menu
dark="$(realx_dark_count menu)"
all=$((width * height))
realx_check "the menu is on the screenshot as a light box ($dark of $all pixels dark)" \
    "$dark" -lt $((all / 3))
realx_check "its captions show ($dark dark pixels)" "$dark" -ge 50
realx_finish
