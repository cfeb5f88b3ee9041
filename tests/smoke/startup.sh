#!/usr/bin/env bash
# Smoke test: starts the real program in a virtual X server with an empty
# configuration folder (a first start), takes screenshots of the screen and
# checks that the window has its size and place and that its picture area
# shows the spiral: a black ground with white and red lines.
#
#   tests/smoke/startup.sh path/to/quendrel
#
# Set QUENDREL_SMOKE_KEEP to a folder to keep the last screenshot there.
set -euo pipefail

program="${1:?usage: startup.sh path/to/quendrel}"
if [ ! -x "$program" ]; then
    echo "smoke: $program is not an executable program" >&2
    exit 1
fi
for tool in xvfb-run xwininfo xwd convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "smoke: $tool is missing (scripts/deps.sh installs it)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
screen_width=1024
screen_height=768

# Checks one screenshot against the window geometry xwininfo reported; prints
# what it found and exits non-zero with the reasons when something is wrong.
cat >"$work/check.sh" <<'CHECK'
set -u
shot="$1"; window="$2"; screen_width="$3"; screen_height="$4"
field() { sed -n "s/^ *$1: *//p" "$window" | head -n 1; }
left="$(field 'Absolute upper-left X')"
top="$(field 'Absolute upper-left Y')"
width="$(field 'Width')"
height="$(field 'Height')"
echo "window at ${left},${top}, ${width}x${height}"
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

[ "$width" = 703 ] && [ "$height" = 431 ] || fail "the window is ${width}x${height}, not 703x431"
[ "$left" = $(((screen_width - 703) / 2)) ] && [ "$top" = $(((screen_height - 431) / 2)) ] ||
    fail "the window is not centred on the screen"

# The picture area: below the menu bar, above the bottom panel of 192 pixels.
area_top=$((top + 40))
area_height=$((height - 192 - 40 - 4))
histogram="$(convert "$shot" -crop "${width}x${area_height}+${left}+${area_top}" +repage \
    -format %c histogram:info:-)"
count() { grep -i "#$1\b" <<<"$histogram" | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n 1; }
black="$(count 000000)"; black="${black:-0}"
white="$(count FFFFFF)"; white="${white:-0}"
red="$(count FF0000)"; red="${red:-0}"
echo "picture area pixels: black $black, white $white, red $red"
[ "$black" -gt $((width * area_height * 8 / 10)) ] || fail "the picture area is not mostly black"
[ "$white" -ge 50 ] || fail "no white spiral lines in the picture area"
[ "$red" -ge 50 ] || fail "no red spiral lines in the picture area"
exit $((failures > 0))
CHECK

# Runs inside the X server: starts the program, waits up to 30 s for its
# window, then takes screenshots until one passes the check (up to 10 s).
cat >"$work/inside.sh" <<'INSIDE'
set -u
program="$1"; work="$2"; screen_width="$3"; screen_height="$4"
# The main window is the one named Quendrel that carries the window class
# Quendrel (Qt also makes a 1x1 helper window of that name).
main_window() {
    xwininfo -root -tree 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-fA-F]*\) "Quendrel": ("[^"]*" "Quendrel").*/\1/p' | head -n 1
}
XDG_CONFIG_HOME="$work/config" "$program" >"$work/program.log" 2>&1 &
pid=$!
echo "no window named Quendrel within 30 s" >"$work/result"
for _ in $(seq 1 60); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before its window showed" >"$work/result"
        break
    fi
    id="$(main_window)"
    if [ -n "$id" ]; then
        for _ in $(seq 1 10); do
            sleep 1
            xwininfo -id "$id" >"$work/window" 2>/dev/null &&
                xwd -root -silent | convert xwd:- png:"$work/shot.png" || continue
            if bash "$work/check.sh" "$work/shot.png" "$work/window" \
                "$screen_width" "$screen_height" >"$work/result"; then
                touch "$work/passed"
                break
            fi
        done
        break
    fi
    sleep 0.5
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INSIDE

xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" \
    bash "$work/inside.sh" "$program" "$work" "$screen_width" "$screen_height"

if [ -n "${QUENDREL_SMOKE_KEEP:-}" ] && [ -f "$work/shot.png" ]; then
    mkdir -p "$QUENDREL_SMOKE_KEEP"
    cp "$work/shot.png" "$QUENDREL_SMOKE_KEEP/startup.png"
fi
sed 's/^/smoke: /' "$work/result"
if [ ! -f "$work/passed" ]; then
    echo "smoke: FAILED; the program's output follows" >&2
    cat "$work/program.log" >&2 || true
    exit 1
fi
echo "smoke: the spiral is on the screen"
