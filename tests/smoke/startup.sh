#!/usr/bin/env bash
# Smoke test: starts the real program in a virtual X server with an empty
# configuration folder (a first start), takes a screenshot and checks that the
# picture area shows the spiral: black ground with white and red lines.
#
#   tests/smoke/startup.sh path/to/quendrel
#
# Set QUENDREL_SMOKE_KEEP to a folder to keep the screenshot there.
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

# Runs inside the X server: starts the program, waits for its window and its
# first picture, writes the screenshot and the window's geometry.
cat >"$work/inside.sh" <<'INSIDE'
set -u
program="$1"; work="$2"
XDG_CONFIG_HOME="$work/config" "$program" >"$work/program.log" 2>&1 &
pid=$!
status=1
for _ in $(seq 1 40); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before its window showed" >"$work/failure"
        break
    fi
    if xwininfo -name Quendrel >"$work/window" 2>/dev/null; then
        sleep 1.5
        xwininfo -name Quendrel >"$work/window" 2>/dev/null
        if xwd -root -silent | convert xwd:- png:"$work/shot.png"; then
            status=0
        fi
        break
    fi
    sleep 0.5
done
[ $status -eq 0 ] || [ -f "$work/failure" ] || echo "no window named Quendrel within 20 s" >"$work/failure"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INSIDE

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$program" "$work"

if [ -f "$work/failure" ]; then
    echo "smoke: $(cat "$work/failure")" >&2
    cat "$work/program.log" >&2 || true
    exit 1
fi
if [ -n "${QUENDREL_SMOKE_KEEP:-}" ]; then
    mkdir -p "$QUENDREL_SMOKE_KEEP"
    cp "$work/shot.png" "$QUENDREL_SMOKE_KEEP/startup.png"
fi

field() { sed -n "s/^ *$1: *//p" "$work/window" | head -n 1; }
left="$(field 'Absolute upper-left X')"
top="$(field 'Absolute upper-left Y')"
width="$(field 'Width')"
height="$(field 'Height')"
echo "smoke: window at ${left},${top}, ${width}x${height}"

failures=0
fail() {
    echo "smoke: $*" >&2
    failures=$((failures + 1))
}

[ "$width" = 703 ] && [ "$height" = 431 ] || fail "window is ${width}x${height}, not 703x431"
[ "$left" = $(((1024 - 703) / 2)) ] && [ "$top" = $(((768 - 431) / 2)) ] ||
    fail "window is not centred on the 1024x768 screen"

# The picture area: below the menu bar, above the bottom panel of 192 pixels.
area_top=$((top + 40))
area_height=$((height - 192 - 40 - 4))
histogram="$(convert "$work/shot.png" -crop "${width}x${area_height}+${left}+${area_top}" +repage \
    -format %c histogram:info:-)"
count() { grep -i "#$1\b" <<<"$histogram" | sed -n 's/^ *\([0-9]*\):.*/\1/p' | head -n 1; }
black="$(count 000000)"
white="$(count FFFFFF)"
red="$(count FF0000)"
echo "smoke: picture area pixels: black ${black:-0}, white ${white:-0}, red ${red:-0}"

area_pixels=$((width * area_height))
[ "${black:-0}" -gt $((area_pixels * 8 / 10)) ] || fail "the picture area is not mostly black"
[ "${white:-0}" -ge 50 ] || fail "no white spiral lines in the picture area"
[ "${red:-0}" -ge 50 ] || fail "no red spiral lines in the picture area"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "smoke: the spiral is on the screen"
