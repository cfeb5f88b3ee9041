#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A past step shown in the History window is what the main window shows and
# exports, and "Continue from here" keeps the history under undo and redo, in
# the real program with a window manager: after a run, step 3 typed into the
# History window shows in the picture; opening the File menu with Alt+F and
# closing it with Esc leaves that step in the picture; File > Export Listing
# (Alt+F, L) writes the step shown, the same rows the model has once
# "Continue from here" made that step the present. Ctrl+Z then puts the run
# back with its whole history (the History window's text is the one it had at
# the end of the run), and Ctrl+Shift+Z makes step 3 the present again.
# The energy window's figures follow the step shown and come back with the
# present.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open --wm 1280x800
main="$REALX_MAIN"

# The History window's text and slider as NAME.png.
history_text() { realx_history_text "$history" "$1"; }
# File > Export Listing ... (Alt+F, L) to FILE, answered in Qt's dialog.
export_listing() {
    realx_focus "$main"
    realx_key alt+f
    realx_wait_menu || return 1
    realx_key l
    realx_answer_file_dialog "Export Listing" "$1" || return 1
    realx_wait_file "$1" && realx_wait_windows "Export Listing" 0
}

# A run of some steps.
realx_run_some_steps
realx_shoot_picture present
export_listing "$REALX_WORK/present.csv" || realx_give_up "no listing of the present step"

# Step 3 in the History window (its step box has the focus).
realx_focus "$main"
realx_key F4
history="$(realx_wait_window History)" || realx_give_up "F4 showed no History window"
realx_wait_idle
history_text history-at-end
realx_focus "$history"
realx_key ctrl+a
realx_type 3
realx_key Return
realx_wait_until realx_picture_against present-picture more
realx_wait_idle
realx_shoot_picture past
realx_check "step 3 shows in the picture ($(realx_count) pixels differ from the present)" "$(realx_count)" -gt 50

# A menu opened over the picture and closed again.
realx_focus "$main"
realx_key alt+f
realx_check "Alt+F opens the File menu over the past step" -n "$(realx_wait_menu && echo shown)"
realx_key Escape
realx_wait_until eval '! realx_menu_shown'
realx_wait_idle
realx_picture_against past-picture same
realx_check "after the menu the picture still shows step 3 ($(realx_count) pixels differ from it)" \
    "$(realx_count)" -le 50
realx_picture_against present-picture more
realx_check "... and not the present step ($(realx_count) pixels differ from it)" "$(realx_count)" -gt 50

# The listing of the step shown.
export_listing "$REALX_WORK/past.csv" || realx_give_up "no listing of the past step"
realx_wait_idle
realx_check "the listing of step 3 differs from that of the present" \
    "$(cmp -s "$REALX_WORK/past.csv" "$REALX_WORK/present.csv" && echo same || echo differs)" = differs
realx_picture_against past-picture same
realx_check "after the export the picture still shows step 3 ($(realx_count) pixels differ)" \
    "$(realx_count)" -le 50

# "Continue from here" (the History window's bottom left button).
read -r _ _ hw hh < <(realx_geometry "$history")
realx_click "$history" 70 $((hh - 23))
realx_wait_until eval '! realx_part_is history_text history-at-end'
realx_wait_idle
history_text history-continued
realx_check "Continue changed the History window's text" "$(realx_count)" -gt 0
export_listing "$REALX_WORK/continued.csv" || realx_give_up "no listing after Continue"
realx_check "the listing exported at step 3 is the model once Continue made it the present" \
    "$(cmp -s "$REALX_WORK/past.csv" "$REALX_WORK/continued.csv" && echo same || echo differs)" = same
realx_picture_against past-picture same
realx_check "after Continue the picture shows step 3 ($(realx_count) pixels differ)" "$(realx_count)" -le 50

# Undo and redo of Continue.
realx_focus "$main"
realx_key ctrl+z
realx_wait_until realx_part_is history_text history-at-end
realx_check "Ctrl+Z gives the History window back its text at the end of the run ($(realx_count) pixels differ)" \
    "$(realx_count)" = 0
realx_wait_until realx_picture_against present-picture same
realx_check "... and the picture the present of the run ($(realx_count) pixels differ)" "$(realx_count)" -le 50
realx_focus "$main"
realx_key ctrl+shift+z
realx_wait_until realx_part_is history_text history-continued
realx_check "Ctrl+Shift+Z gives it its text after Continue ($(realx_count) pixels differ)" "$(realx_count)" = 0
realx_wait_until realx_picture_against past-picture same
realx_check "... and the picture step 3 ($(realx_count) pixels differ)" "$(realx_count)" -le 50
realx_focus "$main"
realx_key ctrl+z
realx_wait_until realx_part_is history_text history-at-end
realx_check "Ctrl+Z again gives back the text at the end of the run ($(realx_count) pixels differ)" \
    "$(realx_count)" = 0

# The energy window (F9) over the present, then over step 3 typed into the
# History window, then over the present again once the History window closes.
realx_focus "$main"
realx_key F9
energy="$(realx_wait_window Energy)" || realx_give_up "F9 showed no energy window"
realx_wait_idle
# The figures (the top rows of the energy window) as NAME.png.
energy_figures() {
    realx_shot energy-window "$energy"
    realx_crop energy-window 560x150+0+0 "$1"
}
energy_figures energy-present
realx_focus "$history"
read -r _ _ hw hh < <(realx_geometry "$history")
realx_click "$history" $((hw - 56)) 42
realx_key ctrl+a
realx_type 3
realx_key Return
realx_wait_until eval '! realx_part_is energy_figures energy-present'
realx_check "with step 3 shown the energy figures change ($(realx_count) pixels differ)" "$(realx_count)" -gt 0
realx_focus "$history"
realx_key Escape
realx_wait_gone "$history"
realx_wait_until realx_part_is energy_figures energy-present
realx_check "closing the History window gives back the present's figures ($(realx_count) pixels differ)" \
    "$(realx_count)" = 0
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_finish
