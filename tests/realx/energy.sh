#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The energy window in the real program: F9 opens it beside the main window;
# a run started with Enter in the main window and stopped with Esc moves its
# plot; its "Save CSV ..." button asks for a name in Qt's real file dialog and
# writes one row per sampled step, from the model's step 0 on, with
# E = K + V in every row. A click on the legend's K hides the curve K and
# fades its entry, a second shows it again, a drag on the plot pans it. After
# another run, an undo and a run again, the undone steps show faded.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open 1024x768
main="$REALX_MAIN"
realx_key F9
energy="$(realx_wait_window Energy)" || realx_give_up "F9 showed no energy window"
realx_wait_idle
realx_shot before "$energy"

# The run goes on until the plot has moved.
plot_moved() {
    realx_shot running "$energy"
    [ "$(realx_differing before running)" -ge 100 ]
}
realx_focus "$main"
realx_key Return
realx_wait_until plot_moved
realx_key Escape
realx_wait_idle
realx_shot after "$energy"
plotted="$(realx_differing before after)"

# K's colour in the default theme; the topmost pixel of it is the legend's
# mark, above the plot.
k_colour=209FDF
k_mark="$(convert "$REALX_WORK/after.png" txt:- | grep -m 1 -i "#$k_colour" | cut -d: -f1)"
[ -n "$k_mark" ] || realx_give_up "no mark of K in the legend"
IFS=, read -r kx ky <<<"$k_mark"
k_shown="$(realx_colour_count after "$k_colour")"
realx_click "$energy" "$kx" "$ky"
realx_wait_idle
realx_shot k-hidden "$energy"
k_hidden="$(realx_colour_count k-hidden "$k_colour")"
k_mark_now="$(convert "$REALX_WORK/k-hidden.png" -format "%[hex:p{$kx,$ky}]" info:)"
realx_click "$energy" "$kx" "$ky"
realx_wait_idle
realx_shot k-again "$energy"
k_again="$(realx_colour_count k-again "$k_colour")"
# A drag on the plot, well below the legend, pans the steps shown.
read -r _ _ width height < <(realx_geometry "$energy")
xdotool mousemove --window "$energy" $((width / 2)) $((ky + 90)) mousedown 1 \
    mousemove --window "$energy" $((width / 2 + 120)) $((ky + 90)) mouseup 1
realx_wait_idle
realx_shot panned "$energy"
panned="$(realx_differing k-again panned)"
k_panned="$(realx_colour_count panned "$k_colour")"
xdotool click --repeat 2 --delay 80 1  # the whole series again
realx_wait_idle

realx_click "$energy" $((width / 2)) $((height - 20))  # Save CSV ...
csv="$REALX_WORK/energy.csv"
realx_answer_file_dialog "Save Energy" "$csv" || realx_give_up "no file dialog for Save CSV"
realx_wait_file "$csv"
realx_wait_idle

rows="$(($(wc -l <"$csv" 2>/dev/null || echo 1) - 1))"
header="$(head -n 1 "$csv" 2>/dev/null)"
first_step="$(sed -n '2s/,.*//p' "$csv" 2>/dev/null)"
# Steps count on by one; E - (K + V) is rounding only.
consistent="$(awk -F, 'NR > 2 && $1 != previous + 1 { bad++ }
    NR > 1 { previous = $1; d = $4 - ($2 + $3); if (d < 0) d = -d
             s = ($4 < 0 ? -$4 : $4) + 1; if (d > 1e-12 * s) bad++ }
    END { print bad + 0 }' "$csv" 2>/dev/null)"
# Another run, undone, and a run again from the undone run's first step.
realx_run_some_steps 1
realx_key ctrl+z
realx_wait_idle
realx_shot undone-before "$energy"
realx_run_some_steps
realx_shot undone "$energy"
# K's colour faded to 0.3 over the white plot (or near it, drawn smooth).
faded="$(convert "$REALX_WORK/undone.png" -fuzz 4% -fill red -opaque '#BCE2F5' \
    -format %c histogram:info:- | sed -n 's/^ *\([0-9]*\):.*#FF0000.*/\1/p')"

realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_check "a click on K's legend entry hides K ($k_shown, then $k_hidden pixels of K)" \
    "$k_hidden" -lt $((k_shown / 4))
realx_check "K's legend entry fades (#$k_mark_now)" "$k_mark_now" != "$k_colour"
realx_check "a second click shows K again ($k_again pixels)" "$k_again" -ge $((k_shown * 9 / 10))
realx_check "a drag on the plot pans it ($panned pixels changed)" "${panned:-0}" -ge 100
realx_check "the drag hides nothing ($k_panned pixels of K)" "$k_panned" -ge $((k_shown / 2))
realx_check "the undone steps show faded ($faded pixels)" "${faded:-0}" -ge 100
realx_check "the run changed the energy window ($plotted pixels)" "${plotted:-0}" -ge 100
realx_check "the CSV has its header" "$header" = "step,K,V,E,removed,added,event"
realx_check "the first row is the start of the series" "$(sed -n "2s/.*,//p" "$csv" 2>/dev/null)" = Start
realx_check "the CSV starts at step 0" "$first_step" = 0
realx_check "the CSV holds the run's steps ($rows rows)" "$rows" -ge 10
realx_check "steps count on by one and E = K + V" "$consistent" = 0
realx_finish
