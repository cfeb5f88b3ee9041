#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The About box and the gravon editor are centred on the screen by their
# outer frame, without a window manager and under openbox; under openbox the
# editor is a dialog of the main window without minimise and maximise.
source "$(dirname "$0")/harness.sh"
realx_init "$@"

# Checks that the window's frame is centred on the 1280x800 screen, once
# the window manager (if any) has placed it.
at_centre() {
    local left top width height
    read -r left top width height < <(realx_frame "$1")
    [ "$left,$top" = "$(((1280 - width) / 2)),$(((800 - height) / 2))" ]
}
centred() {
    local name="$1" id="$2" left top width height
    realx_wait_until at_centre "$id"
    read -r left top width height < <(realx_frame "$id")
    realx_check "$name centred $3 (frame ${width}x${height} at $left,$top)" \
        "$left,$top" = "$(((1280 - width) / 2)),$(((800 - height) / 2))"
}

for mode in "" --wm; do
    label="without a window manager"
    [ -n "$mode" ] && label="under openbox"
    realx_start_x $mode
    realx_start_program
    main="$(realx_wait_window Quendrel)" || realx_give_up "the main window did not show"
    realx_wait_idle
    editor="$(realx_open_editor "$main")"
    if [ -n "$editor" ]; then
        centred "the editor" "$editor" "$label"
        transient="$(xprop -id "$editor" WM_TRANSIENT_FOR 2>/dev/null)"
        realx_check "the editor is a dialog of the main window $label" \
            "${transient##*# }" = "$(printf '0x%x' "$main")"
        # The program asks for neither minimise nor maximise (Motif functions
        # 8 and 16); openbox, which offers minimise to every window whatever
        # the hints say, allows no maximise.
        functions="$(xprop -id "$editor" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= *[^,]*, *\([^,]*\),.*/\1/p')"
        realx_check "the editor asks for no minimise or maximise (functions $functions)" \
            $((functions & 0x19)) = 0
        if [ -n "$mode" ]; then
            actions="$(xprop -id "$editor" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)"
            realx_check "the window manager allows the editor no maximise" \
                -z "$(grep -o 'MAXIMIZE' <<<"$actions")"
        fi
        realx_focus "$editor"
        realx_key Escape
        realx_wait_gone "$editor"
    else
        realx_check "F2 opens the editor $label" -n ""
    fi
    realx_focus "$main"
    realx_key alt+h             # the Help menu
    realx_wait_menu
    realx_key Up Return        # its last item, About
    about="$(realx_wait_window About)"
    if [ -n "$about" ]; then
        centred "the About box" "$about" "$label"
    else
        realx_check "Help > About opens the About box $label" -n ""
    fi
    realx_stop_processes
done
realx_finish
