# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a real X server: a small library for scenario scripts.
#
# A scenario is a bash script beside this file that ctest runs as
#     bash tests/realx/NAME.sh path/to/quendrel
# It sources this file, calls realx_init "$@", drives the program with keys
# and typing as a user would (real dialogs, no test seam), checks what the
# user would check with named comparisons, and ends with realx_finish.
#
#   realx_init PROGRAM        a private work folder ($REALX_WORK), a private
#                             XDG_CONFIG_HOME ($REALX_WORK/config), and a trap
#                             that stops everything started here by its pid
#   realx_start_x [--wm] [WxH] Xvfb on a free display (chosen by Xvfb itself,
#                             so scripts may run in parallel), 1280x800 unless
#                             given; --wm adds openbox as window manager
#                             (started again when it fails to take over). A
#                             server counts as started once it accepts
#                             connections (xdpyinfo); one that does not is
#                             stopped and started again
#   realx_stop_processes      stops the program, the window manager and the X
#                             server (a script may then start them afresh)
#   realx_start_file PATH     writes the start file naming PATH
#   realx_model NAME          copies models/NAME into $REALX_WORK/models and
#                             prints the copy's full name
#   realx_start_program       starts the program in its own working folder
#                             $REALX_WORK/cwd (its output in program.log) and
#                             waits until it has a window or has ended; one
#                             that could not connect to its display gets a
#                             new X server (up to three starts)
#   realx_start_main [SECONDS] starts the program, waits for its main window
#                             and for the program to fall idle (it has drawn);
#                             the window's id in $REALX_MAIN; gives up when
#                             no main window shows
#   realx_open [--first] [--wm] [WxH]
#                             the common opening: an X server as realx_start_x
#                             gives, the start file naming a copy of
#                             lattice60.var ($REALX_MODEL; with --first no start
#                             file: a first start), realx_start_main, and the
#                             main window ($REALX_MAIN) given the keyboard
#   realx_open_editor [MAIN]  F2 in the main window ($REALX_MAIN unless given):
#                             prints the id of the gravon editor once it
#                             shows; returns 1 when none shows
#
# Waiting: every wait polls its condition until it holds or its limit passes
# (REALX_LIMIT seconds, 60 unless set; a busy machine may be slow, never
# wrong). A wait that runs out returns 1, so a scenario can check it or give up.
#   realx_wait_until [-t SECONDS] COMMAND...
#                             until COMMAND succeeds
#   realx_wait_window TITLE [SECONDS]
#                             prints the id of the visible window whose title
#                             is exactly TITLE
#   realx_wait_gone ID [SECONDS]  until the window is unmapped
#   realx_wait_windows TITLE N [SECONDS]
#                             until exactly N visible windows have the title
#   realx_windows TITLE       how many visible windows have the title
#   realx_wait_file FILE [SECONDS]  until FILE exists
#   realx_wait_text FILE TEXT [SECONDS]  until FILE holds exactly TEXT
#   realx_stamp FILE          prints what identifies the file's present
#                             version (inode, size, change time), or "none"
#   realx_wait_new FILE STAMP [SECONDS]
#                             until the file is no longer the version STAMP
#                             (written again, replaced or created)
#   realx_wait_idle [SECONDS] until the program and the X server sleep without
#                             using the processor for a while: every event
#                             sent so far has been handled and drawn
#   realx_wait_end [SECONDS]  until the program has ended
#   realx_wait_menu [SECONDS] until a menu of the program is shown
#   realx_menu                prints the id of the menu shown
#
#   realx_focus ID            gives the window the keyboard
#   realx_key KEY...          xdotool key names to the focused window
#   realx_type TEXT           types TEXT into the focused window
#   realx_click ID X Y        left click at (X, Y) inside the window
#   realx_type_into ID X Y TEXT
#                             clicks the field at (X, Y), selects its text and
#                             types TEXT over it
#   realx_panel1 ID X Y       prints the window coordinates of (X, Y) inside
#                             the main window's right-hand panel Panel1
#   realx_answer_file_dialog TITLE PATH
#                             waits for Qt's file dialog TITLE, types PATH into
#                             its name field and presses Enter
#   realx_geometry ID         prints "left top width height" of the client area
#   realx_frame ID            the same for the outer frame (window manager's)
#   realx_shot NAME [ID]      screenshot of the screen as the user sees it,
#                             menus, tooltips and message boxes included (or
#                             of the window) as $REALX_WORK/NAME.png
#   realx_crop NAME GEOMETRY OUT  crops NAME.png to WxH+X+Y as OUT.png
#   realx_picture_region ID   the geometry of the main window's picture
#   realx_picture_against NAME same|more
#                             whether the main picture is NAME.png (at most 50
#                             pixels differ) or not; the count in $REALX_WORK/count
#   realx_run_some_steps [SECONDS]  Enter, then Esc once the picture moved (SECONDS later)
#   realx_differing A B       prints how many pixels differ between A.png and B.png
#   realx_colour_count NAME HEX   pixels of colour #HEX in NAME.png
#   realx_dark_count NAME     pixels darker than mid grey in NAME.png (text)
#   realx_record_value FILE K the value K of a model file, exactly in decimal:
#                             0 dt, 1..10 A1 B1 A2 B2 C2 D2 A3 B3 C3 D3
#   realx_check NAME CONDITION...  records a named comparison: passes when the
#                             test(1) condition holds, e.g. realx_check "saved"
#                             "$a" = "$b"
#   realx_give_up REASON      records REASON as a failure and finishes
#   realx_finish              prints every comparison, keeps the work folder
#                             in $REALX_KEEP if set, exits 1 on any failure
#
# Synthetic events sent to a window id are ignored by Qt, so keys and typing
# always go to the focused window through the XTEST extension.

