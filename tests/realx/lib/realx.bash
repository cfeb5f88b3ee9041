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
