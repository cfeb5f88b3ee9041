#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the guides' pictures of the main window and the gravon editor from
# the real program in a virtual X server, with the shipped lattice model:
#
#   docs/help/take-screenshots.sh build/quendrel
#
# writes docs/help/guide-images/main-window.png and editor.png.
set -euo pipefail
program="$(cd "$(dirname "${1:?usage: take-screenshots.sh path/to/quendrel}")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$here/guide-images" "$work/config" "$work/models"
cp "$root/models/lattice60.var" "$work/models/lattice.var"
cp "$root/models/lattice60.txt" "$work/models/lattice.txt"

cat >"$work/inside.sh" <<'INSIDE'
set -eu
program="$1"; work="$2"; out="$3"
# Crops a screenshot to the window with the given id.
shot() {
    local id="$1" file="$2" geometry
    geometry="$(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}')"
    xwd -root -silent | convert xwd:- -crop "$geometry" +repage -strip "png:$file"
}
(cd "$work/models" && XDG_CONFIG_HOME="$work/config" exec "$program" lattice.var) &
pid=$!
for _ in $(seq 1 40); do
    window="$(xdotool search --onlyvisible --name '^Quendrel$' | head -n 1)" && [ -n "$window" ] && break
    sleep 0.5
done
sleep 2
xdotool windowfocus --sync "$window"
xdotool key F7
sleep 1
shot "$window" "$out/main-window.png"
xdotool key F2
for _ in $(seq 1 20); do
    editor="$(xdotool search --onlyvisible --name 'Editing of gravon' | head -n 1)" && [ -n "$editor" ] && break
    sleep 0.5
done
sleep 1
shot "$editor" "$out/editor.png"
kill "$pid"
INSIDE
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh" "$program" "$work" "$here/guide-images"
ls -l "$here/guide-images"
