#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Undo of Open with typed notes: open a model without notes, type into the
# memo and leave it answering No; Ctrl+Z would refill the memo, so it first
# asks "The text was changed. Save now?". Cancel undoes nothing; Yes saves the
# notes beside the opened model and undoes the Open (the start file names the
# first model again).
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open --wm 1024x768
model="$REALX_MODEL"
other="$REALX_WORK/models/other.var"
cp "$model" "$other"
start_file="$XDG_CONFIG_HOME/quendrel/Start.vary"
main="$REALX_MAIN"
read -r _ _ _ height < <(realx_geometry "$main")
realx_key F3
realx_answer_file_dialog Open "$other" || realx_give_up "F3 showed no Open dialog"
realx_wait_windows Open 0
realx_wait_text "$start_file" "$other" || realx_give_up "Open did not open the other model"
realx_wait_idle

realx_click "$main" 92 $((height - 192 + 19))  # the page "Commentary"
realx_click "$main" 150 $((height - 192 + 90))  # into the memo
realx_type "typed for the other"
realx_click "$main" $(realx_panel1 "$main" 64 35)  # leaves the memo for dt
realx_wait_windows Quendrel 2 || realx_give_up "leaving the memo asked nothing"
realx_key n
realx_wait_windows Quendrel 1
realx_wait_idle

realx_key ctrl+z
asked="$(realx_wait_windows Quendrel 2 && echo yes)"
realx_check "Ctrl+Z asks about the changed notes first" "$asked" = yes
realx_key Escape  # Cancel
realx_wait_windows Quendrel 1
realx_wait_idle
realx_check "Cancel undid nothing" "$(cat "$start_file")" = "$other"

realx_key ctrl+z
realx_wait_windows Quendrel 2 || realx_give_up "the second Ctrl+Z asked nothing"
realx_key Return  # Yes
realx_wait_windows Quendrel 1
realx_check "Yes saved the notes beside the opened model" \
    "$(realx_wait_text "${other%.var}.txt" "typed for the other" && echo saved)" = saved
realx_check "and the Open was undone" \
    "$(realx_wait_text "$start_file" "$model" && echo undone)" = undone
realx_finish
