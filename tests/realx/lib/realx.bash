# Shared by the real-X scenarios: sourced, not run.

# Exits with a message when the program is not an executable or a tool the
# scenario needs is missing.
realx_require() {
    local program="$1"; shift
    [ -x "$program" ] || { echo "realx: $program is not an executable program" >&2; exit 1; }
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 ||
            { echo "realx: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
    done
}

# Inside the X server: starts openbox and waits up to 10 s until it manages
# the screen; prints its process id.
realx_start_window_manager() {
    openbox >/dev/null 2>&1 &
    local wm=$!
    for _ in $(seq 1 20); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.5
    done
    echo "$wm"
}

# Inside the X server: waits up to 60 s (a loaded machine starts slowly) for
# a visible window whose name matches the pattern while the process lives;
# prints the window's id, or nothing.
realx_wait_window() {
    local pattern="$1" pid="$2" id=""
    for _ in $(seq 1 120); do
        kill -0 "$pid" 2>/dev/null || break
        id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)"
        [ -n "$id" ] && break
        sleep 0.5
    done
    echo "$id"
}

# Outside the X server: runs the scenario's inside script in a virtual X
# server of 1024 x 768 with the program, the work folder and this file.
realx_run_inside() {
    local program="$1" work="$2"
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$program" "$work" \
        "${BASH_SOURCE[0]}"
}

# Outside the X server: counts a failed check.
realx_failures=0
realx_fail() {
    echo "realx: $*" >&2
    realx_failures=$((realx_failures + 1))
}

# Outside the X server: ends the scenario; on failures with the program's
# output from work/program.log, otherwise with the success message.
realx_finish() {
    local work="$1" success="$2"
    if [ "$realx_failures" -gt 0 ]; then
        echo "realx: FAILED; the program's output follows" >&2
        cat "$work/program.log" >&2 || true
        exit 1
    fi
    echo "realx: $success"
}
