#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Notes of the spiral saved under a chosen name: typing into the memo and
# leaving it asks "The text was changed. Save now?"; Yes asks for a name;
# choosing notes2.var (no such model) where notes2.txt exists asks about
# notes2.txt, and No leaves it as it was.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x 1024x768
mkdir -p "$REALX_WORK/models"
notes="$REALX_WORK/models/notes2.txt"
echo "older notes" >"$notes"
realx_start_main  # a first start: the spiral
main="$REALX_MAIN"
read -r _ _ _ height < <(realx_geometry "$main")
realx_focus "$main"
realx_click "$main" 92 $((height - 192 + 19))  # the page "Commentary"
realx_click "$main" 150 $((height - 192 + 90))  # into the memo
realx_key ctrl+End
realx_type " typed"
realx_click "$main" $(realx_panel1 "$main" 64 35)  # leaves the memo for dt
realx_wait_windows Quendrel 2 || realx_give_up "leaving the memo asked nothing"
realx_key Return  # Yes
realx_answer_file_dialog "Save As" "$REALX_WORK/models/notes2.var" ||
    realx_give_up "Yes asked for no name"
realx_wait_windows "Save As" 0
asked="$(realx_wait_windows Quendrel 2 && echo yes)"
realx_check "choosing notes2.var asks before replacing notes2.txt" "$asked" = yes
realx_key n
realx_wait_windows Quendrel 1
realx_wait_idle
realx_check "No leaves notes2.txt as it was" "$(cat "$notes")" = "older notes"
realx_check "no model file was written" ! -e "$REALX_WORK/models/notes2.var"
realx_finish
