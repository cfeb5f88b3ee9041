#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Undo of a run in the real program: Enter runs the model, Esc stops it,
# Ctrl+S saves the moved model; Ctrl+Z (Edit > Undo) then puts the model back
# as it was before the run, and Ctrl+S saves a file equal byte for byte to the
# model file the run started from. Then the keys in the time step field: while
# the field has typing to undo or redo, Ctrl+Z and Ctrl+Shift+Z act on that
# typing and leave the model alone; outside it, Ctrl+Shift+Z redoes the run.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open 1024x768
model="$REALX_MODEL"
cp "$model" "$REALX_WORK/original.var"
main="$REALX_MAIN"

# Saves with Ctrl+S, waits for the file to be written, and prints "same" when
# it equals the model before the run, otherwise "different".
save() {
    local stamp
    stamp="$(realx_stamp "$model")"
    realx_key ctrl+s
    realx_wait_new "$model" "$stamp" || realx_note "Ctrl+S wrote no file"
    if cmp -s "$model" "$REALX_WORK/original.var"; then echo same; else echo different; fi
}
# The run has moved the picture.
moved() {
    realx_shoot_picture running
    [ "$(realx_differing before-picture running-picture)" -ge 20 ]
}

realx_shoot_picture before
realx_focus "$main"
realx_key Return
realx_wait_until moved
realx_key Escape
realx_wait_idle
realx_check "the model saved after the run differs from the one before it" "$(save)" = different
realx_key ctrl+z
realx_wait_idle
realx_check "after Ctrl+Z the saved model equals the model before the run" "$(save)" = same

# The time step field lies at (24, 24) in the right-hand panel.
read -r x y < <(realx_panel1 "$main" $((24 + 40)) $((24 + 11)))
realx_click "$main" "$x" "$y"
realx_key End
realx_type 7
realx_key ctrl+z ctrl+shift+z ctrl+z
realx_wait_idle
realx_check "the keys in a field with typing leave the model alone" "$(save)" = same
realx_key Tab
realx_key ctrl+shift+z
realx_wait_idle
realx_check "Ctrl+Shift+Z outside the field redoes the run" "$(save)" = different
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_finish
