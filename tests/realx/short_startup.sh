#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up stops at a model shorter than one record: after the error box the
# window's listing still has its heading row and its row numbers.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x
model="$(realx_model lattice60.var)"
head -c 1000 "$model" >"$model.short"
mv "$model.short" "$model"
realx_start_file "$model"
realx_start_program
box="$(realx_wait_window Quendrel)" || realx_give_up "no window showed"
realx_wait_idle
realx_focus "$box"
realx_key Return
realx_wait_gone "$box"
main="$(realx_wait_window Quendrel)" || realx_give_up "the main window did not show"
realx_wait_idle
read -r left top width height < <(realx_geometry "$main")
realx_check "the main window shows (${width}x${height})" "$width" -gt 600
# The listing below the page control's tabs: the heading row and the first
# column of row numbers, then the same area of an empty grid for comparison.
pan=$((top + height - 192))
realx_shot screen
realx_crop screen "400x18+$((left + 3))+$((pan + 8 + 24))" headings
realx_crop screen "30x90+$((left + 3))+$((pan + 8 + 24))" numbers
headings="$(realx_dark_count headings)"
numbers="$(realx_dark_count numbers)"
realx_check "the heading row is not blank ($headings dark pixels)" "$headings" -ge 10
realx_check "the row numbers are not blank ($numbers dark pixels)" "$numbers" -ge 20
realx_finish
