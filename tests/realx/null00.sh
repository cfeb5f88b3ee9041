#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The velocity reset Null00: after a reset its maroon caption "Yes Null" is
# shown whole, and while a run disables it the button looks disabled (its
# pixels differ and the maroon is gone).
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open
main="$REALX_MAIN"
read -r left top width height < <(realx_geometry "$main")
read -r x y < <(realx_panel1 "$main" 204 118)
button="66x24+$((left + x))+$((top + y))"

realx_click "$main" $((x + 14)) $((y + 12))
realx_answer_file_dialog "Save As" "$REALX_WORK/models/rest.var"
realx_wait_file "$REALX_WORK/models/rest.var"
realx_wait_windows "Save As" 0
realx_wait_idle
realx_check "the reset saved the model at rest" -f "$REALX_WORK/models/rest.var"
realx_focus "$main"
realx_shot enabled
realx_crop enabled "$button" enabled-button
realx_crop enabled "38x24+$((left + x + 28))+$((top + y))" enabled-right
# The run has begun once the green run lamp is lit.
running() {
    realx_shot disabled
    realx_crop disabled "${width}x192+${left}+$((top + height - 192))" panel
    [ "$(realx_colour_count panel 008000)" -ge 50 ]
}
realx_key Return
realx_wait_until running
realx_crop disabled "$button" disabled-button
realx_key Escape
maroon="$(realx_colour_count enabled-button 800000)"
right="$(realx_colour_count enabled-right 800000)"
greyed="$(realx_colour_count disabled-button 800000)"
differ="$(realx_differing enabled-button disabled-button)"
realx_check "the enabled caption is maroon ($maroon pixels)" "$maroon" -ge 20
realx_check "the caption reaches past the old width of 28 ($right pixels)" "$right" -ge 10
realx_check "enabled and disabled differ ($differ pixels)" "${differ:-0}" -ge 20
realx_check "the disabled caption is not maroon ($greyed pixels)" "$greyed" -lt 5
realx_finish
