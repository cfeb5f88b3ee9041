#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Leaving the program while Structure > Relax or a movie export is under way:
# Alt+X in the progress box ends the relaxation and the program; the window manager's close (Alt+F4
# under openbox) with changed commentary asks first, and No ends both; a close
# or Alt+X during a movie export ends the export (no movie and no temporary
# file left) and the program; SIGTERM during Relax ends the program with
# status 143 having spent little processor time after the signal (the
# relaxation of the lattice takes several seconds of it). Each ends the
# relaxation at once: the program spends little processor time after it.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
command -v ffmpeg >/dev/null 2>&1 || { realx_note "ffmpeg is missing (scripts/deps.sh installs it)"; exit 1; }

# Structure > Relax from the main window; waits for its progress box.
start_relax() {
    realx_focus "$REALX_MAIN"
    realx_key alt+s
    realx_wait_menu || realx_give_up "Alt+S showed no Structure menu"
    realx_key Return
    realx_wait_window Relax >/dev/null || realx_give_up "Relax showed no progress box"
}
relax_under_way() { [ "$(realx_windows Relax)" -eq 1 ]; }
# The program's exit status once it has ended, "running" if it did not end.
end_status() {
    status=running
    realx_wait_end || return 0
    wait "$REALX_PROGRAM_PID" 2>/dev/null
    status=$?
}
# The program's processor time in ticks of 10 ms. A relaxation of the lattice
# takes several hundred: an action that ends it spends far fewer after it,
# however busy the machine is.
ticks() { realx_cpu "$REALX_PROGRAM_PID" | cut -d ' ' -f 2; }
# Waits until COMMAND... holds, the program is gone or the limit has passed;
# prints the ticks the program spent since the ticks given.
ticks_until() {
    local since="$1" last="$1" now until=$((SECONDS + REALX_LIMIT))
    shift
    while now="$(ticks)" && [ -n "$now" ] && [ "$SECONDS" -le "$until" ]; do
        last="$now"
        "$@" && break
        sleep 0.05
    done
    echo $((last - since))
}
program_gone() { ! realx_program_running; }

# Alt+X in Relax's progress box.
realx_open --wm 1280x800
start_relax
realx_check "Relax was under way before Alt+X" -n "$(relax_under_way && echo yes)"
# The progress box has the focus the window manager gave it.
realx_focus "$(realx_wait_window Relax)"
before="$(ticks)"
realx_key alt+x
spent="$(ticks_until "$before" program_gone)"
end_status
realx_check "Alt+X during Relax ended the program (status $status)" "$status" = 0
realx_check "... at once ($spent ticks of processor time after the key)" "$spent" -lt 100
realx_stop_processes

# The window manager's close during Relax with the commentary changed: the
# question comes, No ends the program, the commentary file stays as it was.
realx_open --wm 1280x800
main="$REALX_MAIN"
notes="${REALX_MODEL%.var}.txt"
notes_before="$(cat "$notes" 2>/dev/null)"
read -r _ _ _ height < <(realx_geometry "$main")
realx_click "$main" 92 $((height - 192 + 19))   # the page "Commentary"
realx_click "$main" 150 $((height - 192 + 90))  # into the memo
realx_key ctrl+End
realx_type " changed"
start_relax
realx_focus "$main"
before="$(ticks)"
realx_key alt+F4
asked() { [ "$(realx_windows Quendrel)" -eq 2 ]; }
spent="$(ticks_until "$before" asked)"
realx_wait_windows Quendrel 2 || realx_give_up "closing the window during Relax asked nothing"
realx_check "... at once ($spent ticks of processor time after the close)" "$spent" -lt 100
realx_check "closing during Relax asks about the commentary" "$(realx_windows Quendrel)" = 2
realx_check "the question came with the relaxation ended" "$(realx_windows Relax)" = 0
realx_key n
end_status
realx_check "No ended the program (status $status)" "$status" = 0
realx_check "No left the commentary file as it was" "$(cat "$notes" 2>/dev/null)" = "$notes_before"
realx_stop_processes

# SIGTERM during Relax: the processor time the program spends after the
# signal, in ticks of 10 ms, read until the process is gone.
realx_open --wm 1280x800
start_relax
before="$(ticks)"
kill -TERM "$REALX_PROGRAM_PID"
spent="$(ticks_until "$before" program_gone)"
end_status
realx_check "SIGTERM during Relax ended the program (status $status)" "$status" = 143
realx_check "... at once ($spent ticks of processor time after the signal)" "$spent" -lt 100
realx_stop_processes

# A movie export from the History window of a run's every step, to FILE;
# returns once the export has begun writing.
start_export() {
    local movie_file="$1"
    realx_open --wm 1280x800
    main="$REALX_MAIN"
    realx_run_some_steps 4
    realx_key F4
    history="$(realx_wait_window History)" || realx_give_up "F4 showed no History window"
    realx_wait_idle
    read -r _ _ hw hh < <(realx_geometry "$history")
    realx_click "$history" $((hw - 215)) $((hh - 23))  # every step's frame
    realx_key ctrl+a
    realx_type 1
    realx_key Tab
    realx_click "$history" $((hw - 60)) $((hh - 23))  # Export Movie...
    realx_answer_file_dialog "Export Movie" "$movie_file" || realx_give_up "no Export Movie dialog"
    realx_wait_until eval 'compgen -G "$movie_file.part" >/dev/null' || realx_give_up "the export wrote nothing"
}
movies() { ls "$REALX_WORK" | grep -c '\.mp4' || true; }

# Alt+X, and the window manager's close of the main window, during a movie
# export.
for keys in alt+x alt+F4; do
    start_export "$REALX_WORK/exit.mp4"
    # Alt+X where the window manager put the focus (the progress box), the
    # window manager's close on the main window.
    [ "$keys" = alt+F4 ] && realx_focus "$main"
    realx_key "$keys"
    end_status
    realx_check "$keys during a movie export ended the program (status $status)" "$status" = 0
    realx_check "... and the export: no movie and no temporary file ($(movies))" "$(movies)" = 0
    realx_stop_processes
done
realx_finish
