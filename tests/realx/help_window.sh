#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a desktop without a web browser (xdg-mime names no application for HTML,
# no x-www-browser, no $BROWSER), F1 shows the English guide in the program's
# own help window, with its pictures, and never asks the desktop's viewer,
# which would open the raw HTML in an editor; Ctrl+F1 shows the Russian guide
# in the same window, which Esc closes. Where the desktop's viewer fails, F1
# falls back to the help window as well: with a browser but without xdg-utils
# (an x-www-browser, no xdg-open, no xdg-mime) F1 shows the help window,
# which Ctrl+W closes; with an xdg-open that ends with a failure Shift+F1
# asks it and then shows the Polish guide in the help window. No message box
# shows. The program runs on a PATH of stand-ins only.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x --wm 1024x768
bin="$REALX_WORK/bin"
mkdir -p "$bin"
cat >"$bin/xdg-open" <<'VIEWER'
#!/bin/sh
printf '%s\n' "$*" >>"$QUENDREL_VIEWER_LOG"
VIEWER
cat >"$bin/xdg-mime" <<'QUERY'
#!/bin/sh
exit 0
QUERY
# The program itself, on that PATH alone.
cat >"$REALX_WORK/without-browser" <<WRAPPER
#!/bin/sh
PATH='$bin' exec '$REALX_PROGRAM' "\$@"
WRAPPER
chmod +x "$bin/xdg-open" "$bin/xdg-mime" "$REALX_WORK/without-browser"
export QUENDREL_VIEWER_LOG="$REALX_WORK/opened"
: >"$QUENDREL_VIEWER_LOG"
unset BROWSER
REALX_PROGRAM="$REALX_WORK/without-browser"
realx_start_main
main="$REALX_MAIN"

realx_focus "$main"
realx_key F1
help="$(realx_wait_window "Quendrel Help")" || realx_give_up "F1 showed no help window"
realx_wait_idle
title_en="$(xdotool getwindowname "$help")"

# The guide's first picture (guide-images/main-window.png) lies a screen or so
# down: Page Down brings it into view. The picture of the main window brings
# hundreds of colours where text alone has few.
help_colours() {
    local left top width height
    read -r left top width height < <(realx_geometry "$help")
    realx_shot screen
    realx_crop screen "${width}x${height}+${left}+${top}" helpshot
    convert "$REALX_WORK/helpshot.png" -format %k info: 2>/dev/null || echo 0
}
picture_shown() {
    realx_focus "$help"
    realx_key Page_Down
    realx_wait_idle 10
    colours="$(help_colours)"
    [ "${colours:-0}" -ge 200 ]
}
colours=0
realx_wait_until picture_shown

realx_focus "$main"
realx_key ctrl+F1
realx_wait_idle
windows="$(realx_windows "Quendrel Help")"

realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_check "the help window is titled Quendrel Help" "$title_en" = "Quendrel Help"
realx_check "the guide shows its pictures ($colours colours)" "${colours:-0}" -ge 200
realx_check "Ctrl+F1 used the same window ($windows)" "$windows" = 1
realx_check "the desktop's viewer was never asked" "$(wc -l <"$QUENDREL_VIEWER_LOG")" = 0

# Esc closes the help window.
help="$(realx_wait_window "Quendrel Help")"
realx_focus "$help"
realx_key Escape
realx_check "Esc closes the help window" -n "$(realx_wait_gone "$help" 20 && echo closed)"

# A browser without xdg-utils: the viewer Qt looks for is not there.
rm "$bin/xdg-open" "$bin/xdg-mime"
cat >"$bin/x-www-browser" <<'BROWSER'
#!/bin/sh
printf '%s\n' "$*" >>"$QUENDREL_VIEWER_LOG"
BROWSER
chmod +x "$bin/x-www-browser"
realx_focus "$main"
realx_key F1
help="$(realx_wait_window "Quendrel Help")"
realx_check "with a browser but no xdg-utils F1 shows the help window" -n "$help"
realx_check "... and no message box" "$(realx_windows Quendrel)" = 1
if [ -n "$help" ]; then
    realx_focus "$help"
    realx_key ctrl+w
    realx_check "Ctrl+W closes the help window" -n "$(realx_wait_gone "$help" 20 && echo closed)"
fi

# A viewer that fails: xdg-open ends with a failure status.
cat >"$bin/xdg-open" <<'VIEWER'
#!/bin/sh
printf '%s\n' "$*" >>"$QUENDREL_VIEWER_LOG"
exit 4
VIEWER
chmod +x "$bin/xdg-open"
realx_focus "$main"
realx_key shift+F1
help="$(realx_wait_window "Quendrel Help")"
realx_check "when xdg-open fails Shift+F1 shows the help window" -n "$help"
realx_check "... after asking xdg-open for the Polish guide" \
    "$(basename "$(tail -n 1 "$QUENDREL_VIEWER_LOG")")" = HlpArtPl.html
realx_check "... and no message box" "$(realx_windows Quendrel)" = 1
realx_finish
