#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A failed Open (a missing file, then a file shorter than a model) followed by
# Ctrl+S: no file of the failed name appears and the short file is left as it
# is; the model in memory goes to the file the start file names.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open
models="$REALX_WORK/models"
model="$REALX_MODEL"
head -c 1000 "$model" >"$models/short.var"
main="$REALX_MAIN"

# Opens the name, closes the error box with Enter, and saves with Ctrl+S over
# a one-byte stand-in of the start model.
open_fails_then_save() {
    realx_focus "$main"
    realx_key F3
    realx_answer_file_dialog Open "$1"
    realx_wait_windows Quendrel 2  # the error box over the main window
    realx_key Return
    realx_wait_windows Quendrel 1
    printf x >"$model"
    realx_focus "$main"
    realx_key ctrl+s
    realx_wait_until eval '[ "$(stat -c %s "$model")" = 3784 ]'
    realx_wait_idle
}

open_fails_then_save "$models/missing.var"
realx_check "no file of the missing name appears" ! -e "$models/missing.var"
realx_check "Ctrl+S wrote the model to the start file's model ($(stat -c %s "$model") bytes)" \
    "$(stat -c %s "$model")" = 3784

open_fails_then_save "$models/short.var"
realx_check "the short file is left as it was ($(stat -c %s "$models/short.var") bytes)" \
    "$(stat -c %s "$models/short.var")" = 1000
realx_check "Ctrl+S wrote the model to the start file's model ($(stat -c %s "$model") bytes)" \
    "$(stat -c %s "$model")" = 3784
realx_finish
