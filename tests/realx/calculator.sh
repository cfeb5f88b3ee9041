#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A calculator's result shows from its first character: the box after
# Calculate looks as it does once the text is scrolled to its start.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open
main="$REALX_MAIN"
realx_key F2
editor="$(realx_wait_window " Editing of gravon's values")" || realx_give_up "F2 opened no editor"
realx_focus "$editor"
read -r left top _ _ < <(realx_geometry "$editor")
result="90x21+$((left + 505))+$((top + 272))"

realx_type_into "$editor" 449 282 1
realx_type_into "$editor" 485 282 2
realx_click "$editor" 475 308  # Calculate 1
realx_wait_idle
realx_shot calculated
realx_crop calculated "$result" calculated-box
# The same text scrolled to its start: Home in the box, then the focus elsewhere.
realx_click "$editor" 550 282
realx_key Home
realx_click "$editor" 449 364
realx_wait_idle
realx_shot from-start
realx_crop from-start "$result" from-start-box
dark="$(realx_dark_count calculated-box)"
differ="$(realx_differing calculated-box from-start-box)"
realx_check "the box shows a result ($dark dark pixels)" "$dark" -ge 20
realx_check "the result shows from its first character ($differ pixels differ)" "${differ:-1}" = 0
realx_finish
