#!/usr/bin/env bash
# Smoke test of a run: starts the real program in a virtual X server with a
# start file that names a copy of the test model, presses Enter to run and
# Esc to stop, and checks the screenshots: the picture moved during the run,
# the green run lamp was lit, and after Esc the lamp is out and the picture
# stands still.
#
#   tests/smoke/run.sh path/to/quendrel
#
# Set QUENDREL_SMOKE_KEEP to a folder to keep the screenshots there.
set -euo pipefail

program="${1:?usage: run.sh path/to/quendrel}"
if [ ! -x "$program" ]; then
    echo "smoke: $program is not an executable program" >&2
    exit 1
fi
for tool in xvfb-run xwininfo xwd convert compare xdotool; do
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
printf '%s' "$work/lattice60.var" >"$work/config/quendrel/Start.vary"

# Checks the four screenshots (before, running, stopped, stopped a second
# later) against the window geometry; prints what it found and exits non-zero
# with the reasons when something is wrong.
cat >"$work/check.sh" <<'CHECK'
set -u
work="$1"
field() { sed -n "s/^ *$1: *//p" "$work/window" | head -n 1; }
left="$(field 'Absolute upper-left X')"
top="$(field 'Absolute upper-left Y')"
width="$(field 'Width')"
height="$(field 'Height')"
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

# The picture area lies below the menu bar and above the bottom panel of 192
# pixels; the run lamps sit in the bottom panel.
picture="${width}x$((height - 192 - 40 - 4))+${left}+$((top + 40))"
panel="${width}x192+${left}+$((top + height - 192))"
crop() { convert "$work/$1.png" -crop "$2" +repage "$work/$1-$3.png"; }
for shot in before running stopped still; do
    crop "$shot" "$picture" picture
    crop "$shot" "$panel" panel
done
changed() { compare -metric AE "$work/$1-picture.png" "$work/$2-picture.png" null: 2>&1 || true; }
green() {
    convert "$work/$1-panel.png" -format %c histogram:info:- |
        grep -i '#008000\b' | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n 1
}
moved="$(changed before stopped)"
settled="$(changed stopped still)"
lit="$(green running)"; lit="${lit:-0}"
out="$(green stopped)"; out="${out:-0}"
echo "picture pixels changed by the run: $moved, after the stop: $settled"
echo "green lamp pixels while running: $lit, after the stop: $out"
[ "${moved%%.*}" -ge 20 ] 2>/dev/null || fail "the picture did not change during the run"
[ "${settled%%.*}" = 0 ] || fail "the picture still changes after Esc"
[ "$lit" -ge 50 ] || fail "the green run lamp was not lit during the run"
# a few edge pixels of other controls may share the colour
[ "$out" -lt 20 ] || fail "the green run lamp is still lit after Esc"
exit $((failures > 0))
CHECK

# Runs inside the X server: starts the program, waits up to 20 s for its
# window, gives it the keyboard, and takes a screenshot before the run, during
# it, and twice after it.
cat >"$work/inside.sh" <<'INSIDE'
set -u
program="$1"; work="$2"
shot() { xwd -root -silent | convert xwd:- png:"$work/$1.png"; }
XDG_CONFIG_HOME="$work/config" "$program" >"$work/program.log" 2>&1 &
pid=$!
echo "no window named Quendrel within 20 s" >"$work/result"
window=""
for _ in $(seq 1 40); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before its window showed" >"$work/result"
        break
    fi
    window="$(xdotool search --name '^Quendrel$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -n "$window" ]; then
    sleep 2
    xwininfo -id "$window" >"$work/window"
    shot before
    xdotool windowfocus --sync "$window"
    xdotool key Return
    sleep 3
    shot running
    xdotool key Escape
    sleep 1
    shot stopped
    sleep 1
    shot still
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended during the run" >"$work/result"
    elif bash "$work/check.sh" "$work" >"$work/result"; then
        touch "$work/passed"
    fi
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INSIDE

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$program" "$work"

if [ -n "${QUENDREL_SMOKE_KEEP:-}" ]; then
    mkdir -p "$QUENDREL_SMOKE_KEEP"
    for shot in before running stopped; do
        [ -f "$work/$shot.png" ] && cp "$work/$shot.png" "$QUENDREL_SMOKE_KEEP/run-$shot.png"
    done
fi
sed 's/^/smoke: /' "$work/result"
if [ ! -f "$work/passed" ]; then
    echo "smoke: FAILED; the program's output follows" >&2
    cat "$work/program.log" >&2 || true
    exit 1
fi
echo "smoke: Enter ran the model and Esc stopped it"
