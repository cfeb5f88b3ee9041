#!/usr/bin/env bash
# Smoke test of File > New: starts the real program in a virtual X server with
# an empty configuration folder, presses F2 in the main window and checks that
# the gravon editor opens with its caption and its client size of 763 x 449.
#
#   tests/smoke/editor.sh path/to/quendrel
#
# Set QUENDREL_SMOKE_KEEP to a folder to keep a screenshot of the editor there.
set -euo pipefail

program="${1:?usage: editor.sh path/to/quendrel}"
if [ ! -x "$program" ]; then
    echo "smoke: $program is not an executable program" >&2
    exit 1
fi
for tool in xvfb-run xwininfo xwd convert xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "smoke: $tool is missing (scripts/deps.sh installs it)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"

# Runs inside the X server: starts the program, waits up to 20 s for its
# window, gives it the keyboard, presses F2 and waits up to 10 s for the editor.
cat >"$work/inside.sh" <<'INSIDE'
set -u
program="$1"; work="$2"
editor_listed() { xwininfo -root -tree | grep "Editing of gravon" >"$work/editor"; }
XDG_CONFIG_HOME="$work/config" "$program" >"$work/program.log" 2>&1 &
pid=$!
echo "no window named Quendrel within 20 s" >"$work/result"
window=""
for _ in $(seq 1 40); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before its window showed" >"$work/result"
        break
    fi
    window="$(xdotool search --onlyvisible --name '^Quendrel$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -n "$window" ]; then
    sleep 1
    if editor_listed; then
        echo "the editor was open before F2" >"$work/result"
    else
        xdotool windowfocus --sync "$window"
        xdotool key F2
        echo "F2 did not open the gravon editor within 10 s" >"$work/result"
        for _ in $(seq 1 20); do
            sleep 0.5
            editor_listed || continue
            cat "$work/editor" >"$work/result"
            if grep -q '" Editing of gravon'"'"'s values".* 763x449+' "$work/editor"; then
                touch "$work/passed"
            else
                echo "the editor's caption or size is wrong" >>"$work/result"
            fi
            xwd -root -silent | convert xwd:- png:"$work/editor.png" || true
            break
        done
    fi
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INSIDE

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$program" "$work"

if [ -n "${QUENDREL_SMOKE_KEEP:-}" ] && [ -f "$work/editor.png" ]; then
    mkdir -p "$QUENDREL_SMOKE_KEEP"
    cp "$work/editor.png" "$QUENDREL_SMOKE_KEEP/editor.png"
fi
sed 's/^/smoke: /' "$work/result"
if [ ! -f "$work/passed" ]; then
    echo "smoke: FAILED; the program's output follows" >&2
    cat "$work/program.log" >&2 || true
    exit 1
fi
echo "smoke: F2 opened the gravon editor"