set -uo pipefail

REALX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
REALX_LIMIT="${REALX_LIMIT:-60}"
REALX_PIDS=()
REALX_FAILURES=0
REALX_RESULTS=()
REALX_PROGRAM_PID=""
REALX_X_PID=""
REALX_X_OPTIONS=()

realx_note() { echo "realx: $*" >&2; }

realx_stop_processes() {
    local i
    for ((i = ${#REALX_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${REALX_PIDS[i]}" 2>/dev/null
    done
    for ((i = ${#REALX_PIDS[@]} - 1; i >= 0; i--)); do
        wait "${REALX_PIDS[i]}" 2>/dev/null
    done
    REALX_PIDS=()
    REALX_PROGRAM_PID=""
    REALX_X_PID=""
}

realx_stop_all() {
    realx_stop_processes
    if [ -n "${REALX_KEEP:-}" ] && [ -d "${REALX_WORK:-}" ]; then
        mkdir -p "$REALX_KEEP"
        cp -r "$REALX_WORK"/. "$REALX_KEEP"/
    fi
    [ -n "${REALX_WORK:-}" ] && rm -rf "$REALX_WORK"
}

realx_init() {
    REALX_PROGRAM="${1:?usage: $0 path/to/quendrel}"
    REALX_PROGRAM="$(realpath "$REALX_PROGRAM" 2>/dev/null || echo "$REALX_PROGRAM")"
    if [ ! -x "$REALX_PROGRAM" ]; then
        realx_note "$REALX_PROGRAM is not an executable program"
        exit 1
    fi
    local tool
    for tool in Xvfb xdpyinfo xdotool xwininfo xwd import convert compare; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            realx_note "$tool is missing (scripts/deps.sh installs it)"
            exit 1
        fi
    done
    REALX_WORK="$(mktemp -d)"
    mkdir -p "$REALX_WORK/config/quendrel"
    export XDG_CONFIG_HOME="$REALX_WORK/config"
    mkdir -m 700 "$REALX_WORK/runtime"
    export XDG_RUNTIME_DIR="$REALX_WORK/runtime"
    trap realx_stop_all EXIT
}

# --- Waiting for a condition -------------------------------------------------

realx_wait_until() {
    local seconds="$REALX_LIMIT"
    if [ "${1:-}" = -t ]; then
        seconds="$2"
        shift 2
    fi
    local until=$((SECONDS + seconds))
    while true; do
        "$@" && return 0
        [ "$SECONDS" -gt "$until" ] && return 1
        sleep 0.1
    done
}

# One start of Xvfb; succeeds once the server accepts connections.
realx_try_x() {
    local size="$1" fifo="$REALX_WORK/displayfd"
    rm -f "$fifo"
    : >"$fifo"
    Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>>"$REALX_WORK/xvfb.log" &
    REALX_X_PID=$!
    REALX_PIDS+=("$REALX_X_PID")
    local number=""
    realx_displayed() {
        # Xvfb ends the number with a line feed; a part of it names another display.
        [ "$(wc -l <"$fifo")" -ge 1 ] && number="$(head -n 1 "$fifo" | tr -dc 0-9)"
        [ -n "$number" ] || ! kill -0 "$REALX_X_PID" 2>/dev/null
    }
    realx_wait_until -t 30 realx_displayed
    if [ -z "$number" ]; then
        return 1
    fi
    export DISPLAY=":$number"
    realx_wait_until -t 30 eval 'xdpyinfo >/dev/null 2>&1'
}

# Stops the X server of a failed start (the last process started).
realx_drop_x() {
    kill "$REALX_X_PID" 2>/dev/null
    wait "$REALX_X_PID" 2>/dev/null
    unset 'REALX_PIDS[${#REALX_PIDS[@]}-1]'
    REALX_X_PID=""
}

realx_start_x() {
    REALX_X_OPTIONS=("$@")
    local wm=0 size=1280x800
    while [ $# -gt 0 ]; do
        case "$1" in
            --wm) wm=1 ;;
            *) size="$1" ;;
        esac
        shift
    done
    REALX_SCREEN="$size"
    local attempt started=0
    for attempt in 1 2 3; do
        if realx_try_x "$size"; then
            started=1
            break
        fi
        realx_note "Xvfb start $attempt failed (log: $(tail -n 3 "$REALX_WORK/xvfb.log" | tr '\n' ' '))"
        realx_drop_x
    done
    if [ "$started" = 0 ]; then
        realx_give_up "no X server accepted connections after three starts"
    fi
    if [ "$wm" = 1 ]; then
        if ! command -v openbox >/dev/null 2>&1; then
            realx_note "openbox is missing (scripts/deps.sh installs it)"
            exit 1
        fi
        realx_start_window_manager
    fi
}

# openbox, started again (up to three times) when it ends or does not take
# over the screen within half the limit; its log names the reason.
realx_start_window_manager() {
    local attempt wm_pid
    for attempt in 1 2 3; do
        openbox --sm-disable >>"$REALX_WORK/openbox.log" 2>&1 &
        wm_pid=$!
        REALX_PIDS+=("$wm_pid")
        realx_openbox_settled() {
            realx_window_manager_runs || ! kill -0 "$wm_pid" 2>/dev/null
        }
        realx_wait_until -t $((REALX_LIMIT / 2)) realx_openbox_settled
        if realx_window_manager_runs; then
            return 0
        fi
        realx_note "openbox start $attempt failed ($(kill -0 "$wm_pid" 2>/dev/null && echo running ||
            echo ended); X server $(kill -0 "$REALX_X_PID" 2>/dev/null && echo running || echo ended))"
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
        unset 'REALX_PIDS[${#REALX_PIDS[@]}-1]'
    done
    realx_note "openbox's log: $(tail -n 5 "$REALX_WORK/openbox.log" | tr '\n' ' ')"
    realx_give_up "openbox did not take over the screen after three starts"
}

realx_window_manager_runs() {
    [[ "$(timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *'window id'* ]]
}

realx_start_file() {
    printf '%s' "$1" >"$XDG_CONFIG_HOME/quendrel/Start.vary"
}

realx_model() {
    mkdir -p "$REALX_WORK/models"
    cp "$REALX_ROOT/models/$1" "$REALX_WORK/models/$1"
    echo "$REALX_WORK/models/$1"
}

realx_start_program() {
    local attempt
    for attempt in 1 2 3; do
        mkdir -p "$REALX_WORK/cwd"
        (cd "$REALX_WORK/cwd" && exec "$REALX_PROGRAM" "$@") >"$REALX_WORK/program.log" 2>&1 &
        REALX_PROGRAM_PID=$!
        REALX_PIDS+=("$REALX_PROGRAM_PID")
        # Until the program has a window of its own or has ended.
        realx_wait_until eval '! realx_program_running ||
            [ -n "$(xdotool search --pid "$REALX_PROGRAM_PID" 2>/dev/null | head -n 1)" ]'
        if realx_program_running || ! grep -q "could not connect to display" "$REALX_WORK/program.log"; then
            return 0
        fi
        # A server that took connections a moment ago lost them (a parallel
        # scenario's server going down beside it): the server and the window
        # manager start afresh, then the program.
        realx_note "the program could not connect to $DISPLAY (start $attempt); the X server starts again"
        realx_stop_processes
        realx_start_x "${REALX_X_OPTIONS[@]}"
    done
}

realx_start_main() {
    realx_start_program
    REALX_MAIN="$(realx_wait_window Quendrel "${1:-$REALX_LIMIT}")" ||
        realx_give_up "the main window did not show"
    realx_wait_idle || realx_give_up "the program did not fall idle after start-up"
}

realx_open() {
    local first=0 x_options=()
    while [ $# -gt 0 ]; do
        case "$1" in
            --first) first=1 ;;
            *) x_options+=("$1") ;;
        esac
        shift
    done
    realx_start_x "${x_options[@]}"
    REALX_MODEL=""
    if [ "$first" = 0 ]; then
        REALX_MODEL="$(realx_model lattice60.var)"
        realx_start_file "$REALX_MODEL"
    fi
    realx_start_main
    realx_focus "$REALX_MAIN"
}

realx_open_editor() {
    realx_focus "${1:-$REALX_MAIN}"
    realx_key F2
    realx_wait_window " Editing of gravon's values"
}

realx_program_running() {
    [ -n "$REALX_PROGRAM_PID" ] && kill -0 "$REALX_PROGRAM_PID" 2>/dev/null
}

realx_wait_end() {
    realx_wait_until -t "${1:-$REALX_LIMIT}" eval '! realx_program_running'
}

# Client windows only: Qt also makes small helper windows with the title.
realx_wait_window() {
    local title="$1" seconds="${2:-$REALX_LIMIT}" id
    local until=$((SECONDS + seconds))
    while true; do
        for id in $(xdotool search --onlyvisible --name "^$(realx_regex "$title")\$" 2>/dev/null); do
            echo "$id"
            return 0
        done
        if [ -n "$REALX_PROGRAM_PID" ] && ! realx_program_running; then
            realx_note "the program ended while waiting for '$title' (X server on $DISPLAY: $(
                xdpyinfo >/dev/null 2>&1 && echo "accepts connections" || echo "does not answer"))"
            return 1
        fi
        [ "$SECONDS" -gt "$until" ] && break
        sleep 0.1
    done
    realx_note "no window titled '$title' within $seconds s"
    return 1
}

# The crop geometry of the main window ID's picture (below the menu bar,
# above the bottom panel) in a screenshot of the screen.
realx_picture_region() {
    local left top width height
    read -r left top width height < <(realx_geometry "$1")
    echo "${width}x$((height - 192 - 40 - 4))+${left}+$((top + 40))"
}

# The picture of $REALX_MAIN as it is on the screen now, as NAME-picture.png.
realx_shoot_picture() {
    realx_shot "$1"
    realx_crop "$1" "$(realx_picture_region "$REALX_MAIN")" "$1-picture"
}

# Compares NAME.png with OTHER.png and keeps the number of differing pixels
# for realx_count.
realx_compare() {
    local n
    n="$(realx_differing "$1" "$2")"
    echo "${n:-0}" >"$REALX_WORK/count"
}

# The number of differing pixels the last comparison found.
realx_count() { cat "$REALX_WORK/count"; }

# Whether the picture of $REALX_MAIN differs from NAME.png by more than 50
# pixels ("more") or by at most 50 ("same"); the count for realx_count.
realx_picture_against() {
    realx_shoot_picture now
    realx_compare "$1" now-picture
    if [ "$2" = same ]; then [ "$(realx_count)" -le 50 ]; else [ "$(realx_count)" -gt 50 ]; fi
}

# Whether the part of a window that SHOOTER (a function that writes the part
# as the NAME.png it is given) shows now is that of NAME.png, pixel for pixel;
# the count for realx_count.
realx_part_is() {
    "$1" part-now
    realx_compare "$2" part-now
    [ "$(realx_count)" = 0 ]
}

# The History window ID's text and slider (its top 50 rows, without the step
# box, whose look follows the focus) as NAME.png.
realx_history_text() {
    local width
    read -r _ _ width _ < <(realx_geometry "$1")
    realx_shot history-window "$1"
    realx_crop history-window "$((width - 110))x50+0+0" "$2"
}

# A run of some steps in $REALX_MAIN: Enter starts it, Esc stops it once the
# picture has moved (start-picture.png is the picture before it), or that many
# SECONDS later for a run of many steps.
realx_run_some_steps() {
    realx_focus "$REALX_MAIN"
    realx_shoot_picture start
    realx_key Return
    realx_wait_until realx_picture_against start-picture more
    [ -z "${1:-}" ] || sleep "$1" # the run's length (what it makes, not a wait for something)
    realx_key Escape
    realx_wait_idle
}

realx_regex() { sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$1"; }

realx_windows() {
    xdotool search --onlyvisible --name "^$(realx_regex "$1")\$" 2>/dev/null | wc -l
}

realx_wait_windows() {
    local title="$1" count="$2"
    realx_wait_until -t "${3:-$REALX_LIMIT}" eval '[ "$(realx_windows "$title")" -eq "$count" ]' ||
        { realx_note "not $count windows titled '$title' within ${3:-$REALX_LIMIT} s"; return 1; }
}

# (grep -q would end the pipe early, which pipefail counts as a failure.)
realx_viewable() { [[ "$(xwininfo -id "$1" 2>/dev/null)" == *IsViewable* ]]; }

realx_wait_gone() {
    local gone_id="$1"
    realx_wait_until -t "${2:-$REALX_LIMIT}" eval '! realx_viewable "$gone_id"'
}

realx_wait_file() {
    realx_wait_until -t "${2:-$REALX_LIMIT}" test -e "$1"
}

realx_wait_text() {
    local file="$1" text="$2"
    realx_wait_until -t "${3:-$REALX_LIMIT}" eval '[ "$(cat "$file" 2>/dev/null)" = "$text" ]'
}

realx_stamp() {
    stat -c '%i %s %Z %z' "$1" 2>/dev/null || echo none
}

realx_wait_new() {
    local file="$1" stamp="$2"
    realx_wait_until -t "${3:-$REALX_LIMIT}" eval '[ "$(realx_stamp "$file")" != "$stamp" ]'
}

# The processor time used so far by a process and its state letter.
realx_cpu() {
    local stat
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
    stat="${stat##*) }"
    set -- $stat
    echo "$1 $((${12} + ${13}))"
}

# Idle: both processes asleep and without a tick of processor time over
# five looks 0.1 s apart (a tick is 10 ms, so a timer's small work passes).
realx_wait_idle() {
    local seconds="${1:-$REALX_LIMIT}" quiet=0 before="" now pid state ticks total
    local until=$((SECONDS + seconds))
    while [ "$SECONDS" -le "$until" ]; do
        now=""
        for pid in $REALX_PROGRAM_PID $REALX_X_PID; do
            read -r state ticks < <(realx_cpu "$pid") || { state=gone; ticks=0; }
            [ "$state" = S ] || [ "$state" = gone ] || ticks="busy$RANDOM"
            now+="$ticks "
        done
        if [ "$now" = "$before" ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -ge 4 ] && return 0
        else
            quiet=0
        fi
        before="$now"
        sleep 0.1
    done
    realx_note "the program did not fall idle within $seconds s"
    return 1
}

# A shown menu is a popup of the program: a window the window manager does
# not handle (its type property is not reliable: Qt marks a menu that shows
# again as a normal window).
realx_menu() {
    local id
    for id in $(xdotool search --onlyvisible --class quendrel 2>/dev/null); do
        if [[ "$(xwininfo -id "$id" 2>/dev/null)" == *'Override Redirect State: yes'* ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
realx_menu_shown() { realx_menu >/dev/null; }

realx_wait_menu() {
    realx_wait_until -t "${1:-$REALX_LIMIT}" realx_menu_shown ||
        { realx_note "no menu showed"; return 1; }
}

# --- Input --------------------------------------------------------------------

realx_focus() {
    local focus_id="$1"
    if realx_window_manager_runs; then
        xdotool windowactivate --sync "$focus_id" 2>/dev/null
    fi
    xdotool windowfocus --sync "$focus_id" 2>/dev/null
    realx_wait_until eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$focus_id" ]' ||
        realx_note "window $focus_id did not get the focus"
}

# Keys, typing and clicks reach the program in the order they were sent, so
# no wait is needed between them; a scenario waits for what they cause.
realx_key() {
    xdotool key --delay 60 "$@"
}

realx_type() {
    xdotool type --delay 40 -- "$1"
}

realx_type_into() {
    realx_click "$1" "$2" "$3"
    realx_key End shift+Home
    realx_type "$4"
}

realx_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

realx_panel1() {
    local width height
    read -r _ _ width height < <(realx_geometry "$1")
    echo $((width - 1 - 270 + $2)) $((height - 192 + 1 + $3))
}

realx_answer_file_dialog() {
    local title="$1" path="$2" id
    id="$(realx_wait_window "$title")" || return 1
    realx_focus "$id"
    realx_key ctrl+a
    realx_type "$path"
    realx_key Return
}

realx_field() { sed -n "s/^ *$1: *//p" | head -n 1; }

realx_geometry() {
    local info
    info="$(xwininfo -id "$1")"
    echo "$(realx_field 'Absolute upper-left X' <<<"$info")" \
        "$(realx_field 'Absolute upper-left Y' <<<"$info")" \
        "$(realx_field 'Width' <<<"$info")" "$(realx_field 'Height' <<<"$info")"
}

# The frame extents come from the window manager; without one the frame is
# the client area itself.
realx_frame() {
    local left top width height extents l r t b
    read -r left top width height < <(realx_geometry "$1")
    extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')"
    if [ -n "$extents" ]; then
        IFS=, read -r l r t b <<<"$extents"
        echo $((left - l)) $((top - t)) $((width + l + r)) $((height + t + b))
    else
        echo "$left" "$top" "$width" "$height"
    fi
}

# --- Pictures -----------------------------------------------------------------

# `xwd -root` on Xvfb shows windows of another depth than the root's (Qt's
# menus, tooltips and message boxes) as black; ImageMagick's import reads
# each window as it is shown.
realx_shot() {
    local name="$1" target="${2:-root}"
    if [ "$target" = root ]; then
        import -silent -window root png:"$REALX_WORK/$name.png"
    else
        xwd -id "$target" -silent | convert xwd:- png:"$REALX_WORK/$name.png"
    fi
}

realx_crop() {
    convert "$REALX_WORK/$1.png" -crop "$2" +repage "$REALX_WORK/$3.png"
}

realx_differing() {
    local n
    n="$(compare -metric AE "$REALX_WORK/$1.png" "$REALX_WORK/$2.png" null: 2>&1)"
    echo "${n%%[ .]*}"
}

realx_colour_count() {
    local n
    n="$(convert "$REALX_WORK/$1.png" -format %c histogram:info:- |
        grep -i "#$2\b" | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n 1)"
    echo "${n:-0}"
}

realx_record_value() {
    python3 - "$1" "$2" <<'PY'
import sys
from decimal import Decimal, getcontext
getcontext().prec = 80
data = open(sys.argv[1], "rb").read()
k = int(sys.argv[2])
at = 0 if k == 0 else 16 + 10 * (k - 1)
mantissa = int.from_bytes(data[at:at + 8], "little")
top = int.from_bytes(data[at + 8:at + 10], "little")
sign, exponent = top >> 15, top & 0x7FFF
value = Decimal(mantissa) * Decimal(2) ** (exponent - 16383 - 63)
print(("-" if sign else "") + format(value.normalize(), "f"))
PY
}

realx_dark_count() {
    local n
    n="$(convert "$REALX_WORK/$1.png" -colorspace gray -threshold 50% -format %c histogram:info:- |
        grep -i '#000000\b' | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n 1)"
    echo "${n:-0}"
}

# --- Results ------------------------------------------------------------------

realx_check() {
    local name="$1"
    shift
    if test "$@" 2>/dev/null; then
        REALX_RESULTS+=("ok    $name")
    else
        REALX_RESULTS+=("FAIL  $name   (test $*)")
        REALX_FAILURES=$((REALX_FAILURES + 1))
    fi
}

realx_give_up() {
    REALX_RESULTS+=("FAIL  $1")
    REALX_FAILURES=$((REALX_FAILURES + 1))
    realx_finish
}

realx_finish() {
    local line
    for line in "${REALX_RESULTS[@]}"; do
        echo "realx: $line"
    done
    if [ ${#REALX_RESULTS[@]} -eq 0 ]; then
        echo "realx: FAIL  no comparison was made"
        REALX_FAILURES=1
    fi
    if [ "$REALX_FAILURES" -gt 0 ]; then
        echo "realx: the program's output follows" >&2
        cat "$REALX_WORK/program.log" >&2 2>/dev/null
        exit 1
    fi
    exit 0
}
