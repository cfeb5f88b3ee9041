#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A movie export in the real program: after a run, View > History and its
# Export Movie... through the real file dialog. While the movie is being
# written, Ctrl+Z in the main window leaves the run in place (the history the
# movie reads stays whole) and Enter starts no run: a model saved then equals
# the one saved before the export.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x 1024x768
model="$(realx_model lattice60.var)"
realx_start_file "$model"
realx_start_main
main="$REALX_MAIN"

# Saves with Ctrl+S and prints the saved file's checksum once it changed from
# the one given (or after 20 s).
saved_after() {
    local before="$1" sum
    realx_focus "$main"
    realx_key ctrl+s
    for _ in $(seq 1 200); do
        sum="$(md5sum <"$model" | cut -d' ' -f1)"
        [ "$sum" != "$before" ] && break
        sleep 0.1
    done
    echo "$sum"
}

original="$(md5sum <"$model" | cut -d' ' -f1)"
realx_focus "$main"
realx_key Return
realx_settle 3
realx_key Escape
realx_settle 1
after_run="$(saved_after "$original")"
realx_check "the run moved the model" "$after_run" != "$original"

# View > History, the last item of the View menu (File, Edit, View, Help).
realx_focus "$main"
realx_click "$main" 82 10
realx_settle 0.5
realx_key Up Return
history="$(realx_wait_window History)" || realx_give_up "no History window"
realx_focus "$history"
# The slider has the focus; Tab goes on to Continue, From, To, Every and
# Export Movie.
realx_key Tab Tab Tab Tab Tab space
realx_answer_file_dialog "Export Movie" "$REALX_WORK/run.mp4" ||
    realx_give_up "no dialog for Export Movie"
realx_settle 1

realx_focus "$main"
realx_key ctrl+z
realx_settle 1
realx_key Return
realx_settle 2
realx_key Escape
during="$(saved_after "$after_run")"
realx_check "during the export Ctrl+Z and Enter leave the model as the run left it" \
    "$during" = "$after_run"
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_finish
