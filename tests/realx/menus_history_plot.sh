#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard's ways into the menus and the History window, and the energy
# plot under the mouse, in the real program with a window manager: Alt+F
# opens the File menu and its letter O the Open dialog; after a run, F4 opens
# the History window off the main picture, a step typed into its box shows
# that step in the picture, and closing it shows the present state again;
# F9 opens the energy window wholly on the screen, the wheel zooms its plot
# and a double click shows the whole series again.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open --wm 1280x800
main="$REALX_MAIN"
picture="$(realx_picture_region "$main")"

realx_focus "$main"
realx_key alt+f
realx_check "Alt+F opens the File menu" -n "$(realx_wait_menu && echo shown)"
realx_key o
opened="$(realx_wait_window Open)"
realx_check "its letter O shows the Open dialog" -n "$opened"
if [ -n "$opened" ]; then
    realx_key Escape
    realx_wait_gone "$opened"
fi

# A run of some steps, then the History window with F4.
realx_run_some_steps
realx_shoot_picture present
realx_key F4
history="$(realx_wait_window History)" || realx_give_up "F4 showed no History window"
realx_wait_idle
read -r hl ht hw hh < <(realx_frame "$history")
read -r pw ph pl pt < <(tr 'x+' '  ' <<<"$picture")
apart=no
if [ $((hl + hw)) -le "$pl" ] || [ "$hl" -ge $((pl + pw)) ] ||
    [ $((ht + hh)) -le "$pt" ] || [ "$ht" -ge $((pt + ph)) ]; then apart=yes; fi
realx_check "the History window (${hw}x$hh at $hl,$ht) leaves the picture free" "$apart" = yes

# The step box has the focus when the window opens.
realx_focus "$history"
realx_key ctrl+a
realx_type 3
realx_key Return
realx_wait_until realx_picture_against present-picture more
realx_check "the typed step 3 shows in the picture ($(realx_count) pixels differ)" \
    "$(realx_count)" -gt 50
realx_key Escape
realx_wait_gone "$history"
realx_wait_until realx_picture_against present-picture same
realx_check "closing the History window shows the present state again ($(realx_count) pixels differ)" \
    "$(realx_count)" -le 50

# The energy window and its plot under the wheel.
realx_focus "$main"
realx_key F9
energy="$(realx_wait_window Energy)" || realx_give_up "F9 showed no energy window"
realx_wait_idle
read -r el et ew eh < <(realx_frame "$energy")
read -r sw sh < <(tr x ' ' <<<"$REALX_SCREEN")
onscreen=no
[ "$el" -ge 0 ] && [ "$et" -ge 0 ] && [ $((el + ew)) -le "$sw" ] && [ $((et + eh)) -le "$sh" ] &&
    onscreen=yes
realx_check "the energy window (${ew}x$eh at $el,$et) is wholly on the screen" "$onscreen" = yes
read -r _ _ cw ch < <(realx_geometry "$energy")
plot_x=$((cw / 2))
plot_y=$((ch * 45 / 100))
xdotool mousemove --window "$energy" "$plot_x" "$plot_y"
realx_wait_idle
realx_shot whole "$energy"

# Whether the energy window differs from whole.png by more than (or, with
# "same", at most) LIMIT pixels; the count for realx_count.
energy_against() {
    realx_shot now "$energy"
    realx_compare whole now
    if [ "$1" = same ]; then [ "$(realx_count)" -le "$2" ]; else [ "$(realx_count)" -gt "$2" ]; fi
}
xdotool click --repeat 4 --delay 80 4
realx_wait_until energy_against more 500
realx_check "the wheel zooms the energy plot ($(realx_count) pixels changed)" \
    "$(realx_count)" -gt 500
xdotool click --repeat 2 --delay 50 1
realx_wait_until energy_against same 200
realx_check "a double click shows the whole series again ($(realx_count) pixels differ)" \
    "$(realx_count)" -le 200
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_finish
