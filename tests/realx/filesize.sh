#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A save beyond a file-size limit: the real program runs under `ulimit -f 1`
# with a copy of the lattice, which Ctrl+S writes again (3,784 bytes, beyond
# the limit). The program lives on with an error box, the model file is
# unchanged and no file is left beside it.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x 1024x768
model="$(realx_model lattice60.var)"
realx_start_file "$model"
# The limit holds for the program alone: the scenario's own files are larger.
cat >"$REALX_WORK/limited" <<LIMITED
#!/bin/sh
ulimit -f 1
exec "$REALX_PROGRAM" "\$@"
LIMITED
chmod +x "$REALX_WORK/limited"
REALX_PROGRAM="$REALX_WORK/limited"
realx_start_main
main="$REALX_MAIN"

# Visible windows titled Quendrel: the main window, and the error box when it shows.
windows() { realx_windows Quendrel; }
realx_focus "$main"
realx_key ctrl+s
realx_wait_until eval '[ "$(windows)" -ge 2 ] || ! realx_program_running'
shown="$(windows)"
realx_check "the program lives on after the save" -n "$(realx_program_running && echo yes)"
realx_check "an error box showed ($shown windows titled Quendrel)" "$shown" -ge 2
realx_check "the model file is unchanged" -z "$(cmp "$REALX_ROOT/models/lattice60.var" "$model" 2>&1)"
left="$(ls -A "$REALX_WORK/models")"
realx_check "nothing is left beside the model (the folder holds: $left)" "$left" = lattice60.var
realx_finish
