#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# F1, Ctrl+F1 and Shift+F1 in the real program, under a window manager, each
# open their own guide once through the desktop's viewer. The viewer is a
# stand-in xdg-open first on the PATH that records its argument, beside a
# stand-in xdg-mime that names a browser for HTML. Shift+F1
# comes after Ctrl+F1 with Gravoscope selected, where the program once showed
# the Russian guide again before the Polish one.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x --wm 1024x768
mkdir -p "$REALX_WORK/bin"
cat >"$REALX_WORK/bin/xdg-open" <<'VIEWER'
#!/bin/sh
# Stands in for the desktop's viewer: records what it was asked to open.
printf '%s\n' "$*" >>"$QUENDREL_VIEWER_LOG"
VIEWER
# The desktop has a browser for HTML, so the guides go to the viewer.
cat >"$REALX_WORK/bin/xdg-mime" <<'QUERY'
#!/bin/sh
[ "$*" = "query default text/html" ] && echo stand-in-browser.desktop
exit 0
QUERY
chmod +x "$REALX_WORK/bin/xdg-open" "$REALX_WORK/bin/xdg-mime"
export QUENDREL_VIEWER_LOG="$REALX_WORK/opened"
: >"$QUENDREL_VIEWER_LOG"
export PATH="$REALX_WORK/bin:$PATH"
realx_start_main 60
main="$REALX_MAIN"

# Presses a key in the main window and waits for the viewer's record to
# reach the given number of lines.
press() {
    local lines="$2"
    realx_focus "$main"
    realx_key "$1"
    realx_wait_until eval '[ "$(wc -l <"$QUENDREL_VIEWER_LOG")" -ge "$lines" ]'
}
press F1 1
press ctrl+F1 2
press shift+F1 3
# A second request of a key would come before the request of the key after
# it: F1 once more closes the series.
press F1 4
realx_wait_idle

mapfile -t opened <"$QUENDREL_VIEWER_LOG"
realx_check "one request for each key (${opened[*]:-none})" "${#opened[@]}" = 4
realx_check "the last F1 opened HlpArtEn.html" "$(basename "${opened[3]:-none}")" = HlpArtEn.html
expected=(HlpArtEn.html HlpArtRu.html HlpArtPl.html)
keys=(F1 Ctrl+F1 Shift+F1)
for k in 0 1 2; do
    file="${opened[k]:-}"
    file="${file#file://}"
    realx_check "${keys[k]} opened ${expected[k]}" "$(basename "${file:-none}")" = "${expected[k]}"
    realx_check "${keys[k]} gave the viewer a file that exists" -f "$file"
done
realx_finish
