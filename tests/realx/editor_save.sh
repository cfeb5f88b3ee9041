#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The gravon editor's Save As and OK keep what the user typed: dt and D typed
# into the editor reach the saved files although the real save dialog covered
# the editor; a bare name is saved in the model's folder, not in the working
# folder; saving over an existing file asks first, and No keeps the file; the
# main window's fields show the saved values afterwards.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open
models="$REALX_WORK/models"
main="$REALX_MAIN"
editor="$(realx_open_editor)" || realx_give_up "F2 opened no editor"
realx_focus "$editor"

# Field places inside the editor: dt at 264,0; D at 360,96; Save As and OK.
save_as() { realx_click "$editor" 377 343; realx_answer_file_dialog "Save As" "$1"; }
realx_type_into "$editor" 296 10 0.0625
realx_type_into "$editor" 390 106 1.25
save_as saved.var
realx_wait_file "$models/saved.var"
realx_wait_idle
realx_check "Save As wrote the file in the model's folder" -f "$models/saved.var"
realx_check "no file in the working folder" ! -e "$REALX_WORK/cwd/saved.var"
if [ -f "$models/saved.var" ]; then
    realx_check "Save As stored the typed D (1.25)" "$(realx_record_value "$models/saved.var" 10)" = 1.25
    realx_check "Save As stored the typed dt (0.0625)" "$(realx_record_value "$models/saved.var" 0)" = 0.0625
    realx_check "an untouched parameter keeps all its digits" \
        "$(realx_record_value "$models/saved.var" 9)" = "$(realx_record_value "$models/lattice60.var" 9)"
fi

# The same name again: the question comes, No keeps the file.
realx_type_into "$editor" 390 106 2.5
save_as saved.var
# The question over the dialog has the dialog's title.
realx_wait_windows "Save As" 2
realx_check "saving over the file asks first" "$(realx_windows "Save As")" = 2
realx_key n
realx_wait_windows "Save As" 1
realx_key Escape
realx_wait_windows "Save As" 0
realx_wait_idle
realx_check "No to the question keeps the file (D stays 1.25)" \
    "$(realx_record_value "$models/saved.var" 10)" = 1.25

# OK under a new name; the editor closes and the main window takes over.
realx_focus "$editor"
realx_click "$editor" 288 375
realx_answer_file_dialog "Save As" ok.var
realx_wait_gone "$editor"
realx_wait_file "$models/ok.var"
realx_wait_idle
realx_check "OK wrote the file" -f "$models/ok.var"
if [ -f "$models/ok.var" ]; then
    realx_check "OK stored the typed D (2.5)" "$(realx_record_value "$models/ok.var" 10)" = 2.5
    realx_check "OK stored the typed dt (0.0625)" "$(realx_record_value "$models/ok.var" 0)" = 0.0625
fi

# The main window's fields show the saved values: leaving its D and dt fields
# and saving with Ctrl+S writes the same values again.
realx_focus "$main"
realx_click "$main" $(realx_panel1 "$main" 248 59)
realx_click "$main" $(realx_panel1 "$main" 76 35)
realx_click "$main" $(realx_panel1 "$main" 248 59)
rm -f "$models/ok.var"
realx_wait_idle
realx_key ctrl+s
realx_wait_file "$models/ok.var"
realx_check "Ctrl+S wrote the model under the name OK chose" -f "$models/ok.var"
if [ -f "$models/ok.var" ]; then
    realx_check "the main window's D field showed 2.5" "$(realx_record_value "$models/ok.var" 10)" = 2.5
    realx_check "the main window's dt field showed 0.0625" "$(realx_record_value "$models/ok.var" 0)" = 0.0625
fi
realx_finish
