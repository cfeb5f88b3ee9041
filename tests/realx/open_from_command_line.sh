#!/usr/bin/env bash
# Real-X scenario: `quendrel FILE.var` in a virtual X server with a window
# manager. A relative model name is opened as File > Open opens it (the start
# file then holds its full name, and no error box shows); a name that cannot
# be read shows the error box, which Enter closes, and leaves the start file
# as start-up made it.
#
#   tests/realx/open_from_command_line.sh path/to/quendrel path/to/model.var
set -euo pipefail

program="$(cd "$(dirname "${1:?usage: open_from_command_line.sh QUENDREL MODEL.var}")" && pwd)/$(basename "$1")"
model="${2:?usage: open_from_command_line.sh QUENDREL MODEL.var}"
source "$(dirname "$0")/lib/realx.bash"
realx_require "$program" xvfb-run xdotool openbox

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/models"
cp "$model" "$work/models/start.var"

cat >"$work/inside.sh" <<'INSIDE'
set -u
program="$1"; work="$2"; lib="$3"
source "$lib"
wm="$(realx_start_window_manager)"
windows() { xdotool search --onlyvisible --name '^Quendrel$' 2>/dev/null | wc -l; }
# Starts the program in the models folder with one argument and waits for its
# main window; then waits up to 10 s for the given number of visible windows
# named Quendrel (the error box carries that name too).
run() {
    local name="$1" config="$2" want="$3"
    mkdir -p "$config"
    (cd "$work/models" && XDG_CONFIG_HOME="$config" exec "$program" "$name") \
        >>"$work/program.log" 2>&1 &
    pid=$!
    realx_wait_window '^Quendrel$' "$pid" >/dev/null
    for _ in $(seq 1 20); do
        sleep 0.5
        [ "$(windows)" -eq "$want" ] && break
    done
    windows
}
# The readable model: one window, and the start file names the model in full.
run start.var "$work/config-good" 1 >"$work/good-windows"
sleep 1
cp "$work/config-good/quendrel/Start.vary" "$work/good-start" 2>/dev/null || true
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
# The missing model: the main window and the error box.
run missing.var "$work/config-bad" 2 >"$work/bad-windows"
box="$(xdotool search --onlyvisible --name '^Quendrel$' 2>/dev/null | tail -n 1)"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
sleep 1.5
windows >"$work/bad-after-enter"
cp "$work/config-bad/quendrel/Start.vary" "$work/bad-start" 2>/dev/null || true
kill "$pid" "$wm" 2>/dev/null; wait "$pid" 2>/dev/null
echo done >"$work/ran"
exit 0
INSIDE

realx_run_inside "$program" "$work"
[ -f "$work/ran" ] || realx_fail "the scenario did not run to its end"
[ "$(cat "$work/good-windows" 2>/dev/null)" = 1 ] ||
    realx_fail "with a readable model $(cat "$work/good-windows" 2>/dev/null) windows showed, not the main window alone"
[ "$(cat "$work/good-start" 2>/dev/null)" = "$work/models/start.var" ] ||
    realx_fail "the start file holds '$(cat "$work/good-start" 2>/dev/null)', not the model's full name"
[ "$(cat "$work/bad-windows" 2>/dev/null)" = 2 ] ||
    realx_fail "with a missing model $(cat "$work/bad-windows" 2>/dev/null) windows showed, not the main window and the error box"
[ "$(cat "$work/bad-after-enter" 2>/dev/null)" = 1 ] || realx_fail "Enter did not close the error box"
[ -f "$work/bad-start" ] && [ ! -s "$work/bad-start" ] ||
    realx_fail "after the missing model the start file is not the empty one start-up made"
realx_finish "$work" "a model on the command line opens; a missing one shows the error box and changes nothing"
