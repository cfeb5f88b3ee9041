#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# File > Export Picture ... and File > Export Listing ..., chosen from the menu
# with the arrow keys and answered in Qt's real file dialogs: the PNG holds
# exactly the pixels of the picture area on the screen; the CSV has one row
# per present point of the lattice, with "." decimals; exporting again to the
# same name asks before replacing the file, and No leaves it alone.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open 1024x768
main="$REALX_MAIN"

# Opens the File menu from the menu bar and chooses its item at the given
# place; the arrow keys skip the separators.
file_menu_item() {
    local downs=()
    for ((i = 0; i < $1; i++)); do downs+=(Down); done
    realx_focus "$main"
    realx_click "$main" 15 10
    realx_wait_menu
    realx_key "${downs[@]}" Return
}
# New, Open, Open Example ..., Open Recent, Save, Save As ..., Export Picture ...,
# Export Listing ...
export_picture() { file_menu_item 7; }
export_listing() { file_menu_item 8; }

png="$REALX_WORK/picture.png"
export_picture
realx_answer_file_dialog "Export Picture" "$png" || realx_give_up "no dialog for Export Picture"
realx_wait_file "$png"
realx_wait_windows "Export Picture" 0
realx_wait_idle
realx_shot screen
read -r left top width height < <(realx_geometry "$main")
read -r pw ph < <(identify -format '%w %h\n' "$png" 2>/dev/null || echo 0 0)
# The picture area spans the window's width from below the menu bar down to
# the bottom panel (192 pixels).
realx_crop screen "${pw}x${ph}+${left}+$((top + height - 192 - ph))" shown
cp "$png" "$REALX_WORK/exported.png"
differing="$(realx_differing shown exported)"

csv="$REALX_WORK/listing.csv"
export_listing
realx_answer_file_dialog "Export Listing" "$csv" || realx_give_up "no dialog for Export Listing"
realx_wait_file "$csv"
realx_wait_windows "Export Listing" 0
rows="$(($(wc -l <"$csv" 2>/dev/null || echo 1) - 1))"
decimal_commas="$(awk -F, 'NR > 1 && NF != 8 { bad++ } END { print bad + 0 }' "$csv" 2>/dev/null)"
first_slot="$(sed -n '2s/,.*//p' "$csv" 2>/dev/null)"

# Again to the same name: Qt's dialog asks before replacing the file; Esc
# answers No, which keeps the file and the dialog; Esc again closes it.
echo keep >"$csv"
export_listing
realx_answer_file_dialog "Export Listing" "$csv"
realx_wait_windows "Export Listing" 2
asking="$(realx_windows "Export Listing")"
realx_key Escape
realx_wait_windows "Export Listing" 1
realx_focus "$(realx_wait_window "Export Listing")"
realx_key Escape
realx_wait_windows "Export Listing" 0
realx_wait_idle
kept="$(cat "$csv")"

realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_check "the picture was written at its size on screen (${pw}x${ph})" "$pw" = "$width"
realx_check "the PNG is the picture on the screen ($differing pixels differ)" "${differing:-1}" = 0
realx_check "the listing has a row per point of the lattice ($rows)" "$rows" = 60
realx_check "every row has eight fields, no decimal comma" "$decimal_commas" = 0
realx_check "the rows start at slot 1" "$first_slot" = 1
realx_check "a question came over the dialog before replacing the file" "$asking" -ge 2
realx_check "No left the file as it was" "$kept" = keep
realx_check "Esc closed the dialog" "$(realx_windows "Export Listing")" = 0
realx_finish
