#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under a dark desktop theme stays readable. The theme comes as a
# desktop outside Plasma gives one to Qt programs: the qt6ct platform theme
# (QT_QPA_PLATFORMTHEME=qt6ct) with the Fusion style and its "darker" colour
# scheme. With the three points at rest and dt 10 typed (their modes' steps
# are then unstable, so the modes window marks its Step cells on their light
# red ground), the energy
# window (F9) and the modes window (F12) open beside the main window. The
# text of the main window's fields, of the "Construction" and "Diagonal"
# captions on their lime ground, of the listing, of the energy window's plot
# and of the modes window's table keeps a contrast of at least 4.5:1 against
# its ground (the WCAG 2 rule, measured by contrast.py). The screenshots are
# kept as /tmp/shots/dark-*.png.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
[ -e /usr/share/qt6ct/colors/darker.conf ] ||
    { realx_note "qt6ct is missing (scripts/deps.sh installs it)"; exit 1; }
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<'CONF'
[Appearance]
custom_palette=true
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
style=Fusion
CONF
export QT_QPA_PLATFORMTHEME=qt6ct
realx_start_x --wm 1920x1200
realx_start_file "$(realx_model three-points.var)"
realx_start_main
main="$REALX_MAIN"
realx_focus "$main"
shots=/tmp/shots
mkdir -p "$shots"

# dt 10, taken on leaving the field for Gravoscope, chosen already (a field
# given the focus would show its text selected, a check box its focus frame).
read -r x y < <(realx_panel1 "$main" $((24 + 40)) $((24 + 11)))
realx_type_into "$main" "$x" "$y" 10
read -r _ _ _ mh < <(realx_geometry "$main")
realx_click "$main" 146 $((mh - 192 + 16))
realx_wait_idle

realx_key F12
modes="$(realx_wait_window "Stability and Modes")" || realx_give_up "F12 showed no modes window"
realx_focus "$main"
realx_key F9
energy="$(realx_wait_window Energy)" || realx_give_up "F9 showed no energy window"
realx_wait_idle

# A window by itself, raised, as NAME.png here and as /tmp/shots/dark-NAME.png.
shoot() {
    realx_focus "$2"
    realx_wait_idle
    realx_shot "$1" "$2"
    cp "$REALX_WORK/$1.png" "$shots/dark-$1.png"
    convert "$REALX_WORK/$1.png" "$REALX_WORK/$1.ppm"
}
# The contrast of each part NAME=WxH+X+Y of the shot NAME.ppm, one
# "contrast part" line each.
contrasts() {
    local shot="$1"
    shift
    python3 "$(dirname "$0")/contrast.py" "$REALX_WORK/$shot.ppm" "$@"
}
# The box WxH+X+Y of the pixels of colour RRGGBB in the shot NAME.
colour_box() {
    python3 "$(dirname "$0")/contrast.py" --box "$2" "$REALX_WORK/$1.ppm"
}
check_contrasts() {
    local name value
    while read -r value name; do
        realx_check "$name is readable: contrast $value:1" \
            "$(awk -v v="$value" 'BEGIN { print (v >= 4.5) ? "yes" : "no" }')" = yes
    done
}

# The main window: the fields inside their frames, the captions on lime (past
# their check boxes), the listing's rows and heading.
shoot main "$main"
read -r _ _ mw mh < <(realx_geometry "$main")
px=$((mw - 1 - 270))
py=$((mh - 192 + 1))
pan=$((mh - 192))
check_contrasts < <(contrasts main \
    "dt=99x16+$((px + 27))+$((py + 27))" \
    "A=43x16+$((px + 163))+$((py + 27))" \
    "B=43x16+$((px + 227))+$((py + 27))" \
    "C=43x16+$((px + 163))+$((py + 51))" \
    "D=43x16+$((px + 227))+$((py + 51))" \
    "Construction=80x18+$((px + 144))+$((py + 2))" \
    "Diagonal=62x18+$((px + 24))+$((py + 78))" \
    "the file name=419x15+3+$((pan + 172))" \
    "the listing=390x110+6+$((pan + 34))")

# The energy window's plots: their light areas, with the axes' labels.
shoot energy "$energy"
plot="$(colour_box energy ffffff)"
realx_check "the energy window has a light plot area (${plot:-none})" -n "$plot"
if [ -n "$plot" ]; then
    IFS='x+' read -r w h x y <<<"$plot"
    check_contrasts < <(contrasts energy "the energy window's plot area=$plot")
fi

# The modes window's table: the rows that hold the marked Step cells.
shoot modes "$modes"
read -r _ _ dw _ < <(realx_geometry "$modes")
marked="$(colour_box modes ffc8c8)"
realx_check "the modes window marks unstable steps (${marked:-none})" -n "$marked"
if [ -n "$marked" ]; then
    IFS='x+' read -r _ h _ y <<<"$marked"
    check_contrasts < <(contrasts modes "the modes window's table=$((dw - 40))x$h+12+$y")
fi
realx_finish
