#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a desktop without a web browser (xdg-mime names no application for HTML,
# no x-www-browser, no $BROWSER), F1 shows the English guide in the program's
# own help window, with its pictures, and never asks the desktop's viewer,
# which would open the raw HTML in an editor; Ctrl+F1 shows the Russian guide
# in the same window. The program runs on a PATH of stand-ins only.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x --wm 1024x768
bin="$REALX_WORK/bin"
mkdir -p "$bin" "$REALX_WORK/cwd"
cat >"$bin/xdg-open" <<'VIEWER'
#!/bin/sh
printf '%s\n' "$*" >>"$QUENDREL_VIEWER_LOG"
VIEWER
cat >"$bin/xdg-mime" <<'QUERY'
#!/bin/sh
exit 0
QUERY
chmod +x "$bin/xdg-open" "$bin/xdg-mime"
export QUENDREL_VIEWER_LOG="$REALX_WORK/opened"
: >"$QUENDREL_VIEWER_LOG"
unset BROWSER
saved_path="$PATH"
PATH="$bin"
realx_start_program
PATH="$saved_path"
REALX_MAIN="$(realx_wait_window Quendrel 60)" || realx_give_up "the main window did not show"
realx_settle 1
main="$REALX_MAIN"

realx_focus "$main"
realx_key F1
help="$(realx_wait_window "Quendrel Help" 30)" || realx_give_up "F1 showed no help window"
# The guide's first picture (guide-images/main-window.png) lies a screen or
# so down: End brings the text's last part into view, Home back to the top;
# the picture of the main window brings many colours where text alone has few.
help_colours() {
    local left top width height
    read -r left top width height < <(realx_geometry "$help")
    realx_shot screen
    realx_crop screen "${width}x${height}+${left}+${top}" helpshot
    convert "$REALX_WORK/helpshot.png" -format %k info: 2>/dev/null || echo 0
}
colours=0
until=$((SECONDS + 30))
while [ "$SECONDS" -le "$until" ]; do
    realx_focus "$help"
    realx_key Page_Down
    colours="$(help_colours)"
    [ "${colours:-0}" -ge 200 ] && break
    realx_settle
done
title_en="$(xdotool getwindowname "$help")"

realx_focus "$main"
realx_key ctrl+F1
realx_settle 2
windows="$(xdotool search --onlyvisible --name '^Quendrel Help$' 2>/dev/null | wc -l)"

realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_check "the help window is titled Quendrel Help" "$title_en" = "Quendrel Help"
realx_check "the guide shows its pictures ($colours colours)" "${colours:-0}" -ge 200
realx_check "Ctrl+F1 used the same window ($windows)" "$windows" = 1
realx_check "the desktop's viewer was never asked" "$(wc -l <"$QUENDREL_VIEWER_LOG")" = 0
realx_finish
