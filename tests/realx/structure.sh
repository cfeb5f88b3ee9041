#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Structure > Relax and Structure > Stability and Modes in the real program,
# through the menu: Relax of the lattice moves the picture and Ctrl+Z puts it
# back exactly; the modes window opens beside the main window with the
# verdict "a minimum", a mode chosen in its table moves the main picture, and
# closing the window puts the relaxed picture back exactly. The modes
# window's picture is kept as modes.png (the screenshot of docs/structures.md).
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open 1920x1200
main="$REALX_MAIN"
realx_wait_idle
realx_shot start "$main"

# Relax through the menu: Alt+S opens Structure, Return chooses Relax. The
# progress box comes and goes; under a busy machine the lattice takes a
# minute or more.
realx_key alt+s
realx_wait_menu || realx_give_up "Alt+S showed no Structure menu"
realx_key Return
picture_moved() {
    realx_shot relaxed "$main"
    [ "$(realx_differing start relaxed)" -ge 100 ]
}
realx_wait_until -t 600 picture_moved || realx_give_up "Relax did not change the picture"
realx_wait_until -t 600 eval '[ "$(realx_windows Relax)" -eq 0 ]'
realx_wait_idle
realx_shot relaxed "$main"
moved="$(realx_differing start relaxed)"

# Undo puts the lattice back as it was.
realx_focus "$main"
realx_key ctrl+z
picture_back() {
    realx_shot undone "$main"
    [ "$(realx_differing start undone)" = 0 ]
}
realx_wait_until picture_back
undone="$(realx_differing start undone)"
realx_key ctrl+y
redone() {
    realx_shot redone "$main"
    [ "$(realx_differing relaxed redone)" = 0 ]
}
realx_wait_until redone
redone_pixels="$(realx_differing relaxed redone)"

# The modes window through the menu: Structure, the second item.
realx_key alt+s
realx_wait_menu || realx_give_up "Alt+S showed no Structure menu"
realx_key Down Return
modes="$(realx_wait_window "Stability and Modes")" || realx_give_up "no modes window"
# Beside the main window, so that the main window's pictures show only itself:
# left of it, narrowed to the room there.
read -r mx _ _ _ < <(realx_geometry "$main")
read -r _ _ ww wh < <(realx_geometry "$modes")
room=$((mx - 30))
xdotool windowsize --sync "$modes" $((ww < room ? ww : room)) "$wh"
xdotool windowmove --sync "$modes" 0 0
realx_wait_idle
realx_shot opened "$main"
beside="$(realx_differing relaxed opened)"
realx_focus "$modes"
# The table has the focus: Down chooses its first mode.
realx_key Down
animated() {
    realx_shot animated "$main"
    [ "$(realx_differing relaxed animated)" -ge 20 ]
}
realx_wait_until animated
animated_pixels="$(realx_differing relaxed animated)"
realx_shot modes "$modes"

realx_focus "$modes"
realx_key Escape
realx_wait_gone "$modes"
realx_wait_idle
realx_shot closed "$main"
closed_pixels="$(realx_differing relaxed closed)"

realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_check "Relax moved the picture ($moved pixels)" "${moved:-0}" -ge 100
realx_check "Undo put the picture back exactly" "$undone" = 0
realx_check "Redo showed the relaxed picture again" "$redone_pixels" = 0
realx_check "the modes window opened beside the main window" "$beside" = 0
realx_check "a chosen mode moved the picture ($animated_pixels pixels)" "${animated_pixels:-0}" -ge 20
realx_check "closing the modes window put the picture back" "$closed_pixels" = 0
realx_finish
