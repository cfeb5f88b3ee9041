#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# File > Open Example ..., chosen from the menu with the arrow keys, shows
# Qt's Open dialog in the folder of the example models beside the program: a
# bare name typed there opens that example, which the start file then names.
# Save (Ctrl+S) never writes over the example: it asks for a name in the Save
# As dialog, and Esc there leaves the example's file as it was. Save As
# (Ctrl+Shift+S) starts in the user's home folder, not the examples' folder:
# a bare name saved over the user's mine.var asks about replacing it and then
# about replacing mine.txt, which then holds the example's notes beside the
# example's points. Ctrl+Q then ends the program without a question. The main
# window's class is the StartupWMClass of the desktop entry.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
examples="$(realpath "$(dirname "$REALX_PROGRAM")/models")"
[ -f "$examples/square.var" ] || realx_give_up "no example models beside the program ($examples)"
export HOME="$REALX_WORK/home"
mkdir -p "$HOME"
cp "$REALX_ROOT/models/lattice60.var" "$HOME/mine.var"
printf 'MY NOTES' >"$HOME/mine.txt"
realx_open 1024x768
main="$REALX_MAIN"
wm_class="$(xprop -id "$main" WM_CLASS 2>/dev/null | sed -n 's/.*", "\(.*\)"$/\1/p')"
entry_class="$(sed -n 's/^StartupWMClass=//p' "$REALX_ROOT/packaging/org.quendrel.Quendrel.desktop")"
before="$(sha256sum <"$examples/square.var")"

# New, Open, Open Example ... (the first Down selects New)
realx_focus "$main"
realx_click "$main" 15 10
realx_wait_menu
realx_key Down Down Down Return
realx_answer_file_dialog "Open" "square.var" || realx_give_up "Open Example showed no Open dialog"

# The start file names the example once it is open.
start="$XDG_CONFIG_HOME/quendrel/Start.vary"
realx_wait_text "$start" "$examples/square.var"
opened="$(cat "$start" 2>/dev/null)"
realx_wait_idle

realx_focus "$main"
realx_key ctrl+s
save_as="$(realx_wait_window "Save As" 30)" || save_as=""
if [ -n "$save_as" ]; then
    realx_focus "$save_as"
    realx_key Escape
    realx_wait_gone "$save_as"
fi
realx_wait_idle
after="$(sha256sum <"$examples/square.var")"
running="$(realx_program_running && echo yes)"

# Save As over the user's mine.var: Qt asks about mine.var, the program about
# mine.txt; Yes to both.
realx_focus "$main"
realx_key ctrl+shift+s
realx_answer_file_dialog "Save As" "mine" || realx_give_up "Ctrl+Shift+S showed no Save As dialog"
replace_model="$(realx_wait_windows "Save As" 2 && echo yes)"
realx_key y
realx_wait_windows "Save As" 0
replace_notes="$(realx_wait_windows Quendrel 2 && echo yes)"
realx_key y
realx_wait_windows Quendrel 1
realx_wait_text "$start" "$HOME/mine.var"
realx_wait_idle
saved_model="$(cmp -s "$HOME/mine.var" "$examples/square.var" && echo same)"
saved_notes="$(tr -d '\r\n' <"$HOME/mine.txt")"
example_notes="$(tr -d '\r\n' <"$examples/square.txt")"
realx_focus "$main"
realx_key ctrl+q
ended="$(realx_wait_end 30 && echo yes)"

realx_check "the program still runs" "$running" = yes
realx_check "the window's class ($wm_class) is the entry's StartupWMClass ($entry_class)" \
    "$wm_class" = "$entry_class"
realx_check "the Open dialog began in the examples' folder ($opened)" \
    "$opened" = "$examples/square.var"
realx_check "Save asked for a name instead of writing over the example" -n "$save_as"
realx_check "the example's file is unchanged" "$after" = "$before"
realx_check "Save As began in the home folder: Qt asked about mine.var" "$replace_model" = yes
realx_check "the program asked before replacing mine.txt" "$replace_notes" = yes
realx_check "mine.var holds the example's points" "$saved_model" = same
realx_check "mine.txt holds the example's notes ($saved_notes)" "$saved_notes" = "$example_notes"
realx_check "nothing was saved into the examples' folder" ! -e "$examples/mine.var"
realx_check "Ctrl+Q ended the program without a question" "$ended" = yes
realx_finish
