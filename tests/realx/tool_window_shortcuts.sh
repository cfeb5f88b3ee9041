#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's menu keys work from its tool windows, as a desktop
# program's do, under a window manager: after a run, Ctrl+Z pressed in the
# History window (its step box has the focus) undoes the run (Ctrl+S in the
# main window then saves the model as it was before the run); F9 there opens
# the energy window and F12 the Stability and Modes window; Ctrl+Y pressed in
# the modes window redoes the run, and F4 there shows the History window
# again once Esc has closed it. With a past step shown in the History window
# (typed into its step box), Ctrl+Z there undoes no step of the model, as the
# Edit menu's Undo is off then.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open --wm 1920x1200
main="$REALX_MAIN"

model="$REALX_MODEL"
cp "$model" "$REALX_WORK/original.var"
# Saves the model with Ctrl+S in the main window and prints "start" when the
# file is the model before the run, "end" when it is the model the run ended
# with, otherwise "other".
save() {
    local stamp
    stamp="$(realx_stamp "$model")"
    realx_focus "$main"
    realx_key ctrl+s
    realx_wait_new "$model" "$stamp" || realx_note "Ctrl+S wrote no file"
    if cmp -s "$model" "$REALX_WORK/original.var"; then
        echo start
    elif cmp -s "$model" "$REALX_WORK/end.var"; then
        echo end
    else
        echo other
    fi
}

realx_run_some_steps
realx_shoot_picture ran
save >/dev/null
cp "$model" "$REALX_WORK/end.var"

realx_key F4
history="$(realx_wait_window History)" || realx_give_up "F4 showed no History window"
realx_wait_idle

# A past step shown: the table keeps the undo off.
realx_focus "$history"
realx_key ctrl+a
realx_type 1
realx_key Return
realx_wait_until realx_picture_against ran-picture more
realx_wait_idle
realx_shoot_picture past
realx_key ctrl+z
realx_wait_idle
realx_check "Ctrl+Z undoes nothing while a past step is shown" \
    "$(realx_picture_against past-picture same && echo same)" = same
# Closed and shown again, the History window shows the present.
realx_key Escape
realx_wait_gone "$history"
realx_wait_until realx_picture_against ran-picture same
realx_focus "$main"
realx_key F4
history="$(realx_wait_window History)" || realx_give_up "F4 showed no History window again"
realx_wait_idle

# The present shown: Ctrl+Z in the History window undoes the run.
realx_focus "$history"
realx_key ctrl+z
realx_wait_idle
realx_check "Ctrl+Z in the History window undoes the run" "$(save)" = start

realx_focus "$history"
realx_key F9
energy="$(realx_wait_window Energy)"
realx_check "F9 in the History window opens the energy window" -n "$energy"

realx_focus "$history"
realx_key F12
modes="$(realx_wait_window "Stability and Modes" 600)"
realx_check "F12 in the History window opens the modes window" -n "$modes"
[ -n "$modes" ] || realx_finish
realx_wait_idle

# Ctrl+Y in the modes window redoes the run.
realx_focus "$modes"
realx_key ctrl+y
realx_wait_idle
realx_check "Ctrl+Y in the modes window redoes the run" "$(save)" = end

# F4 in the modes window shows the History window closed with Esc.
realx_focus "$history"
realx_key Escape
realx_wait_gone "$history"
realx_focus "$modes"
realx_key F4
realx_check "F4 in the modes window shows the History window" \
    -n "$(realx_wait_window History)"
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_finish
