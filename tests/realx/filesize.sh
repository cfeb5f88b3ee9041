#!/usr/bin/env bash
# Smoke test of a save beyond a file-size limit: starts the real program in a
# virtual X server under `ulimit -f 1`, presses Ctrl+S and checks that the
# program lives on with an error box, that the model file is unchanged and
# that no file was left behind.
#
#   tests/realx/filesize.sh path/to/quendrel
set -euo pipefail

program="${1:?usage: filesize.sh path/to/quendrel}"
program="$(realpath "$program")"
if [ ! -x "$program" ]; then
    echo "smoke: $program is not an executable program" >&2
    exit 1
fi
for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "smoke: $tool is missing (scripts/deps.sh installs it)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/quendrel" "$work/models"
lattice="$(cd "$(dirname "$0")/../../models" && pwd)/lattice60.var"
cp "$lattice" "$work/models/m.var"
printf '%s' "$work/models/m.var" >"$work/config/quendrel/Start.vary"

# Runs inside the X server. The start file names a copy of the lattice, which
# the program loads and Ctrl+S writes again: 3,784 bytes, beyond the limit.
cat >"$work/inside.sh" <<'INSIDE'
set -u
program="$1"; work="$2"
cd "$work/models"
(ulimit -f 1; XDG_CONFIG_HOME="$work/config" exec "$program") >"$work/program.log" 2>&1 &
pid=$!
windows() { xdotool search --onlyvisible --name '^Quendrel$' 2>/dev/null; }
echo "no window named Quendrel within 20 s" >"$work/result"
window=""
for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    window="$(windows | head -n 1)"
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -n "$window" ]; then
    sleep 1
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+s
    echo "no error box within 10 s" >"$work/result"
    for _ in $(seq 1 20); do
        sleep 0.5
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended on the save" >"$work/result"
            break
        fi
        if [ "$(windows | wc -l)" -ge 2 ]; then
            echo "an error box showed" >"$work/result"
            touch "$work/passed"
            break
        fi
    done
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INSIDE

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$program" "$work"

sed 's/^/smoke: /' "$work/result"
left="$(ls -A "$work/models")"
if [ "$left" != "m.var" ]; then
    echo "smoke: the model folder holds: $left" >&2
    rm -f "$work/passed"
fi
if ! cmp -s "$lattice" "$work/models/m.var"; then
    echo "smoke: the model file was changed" >&2
    rm -f "$work/passed"
fi
if [ ! -f "$work/passed" ]; then
    echo "smoke: FAILED; the program's output follows" >&2
    cat "$work/program.log" >&2 || true
    exit 1
fi
echo "smoke: the save beyond the file-size limit was reported and nothing was left"
