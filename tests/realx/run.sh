#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A run started with Enter and stopped with Esc: the picture moves during the
# run and the green run lamp is lit; after Esc the lamp is out and the picture
# stands still.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open 1024x768
main="$REALX_MAIN"
read -r left top width height < <(realx_geometry "$main")
picture="${width}x$((height - 192 - 40 - 4))+${left}+$((top + 40))"
panel="${width}x192+${left}+$((top + height - 192))"
shoot() {
    realx_shot "$1"
    realx_crop "$1" "$picture" "$1-picture"
    realx_crop "$1" "$panel" "$1-panel"
}
# The run shows: the lamp is lit and the picture has moved.
running() {
    shoot running
    [ "$(realx_colour_count running-panel 008000)" -ge 50 ] &&
        [ "$(realx_differing before-picture running-picture)" -ge 20 ]
}
stopped() {
    shoot stopped
    [ "$(realx_colour_count stopped-panel 008000)" -lt 20 ]
}
shoot before
realx_focus "$main"
realx_key Return
realx_wait_until running
realx_key Escape
realx_wait_until stopped
realx_wait_idle
shoot stopped
realx_wait_idle
shoot still
moved="$(realx_differing before-picture stopped-picture)"
settled="$(realx_differing stopped-picture still-picture)"
lit="$(realx_colour_count running-panel 008000)"
out="$(realx_colour_count stopped-panel 008000)"
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_check "the picture changed during the run ($moved pixels)" "${moved:-0}" -ge 20
realx_check "the picture stands still after Esc ($settled pixels)" "${settled:-1}" = 0
realx_check "the green lamp lit while running ($lit pixels)" "$lit" -ge 50
# a few edge pixels of other controls may share the colour
realx_check "the green lamp out after Esc ($out pixels)" "$out" -lt 20
realx_finish
