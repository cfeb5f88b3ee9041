#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hidden Manager shortcuts win over the focused control: Ctrl+arrows move
# the picture with the focus in EditDT, in the memo and in the listing.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open
main="$REALX_MAIN"
read -r _ _ _ height < <(realx_geometry "$main")
pan=$((height - 192))

moved() {
    realx_shoot_picture after
    [ "$(realx_differing before-picture after-picture)" -gt 0 ]
}

# Clicks the control, presses the key and compares the picture before and after.
moves_with_focus_in() {
    local name="$1" x="$2" y="$3" key="$4"
    realx_click "$main" "$x" "$y"
    realx_wait_idle
    realx_shoot_picture before
    realx_key "$key"
    realx_wait_until moved
    local changed
    changed="$(realx_differing before-picture after-picture)"
    realx_check "$key moves the picture with the focus in $name ($changed pixels)" "${changed:-0}" -gt 0
}

moves_with_focus_in EditDT $(realx_panel1 "$main" 76 35) ctrl+Left
moves_with_focus_in EditDT $(realx_panel1 "$main" 76 35) ctrl+Right
realx_click "$main" 90 $((pan + 17))  # the "Commentary" tab
realx_wait_idle
moves_with_focus_in "the memo" 100 $((pan + 80)) ctrl+Right
moves_with_focus_in "the memo" 100 $((pan + 80)) ctrl+Up
realx_click "$main" 25 $((pan + 17))  # the "Listing" tab
realx_wait_idle
moves_with_focus_in "the listing" 150 $((pan + 80)) ctrl+Down
moves_with_focus_in "the listing" 150 $((pan + 80)) ctrl+Left
realx_finish
