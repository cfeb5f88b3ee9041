#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `quendrel FILE.var` under a window manager. A relative model name is opened
# as File > Open opens it (the start file then holds its full name, and no
# error box shows); a name that cannot be read shows the error box, which
# Enter closes, and leaves the start file as start-up made it.
#
#   tests/realx/open_from_command_line.sh path/to/quendrel path/to/model.var
source "$(dirname "$0")/harness.sh"
realx_init "$@"
model="${2:?usage: open_from_command_line.sh QUENDREL MODEL.var}"
mkdir -p "$REALX_WORK/cwd"
cp "$model" "$REALX_WORK/cwd/start.var"
start_file="$XDG_CONFIG_HOME/quendrel/Start.vary"

# Visible windows titled Quendrel: the main window, and the error box when it shows.
windows() { realx_windows Quendrel; }

# Starts the program afresh, with no start file, in its working folder with
# the one argument; waits for its main window, then for the given number of
# windows titled Quendrel and for the program to fall idle.
run() {
    realx_stop_processes
    rm -f "$start_file"
    realx_start_x --wm 1024x768
    realx_start_program "$1"
    realx_wait_window Quendrel >/dev/null || return
    realx_wait_windows Quendrel "$2"
    realx_wait_idle
}

run start.var 1
shown="$(windows)"
realx_check "a readable model shows the main window alone ($shown windows)" "$shown" = 1
realx_check "the start file names the model in full" \
    "$(cat "$start_file" 2>/dev/null)" = "$REALX_WORK/cwd/start.var"

run missing.var 2
shown="$(windows)"
realx_check "a missing model shows the main window and the error box ($shown windows)" "$shown" = 2
box="$(xdotool search --onlyvisible --name '^Quendrel$' 2>/dev/null | tail -n 1)"
[ -n "$box" ] && realx_focus "$box"
realx_key Return
realx_wait_windows Quendrel 1
realx_wait_idle
shown="$(windows)"
realx_check "Enter closes the error box ($shown windows left)" "$shown" = 1
realx_check "the start file is the empty one start-up made" \
    "$(stat -c %s "$start_file" 2>/dev/null || echo none)" = 0
realx_finish
