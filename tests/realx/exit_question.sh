#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Typed commentary is not lost at exit: with text typed into the memo and the
# focus still there, Alt+X asks "The text was changed. Save now?"; Esc
# (Cancel) keeps the program open with the text; closing the window through
# the window manager asks again, and Enter (Yes) writes the commentary beside
# the model and ends the program.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open --wm 1024x768
model="$REALX_MODEL"
main="$REALX_MAIN"
read -r left top width height < <(realx_geometry "$main")
# Windows titled Quendrel on the screen: the main window, and the question.
shown() { realx_windows Quendrel; }

realx_focus "$main"
realx_click "$main" 92 $((height - 192 + 19))  # the page "Commentary"
realx_click "$main" 150 $((height - 192 + 90))  # into the memo
realx_key ctrl+End
realx_type " typed in X"
realx_key alt+x
realx_wait_windows Quendrel 2
realx_check "Alt+X in the memo asks (windows titled Quendrel: $(shown))" "$(shown)" = 2
realx_key Escape
realx_wait_windows Quendrel 1
realx_wait_idle
realx_check "Cancel keeps the program running" -n "$(realx_program_running && echo yes)"
realx_check "Cancel closes only the question ($(shown) windows)" "$(shown)" = 1
realx_check "nothing written on Cancel" ! -e "${model%.var}.txt"

realx_focus "$main"
realx_key alt+F4  # the window manager closes the window
realx_wait_windows Quendrel 2
realx_check "closing the window asks ($(shown) windows)" "$(shown)" = 2
realx_key Return  # Yes, the default button
realx_wait_end
realx_check "Yes ends the program" -z "$(realx_program_running && echo yes)"
realx_check "Yes wrote the commentary beside the model" \
    "$(cat "${model%.var}.txt" 2>/dev/null)" = "No Comment typed in X"
realx_finish
