#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The energy window in the real program: F9 opens it beside the main window;
# a run started with Enter in the main window and stopped with Esc moves its
# plot; its "Save CSV ..." button asks for a name in Qt's real file dialog and
# writes one row per sampled step, from the model's step 0 on, with
# E = K + V in every row.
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

read -r _ _ width height < <(realx_geometry "$energy")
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
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_check "the run changed the energy window ($plotted pixels)" "${plotted:-0}" -ge 100
realx_check "the CSV has its header" "$header" = "step,K,V,E,removed,added,event"
realx_check "the first row is the start of the series" "$(sed -n "2s/.*,//p" "$csv" 2>/dev/null)" = Start
realx_check "the CSV starts at step 0" "$first_step" = 0
realx_check "the CSV holds the run's steps ($rows rows)" "$rows" -ge 10
realx_check "steps count on by one and E = K + V" "$consistent" = 0
realx_finish
