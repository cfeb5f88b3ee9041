#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Leaving the program while File > Record Trajectory is ticked keeps the
# recording under its name: Alt+X after a run, SIGTERM while stopped, and
# SIGHUP (a desktop's log-out) during a run, which end the program asking
# nothing. No temporary file is left.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x 1024x768
realx_start_file "$(realx_model lattice60.var)"
records="$REALX_WORK/records"
mkdir -p "$records"

# The growing recording's temporary file (its name ends in .part).
recording_part() { compgen -G "$recording*.part" | head -n 1 | grep .; }

# Starts the program and ticks Record Trajectory with the file and N = 1.
start_recording() {
    realx_start_main
    main="$REALX_MAIN"
    realx_focus "$main"
    realx_click "$main" 15 10
    realx_wait_menu || realx_give_up "the File menu did not open"
    # New, Open, Open Example, Open Recent, Save, Save As, Export Picture,
    # Export Listing, Record Trajectory
    realx_key Down Down Down Down Down Down Down Down Down Return
    realx_answer_file_dialog "Record Trajectory" "$1" || realx_give_up "no dialog for the recording"
    realx_wait_windows "Record Trajectory" 1
    spacing="$(realx_wait_window "Record Trajectory")"
    realx_focus "$spacing"
    realx_key ctrl+a
    realx_type 1
    realx_key Return
    realx_wait_windows "Record Trajectory" 0
    recording="$1"
    realx_wait_until eval 'recording_part >/dev/null' ||
        realx_give_up "no temporary file of the recording"
    realx_wait_idle
}
# Starts a run and lets it go on until the recording has grown.
run_until_recorded() {
    local file size
    file="$(recording_part)"
    size="$(stat -c %s "$file")"
    realx_focus "$main"
    realx_key Return
    realx_wait_until eval '[ "$(stat -c %s "$file" 2>/dev/null || echo 0)" -gt "$size" ]'
}
# The program's exit status, once it has ended.
end_status() {
    realx_wait_end
    wait "$REALX_PROGRAM_PID" 2>/dev/null
    status=$?
}
frames() { grep -c 'step=' "$1" 2>/dev/null || echo 0; }

start_recording "$records/alt-x.xyz"
run_until_recorded "$records/alt-x.xyz"
realx_key Escape
realx_wait_idle
realx_key alt+x
realx_wait_end
realx_check "Alt+X kept the recording under its name ($(frames "$records/alt-x.xyz") frames)" \
    "$(frames "$records/alt-x.xyz")" -ge 2
realx_stop_processes

realx_start_x 1024x768
start_recording "$records/term.xyz"
kill -TERM "$REALX_PROGRAM_PID"
end_status
term="$status"
realx_check "SIGTERM ended the program (status $term)" "$term" = 143
realx_check "SIGTERM kept the recording under its name" "$(frames "$records/term.xyz")" -ge 1
realx_stop_processes

realx_start_x 1024x768
start_recording "$records/hup.xyz"
run_until_recorded "$records/hup.xyz"
kill -HUP "$REALX_PROGRAM_PID"
end_status
hup="$status"
realx_check "SIGHUP during a run ended the program (status $hup)" "$hup" = 129
realx_check "SIGHUP kept the recording under its name ($(frames "$records/hup.xyz") frames)" \
    "$(frames "$records/hup.xyz")" -ge 2
realx_check "no temporary file is left ($(ls "$records"))" \
    "$(ls "$records" | grep -c '\.part$')" = 0
realx_finish
