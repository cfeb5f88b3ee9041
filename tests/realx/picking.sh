#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The points under the mouse in the real program: resting the mouse on a dot
# of the picture brings up its tooltip (a window of the program; Xvfb's
# screenshots do not show it); Ctrl+click on two dots opens the energy window
# with their measurement and leaves the picture unturned, even when the mouse
# moved with the button down.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open 1024x768
main="$REALX_MAIN"
read -r left top width height < <(realx_geometry "$main")
realx_shot before "$main"

# Window coordinates of the aqua dots (2x2 pixels, drawn from their top-left
# corner) in the picture area, one line per dot: "x y".
dots() {
    convert "$REALX_WORK/before.png" -crop "${width}x$((height - 192))+0+0" +repage \
        -fill black +opaque '#00FFFF' txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\):.*#00FFFF.*/\1 \2/p' |
        awk '{ key = int($1 / 2) " " int($2 / 2) } !(key in seen) { seen[key]; print }'
}
mapfile -t found < <(dots)
[ "${#found[@]}" -ge 2 ] || realx_give_up "no dots found in the picture"
read -r ax ay <<<"${found[0]}"
read -r bx by <<<"${found[$((${#found[@]} - 1))]}"

# The tooltip: the mouse rests on the first dot of the active window, and a
# window of the program comes up beside it.
realx_focus "$main"
program_windows() { xdotool search --onlyvisible --class quendrel 2>/dev/null | wc -l; }
xdotool mousemove --window "$main" 5 $((height - 100))
realx_wait_idle
windows_before="$(program_windows)"
xdotool mousemove --window "$main" $((ax - 10)) $((ay - 10))
xdotool mousemove --window "$main" "$ax" "$ay"
realx_wait_until eval '[ "$(program_windows)" -gt "$windows_before" ]'
windows_tip="$(program_windows)"
xdotool mousemove --window "$main" 5 $((height - 100))
realx_wait_until eval '[ "$(program_windows)" -le "$windows_before" ]'
realx_wait_idle

# The measurement: Ctrl+click on both dots, the first with the mouse moved
# 40 pixels before the button comes up, which without Ctrl turns the picture.
xdotool mousemove --window "$main" "$ax" "$ay" keydown ctrl mousedown 1
xdotool mousemove --window "$main" $((ax + 40)) $((ay + 40)) mouseup 1 keyup ctrl
xdotool mousemove --window "$main" "$bx" "$by" keydown ctrl click 1 keyup ctrl
energy="$(realx_wait_window Energy)"
# Out of the way of the picture (there is no window manager to place it).
[ -n "$energy" ] && xdotool windowunmap --sync "$energy"
realx_wait_idle
realx_shot after "$main"
read -r pw ph < <(echo "$width $((height - 192 - 30))")
realx_crop before "${pw}x${ph}+0+30" before_picture
realx_crop after "${pw}x${ph}+0+30" after_picture
turned="$(realx_differing before_picture after_picture)"

realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_check "a tooltip came up over the dot ($windows_before, then $windows_tip windows)" \
    "$windows_tip" -gt "$windows_before"
realx_check "Ctrl+click on two dots opened the energy window" -n "$energy"
realx_check "the picture was not turned ($turned pixels differ)" "${turned:-1}" = 0
realx_finish
