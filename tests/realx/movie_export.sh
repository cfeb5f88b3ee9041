#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A movie export from the History window in the real program with a window
# manager and ffmpeg. While the movie is written, Enter (Go) starts no run,
# Ctrl+Z undoes nothing and leaves the history whole, a step typed into the
# History window does not show, "Export Movie..." opens no second export, and
# with the History window closed Enter still starts no run; Cancel in the
# progress dialog ends the export. After an export that ran to its end, both
# windows show the present: the History window its last step with "Continue
# from here" off, the main window the present picture, and Enter runs again.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
command -v ffmpeg >/dev/null 2>&1 || { realx_note "ffmpeg is missing (scripts/deps.sh installs it)"; exit 1; }
realx_open --wm 1280x800
main="$REALX_MAIN"

# Parts of the History window as NAME.png: its text and slider, and its
# "Continue from here" button.
history_text() { realx_history_text "$history" "$1"; }
continue_button() {
    realx_shot history-window "$history"
    realx_crop history-window "140x30+0+$((hh - 38))" "$1"
}
# A visible window of the program other than the given ones and its menus:
# the progress dialog, the message that tells how the export ended. (Qt
# leaves the progress dialog's WM_NAME empty, so it is found by its class.)
other_window() {
    local id
    for id in $(xdotool search --onlyvisible --class quendrel 2>/dev/null); do
        [[ " $* " == *" $id "* ]] && continue
        [[ "$(xwininfo -id "$id" 2>/dev/null)" == *'Override Redirect State: yes'* ]] && continue
        echo "$id"
        return 0
    done
    return 1
}
other_window_shown() { other_window "$@" >/dev/null; }
wait_other_window() {
    realx_wait_until other_window_shown "$@" && other_window "$@"
}
open_history() {
    realx_focus "$main"
    realx_key F4
    history="$(realx_wait_window History)" || realx_give_up "F4 showed no History window"
    realx_wait_idle
    read -r _ _ hw hh < <(realx_geometry "$history")
}
# Export Movie... (bottom right in the History window) to FILE; prints the
# progress dialog's id once the dialog has the focus the window manager gives
# a new window (so that it takes it from no window given the focus later).
start_export() {
    realx_click "$history" $((hw - 60)) $((hh - 23))
    realx_answer_file_dialog "Export Movie" "$1" || return 1
    local id
    id="$(wait_other_window "$main" "$history")" || return 1
    realx_wait_until eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]' ||
        realx_note "the progress dialog did not get the focus"
    echo "$id"
}
# Answers the message that ends the export with Enter.
dismiss_message() {
    local message
    message="$(wait_other_window "$@")" || return 1
    realx_focus "$message"
    realx_key Return
    realx_wait_gone "$message"
}

# A run long enough for an export that lasts seconds: the movie gets a frame
# for every step and takes longer to write than the run took.
realx_run_some_steps 4
realx_shoot_picture present
open_history
history_text history-at-end
continue_button continue-at-end

# The first export, and the keys that must not reach through it.
progress="$(start_export "$REALX_WORK/first.mp4")" || realx_give_up "the export showed no progress dialog"
realx_focus "$main"
realx_key Return ctrl+z
realx_focus "$history"
realx_click "$history" $((hw - 56)) 42
realx_key ctrl+a
realx_type 3
realx_key Return
realx_click "$history" $((hw - 60)) $((hh - 23))
realx_key Escape
realx_focus "$main"
realx_key Return
realx_focus "$progress"
realx_key Escape
realx_wait_gone "$progress" || realx_give_up "Esc did not end the export"
dismiss_message "$main" "$history" "$progress" || realx_give_up "no message told how the export ended"
realx_check "the export was under way when the keys came (Cancel left no movie)" \
    ! -e "$REALX_WORK/first.mp4"
realx_check "Export Movie... opened no second export" "$(realx_windows "Export Movie")" = 0
realx_check "the History window closed with Esc" "$(realx_windows History)" = 0
realx_wait_idle
realx_picture_against present-picture same
realx_check "no run, undo or past step changed the picture ($(realx_count) pixels differ)" "$(realx_count)" -le 50
open_history
realx_part_is history_text history-at-end
realx_check "the history is whole: the History window's text is that at the end of the run ($(realx_count) pixels differ)" \
    "$(realx_count)" = 0

# The second export, to its end.
realx_click "$history" $((hw - 215)) $((hh - 23))
realx_key ctrl+a
realx_type 10
realx_key Tab
realx_wait_idle
movie="$REALX_WORK/second.mp4"
progress="$(start_export "$movie")" || realx_give_up "the second export showed no progress dialog"
realx_wait_gone "$progress" 300 || realx_give_up "the second export did not end"
dismiss_message "$main" "$history" "$progress" || realx_give_up "no message told how the second export ended"
realx_wait_idle
frames="$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
    -of csv=p=0 "$movie" 2>/dev/null)"
realx_check "the movie was written (${frames:-no} frames)" "${frames:-0}" -gt 0
realx_part_is history_text history-at-end
realx_check "after the export the History window shows the last step ($(realx_count) pixels differ)" \
    "$(realx_count)" = 0
realx_part_is continue_button continue-at-end
realx_check "... with Continue off as at the end of the run ($(realx_count) pixels differ)" "$(realx_count)" = 0
realx_picture_against present-picture same
realx_check "the main window shows the present ($(realx_count) pixels differ)" "$(realx_count)" -le 50
realx_focus "$main"
realx_key Return
realx_wait_until realx_picture_against present-picture more
realx_check "Enter runs the model again ($(realx_count) pixels changed)" "$(realx_count)" -gt 50
realx_key Escape
realx_wait_idle
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_finish
