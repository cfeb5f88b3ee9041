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
realx_start_x --wm 1280x800
realx_start_file "$(realx_model lattice60.var)"
realx_start_main
main="$REALX_MAIN"
read -r left top width height < <(realx_geometry "$main")
# The picture: below the menu bar, above the bottom panel.
picture="${width}x$((height - 192 - 40 - 4))+${left}+$((top + 40))"

# Waits until the picture differs from NAME.png by more than (or, with
# "same", at most) 50 pixels; prints the last count.
picture_against() {
    local name="$1" want="${2:-differs}" n=0
    local until=$((SECONDS + 30))
    while [ "$SECONDS" -le "$until" ]; do
        realx_shot now
        realx_crop now "$picture" now-picture
        n="$(realx_differing "$name" now-picture)"
        n="${n:-0}"
        if [ "$want" = same ]; then [ "$n" -le 50 ] && break; else [ "$n" -gt 50 ] && break; fi
        sleep 0.3
    done
    echo "$n"
}

realx_focus "$main"
realx_key alt+f
realx_key o
opened="$(realx_wait_window Open 20)"
realx_check "Alt+F, O shows the Open dialog" -n "$opened"
[ -n "$opened" ] && realx_key Escape && realx_wait_gone "$opened" 20

# A run of some steps, then the History window with F4.
realx_focus "$main"
realx_key Return
sleep 2
realx_key Escape
realx_shot present
realx_crop present "$picture" present-picture
realx_key F4
history="$(realx_wait_window History 20)" || realx_give_up "F4 showed no History window"
read -r hl ht hw hh < <(realx_frame "$history")
read -r pl pt pw ph < <(sed 's/[x+]/ /g' <<<"$picture" | awk '{ print $3, $4, $1, $2 }')
apart=no
if [ $((hl + hw)) -le "$pl" ] || [ "$hl" -ge $((pl + pw)) ] ||
    [ $((ht + hh)) -le "$pt" ] || [ "$ht" -ge $((pt + ph)) ]; then apart=yes; fi
realx_check "the History window ($hw x $hh at $hl,$ht) leaves the picture free" "$apart" = yes

# The step box has the focus when the window opens.
realx_focus "$history"
realx_key ctrl+a
realx_type 3
realx_key Return
shown="$(picture_against present-picture)"
realx_check "the typed step 3 shows in the picture ($shown pixels differ)" "$shown" -gt 50
realx_key Escape
realx_wait_gone "$history" 20
back="$(picture_against present-picture same)"
realx_check "closing the History window shows the present state ($back pixels differ)" "$back" -le 50

# The energy window and its plot under the wheel.
realx_focus "$main"
realx_key F9
energy="$(realx_wait_window Energy 20)" || realx_give_up "F9 showed no energy window"
read -r el et ew eh < <(realx_frame "$energy")
read -r sw sh < <(tr x ' ' <<<"$REALX_SCREEN")
onscreen=no
[ "$el" -ge 0 ] && [ "$et" -ge 0 ] && [ $((el + ew)) -le "$sw" ] && [ $((et + eh)) -le "$sh" ] && onscreen=yes
realx_check "the energy window ($ew x $eh at $el,$et) is wholly on the screen" "$onscreen" = yes
read -r _ _ cw ch < <(realx_geometry "$energy")
plot_x=$((cw / 2))
plot_y=$((ch * 45 / 100))
sleep 1
realx_shot whole "$energy"
xdotool mousemove --window "$energy" "$plot_x" "$plot_y" click --repeat 4 --delay 80 4
zoomed=0
until=$((SECONDS + 30))
while [ "$SECONDS" -le "$until" ]; do
    realx_shot zoomed "$energy"
    zoomed="$(realx_differing whole zoomed)"
    [ "${zoomed:-0}" -gt 500 ] && break
    sleep 0.3
done
realx_check "the wheel zooms the energy plot ($zoomed pixels changed)" "${zoomed:-0}" -gt 500
xdotool mousemove --window "$energy" "$plot_x" "$plot_y" click --repeat 2 --delay 50 1
reset=0
until=$((SECONDS + 30))
while [ "$SECONDS" -le "$until" ]; do
    realx_shot reset "$energy"
    reset="$(realx_differing whole reset)"
    [ "${reset:-0}" -le 200 ] && break
    sleep 0.3
done
realx_check "a double click shows the whole series again ($reset pixels differ)" "${reset:-0}" -le 200
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_finish
