#!/usr/bin/env bash
# Real-X scenario: F1, Ctrl+F1 and Shift+F1 in the real program, under a
# window manager in a virtual X server, each open their own guide once
# through the desktop's viewer. The viewer is a stand-in xdg-open first on
# the PATH that records its argument. Shift+F1 comes after Ctrl+F1 with
# Gravoscope selected, where the program once showed the Russian guide again
# before the Polish one.
#
#   tests/realx/help_keys.sh path/to/quendrel
set -euo pipefail

program="${1:?usage: help_keys.sh path/to/quendrel}"
source "$(dirname "$0")/lib/realx.bash"
realx_require "$program" xvfb-run xdotool openbox

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/bin"
cat >"$work/bin/xdg-open" <<'VIEWER'
#!/bin/sh
# Stands in for the desktop's viewer: records what it was asked to open.
printf '%s\n' "$*" >>"$QUENDREL_VIEWER_LOG"
VIEWER
chmod +x "$work/bin/xdg-open"

cat >"$work/inside.sh" <<'INSIDE'
set -u
program="$1"; work="$2"; lib="$3"
source "$lib"
log="$work/opened"
touch "$log"
wm="$(realx_start_window_manager)"
QUENDREL_VIEWER_LOG="$log" PATH="$work/bin:$PATH" XDG_CONFIG_HOME="$work/config" \
    "$program" >"$work/program.log" 2>&1 &
pid=$!
window="$(realx_wait_window '^Quendrel$' "$pid")"
# Presses a key in the main window and waits up to 10 s for the viewer's
# record to reach the given number of lines.
press() {
    local key="$1" lines="$2"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$key"
    for _ in $(seq 1 20); do
        [ "$(wc -l <"$log")" -ge "$lines" ] && return 0
        sleep 0.5
    done
    return 0
}
if [ -n "$window" ]; then
    sleep 1
    press F1 1
    press ctrl+F1 2
    press shift+F1 3
    sleep 2  # a second request of the same key would come now
    echo done >"$work/ran"
fi
kill "$pid" "$wm" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INSIDE

realx_run_inside "$program" "$work"
if [ ! -f "$work/ran" ]; then
    realx_fail "the main window did not show"
else
    mapfile -t opened <"$work/opened"
    echo "realx: the viewer was asked for: ${opened[*]:-nothing}"
    expected=(HlpArtEn.html HlpArtRu.html HlpArtPl.html)
    [ "${#opened[@]}" -eq 3 ] || realx_fail "${#opened[@]} requests, not one for each of the three keys"
    for k in 0 1 2; do
        request="${opened[k]:-}"
        file="${request#file://}"
        case "$file" in
            */"${expected[k]}") ;;
            *) realx_fail "key $((k + 1)) opened '$request', not ${expected[k]}"; continue ;;
        esac
        [ -f "$file" ] || realx_fail "the viewer was given $file, which does not exist"
    done
fi
realx_finish "$work" "F1, Ctrl+F1 and Shift+F1 each opened their own guide once"
