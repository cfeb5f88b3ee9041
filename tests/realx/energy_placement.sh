#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The energy window opens beside the main window, never over its run
# controls and parameter fields (the right-hand part of the bottom panel),
# wholly on a 1024x768 screen under a window manager, where it does not fit
# beside the main window whole. Moved by the user and closed, it opens again
# where the user put it. All under the GTK platform theme, whose larger
# fonts the window's size and plot leave room for.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
export QT_QPA_PLATFORMTHEME=gtk3
realx_open --wm 1024x768
main="$REALX_MAIN"

realx_key F9
energy="$(realx_wait_window Energy)" || realx_give_up "F9 showed no energy window"
realx_wait_idle

read -r mx my mw mh < <(realx_geometry "$main")
# The right-hand panel Panel1: 270 wide, 192 high, at the client's bottom right.
read -r px py < <(realx_panel1 "$main" 0 0)
px=$((mx + px)) py=$((my + py))
read -r ex ey ew eh < <(realx_frame "$energy")
apart=no
if [ $((ex + ew)) -le "$px" ] || [ "$ex" -ge $((px + 270)) ] ||
    [ $((ey + eh)) -le "$py" ] || [ "$ey" -ge $((py + 192)) ]; then
    apart=yes
fi
realx_check "the energy window ($ew x $eh at $ex,$ey) is off the panel at $px,$py" "$apart" = yes
realx_check "the energy window is wholly on the screen" \
    "$(((ex >= 0 && ey >= 0 && ex + ew <= 1024 && ey + eh <= 768)) && echo yes)" = yes
realx_shot placed
realx_shot energy-window "$energy"

# Moved, closed with the window manager's Alt+F4, opened again with F9.
xdotool windowmove --sync "$energy" 40 30
realx_wait_idle
read -r mvx mvy _ _ < <(realx_geometry "$energy")
realx_focus "$energy"
realx_key alt+F4
realx_wait_gone "$energy" || realx_give_up "Alt+F4 did not close the energy window"
realx_focus "$main"
realx_key F9
energy="$(realx_wait_window Energy)" || realx_give_up "F9 did not open the energy window again"
realx_wait_idle
read -r agx agy _ _ < <(realx_geometry "$energy")
realx_check "opened again where it was moved ($agx,$agy; moved to $mvx,$mvy)" "$agx,$agy" = "$mvx,$mvy"
realx_finish
