#!/usr/bin/env bash
# Undo of a run in the real program, in a virtual X server: Enter runs the
# model, Esc stops it, Ctrl+S saves the moved model; Ctrl+Z (Edit > Undo) then
# puts the model back as it was before the run, and Ctrl+S saves a file equal
# byte for byte to the model file the run started from. Then the keys in the
# time step field: while the field has typing to undo or redo, Ctrl+Z and
# Ctrl+Shift+Z act on that typing and leave the model alone; outside it,
# Ctrl+Shift+Z redoes the run.
#
#   tests/realx/undo.sh path/to/quendrel
set -euo pipefail

program="${1:?usage: undo.sh path/to/quendrel}"
if [ ! -x "$program" ]; then
    echo "smoke: $program is not an executable program" >&2
    exit 1
fi
for tool in xvfb-run xdotool cmp; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "smoke: $tool is missing (scripts/deps.sh installs it)" >&2
        exit 1
    fi
done
model="$(cd "$(dirname "$0")/../.." && pwd)/models/lattice60.var"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/quendrel"
cp "$model" "$work/lattice60.var"
cp "$model" "$work/original.var"
printf '%s' "$work/lattice60.var" >"$work/config/quendrel/Start.vary"

cat >"$work/inside.sh" <<'INSIDE'
set -u
program="$1"; work="$2"
field() { sed -n "s/^ *$1: *//p" "$work/geometry" | head -n 1; }
saved_equals_original() {
    xdotool key ctrl+s
    sleep 1
    cmp -s "$work/lattice60.var" "$work/original.var"
}
# The time step field lies at (24, 24) in the right panel (270 wide, 1 in from
# the window's right edge) of the bottom panel (192 high).
field_keys() {
    xwininfo -id "$window" >"$work/geometry"
    local x=$(($(field Width) - 271 + 24 + 40)) y=$(($(field Height) - 192 + 1 + 24 + 11))
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.5
    xdotool key End type 7
    xdotool key ctrl+z ctrl+shift+z ctrl+z
    sleep 0.5
    if ! saved_equals_original; then
        echo "keys in a field with typing reached the model" >>"$work/result"
        return 1
    fi
    xdotool key Tab
    sleep 0.5
    xdotool key ctrl+shift+z
    sleep 0.5
    if saved_equals_original; then
        echo "Ctrl+Shift+Z outside the field did not redo the run" >>"$work/result"
        return 1
    fi
    echo "in the field the keys undid and redid its typing; outside it they redid the run" >>"$work/result"
}
XDG_CONFIG_HOME="$work/config" "$program" >"$work/program.log" 2>&1 &
pid=$!
echo "no window named Quendrel within 20 s" >"$work/result"
window=""
for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    window="$(xdotool search --name '^Quendrel$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -n "$window" ]; then
    sleep 2
    xdotool windowfocus --sync "$window"
    xdotool key Return
    sleep 3
    xdotool key Escape
    sleep 1
    xdotool key ctrl+s
    sleep 1
    if cmp -s "$work/lattice60.var" "$work/original.var"; then
        echo "the model saved after the run equals the one before it" >"$work/result"
    else
        xdotool key ctrl+z
        sleep 1
        xdotool key ctrl+s
        sleep 1
        if cmp -s "$work/lattice60.var" "$work/original.var"; then
            echo "after Ctrl+Z the saved model equals the model before the run" >"$work/result"
            field_keys && touch "$work/passed"
        else
            echo "after Ctrl+Z the saved model differs from the model before the run" >"$work/result"
        fi
    fi
    kill -0 "$pid" 2>/dev/null || echo "the program ended" >>"$work/result"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INSIDE

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$program" "$work"

sed 's/^/smoke: /' "$work/result"
if [ ! -f "$work/passed" ]; then
    echo "smoke: FAILED; the program's output follows" >&2
    cat "$work/program.log" >&2 || true
    exit 1
fi
