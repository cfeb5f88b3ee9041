#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Typed values in the main window's fields, with the keyboard as a user types:
# - a long dt shows from its first digit when filled and after the field is
#   left;
# - dt typed and the focus still in the field: Ctrl+S saves the typed dt;
# - Enter with a text that is no number: the error box, and no run starts;
# - after the box the text is selected (typing replaces it), and leaving the
#   field again with the failed text puts the value in force back without a
#   second box.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_start_x --wm 1024x768
model="$(realx_model lattice60.var)"
# dt = 0.00123456789012346, more digits than the field shows.
python3 - "$model" <<'PY'
import sys
from fractions import Fraction
value = Fraction("0.00123456789012346")
exponent = 0
while value * 2 ** (63 - exponent) >= 2 ** 64:
    exponent += 1
while value * 2 ** (63 - exponent) < 2 ** 63:
    exponent -= 1
mantissa = round(value * 2 ** (63 - exponent))
data = bytearray(open(sys.argv[1], "rb").read())
data[0:10] = mantissa.to_bytes(8, "little") + (exponent + 16383).to_bytes(2, "little")
open(sys.argv[1], "wb").write(data)
PY
realx_start_file "$model"
realx_start_main
main="$REALX_MAIN"
read -r left top _ _ < <(realx_geometry "$main")
read -r dx dy < <(realx_panel1 "$main" 24 24)
dt_field="105x22+$((left + dx))+$((top + dy))"
dt_at() { realx_panel1 "$main" $((24 + 40)) $((24 + 11)); }
a3_at() { realx_panel1 "$main" $((160 + 20)) $((24 + 11)); }
shoot_dt() { realx_wait_idle; realx_shot "$1"; realx_crop "$1" "$dt_field" "$1-dt"; }
# Saves with Ctrl+S and prints the saved dt.
saved_dt() {
    local stamp
    stamp="$(realx_stamp "$model")"
    realx_key ctrl+s
    realx_wait_new "$model" "$stamp" || realx_note "Ctrl+S wrote no file"
    realx_record_value "$model" 0
}
realx_focus "$main"

# The start of a long dt, as filled and after the field lost the focus, each
# compared with the field scrolled to its start by Home and then left.
shoot_dt filled
realx_click "$main" $(dt_at)
realx_key Home
realx_click "$main" $(a3_at)
shoot_dt home
realx_click "$main" $(dt_at)
realx_key End
realx_click "$main" $(a3_at)
shoot_dt left
filled="$(realx_differing filled-dt home-dt)"
left_="$(realx_differing left-dt home-dt)"
realx_check "the filled dt field shows its first digits ($filled pixels differ)" "${filled:-1}" = 0
realx_check "the left dt field shows its first digits ($left_ pixels differ)" "${left_:-1}" = 0

# Ctrl+S with dt typed and the focus in the field.
realx_type_into "$main" $(dt_at) 0.5
realx_check "Ctrl+S saves the typed dt" "$(saved_dt)" = 0.5

# Enter with a text that is no number.
realx_type_into "$main" $(dt_at) 1.2.3
realx_key Return
realx_wait_windows Quendrel 2 || realx_give_up "Enter with 1.2.3 showed no error box"
realx_key Return
realx_wait_windows Quendrel 1
idle="$(realx_wait_idle 30 && echo yes)"
realx_shot after-enter
realx_crop after-enter "270x190+$((left + dx - 24))+$((top + dy - 24))" panel
realx_check "no run started after the error box (the program fell idle)" "$idle" = yes
realx_check "the run lamp is out ($(realx_colour_count panel 008000) pixels)" \
    "$(realx_colour_count panel 008000)" -lt 20
# The failed text is selected: what is typed now replaces it.
realx_type 0.25
realx_check "typing after the box replaced the failed text" "$(saved_dt)" = 0.25

# Leaving the field again with the failed text puts the value in force back.
realx_type_into "$main" $(dt_at) 1.2.3
realx_key Tab
realx_wait_windows Quendrel 2 || realx_give_up "leaving with 1.2.3 showed no error box"
realx_key Return
realx_wait_windows Quendrel 1
realx_key Tab
realx_wait_idle
realx_check "leaving again shows no second box" "$(realx_windows Quendrel)" = 1
realx_check "leaving again kept the value in force" "$(saved_dt)" = 0.25
realx_check "the program still runs" -n "$(realx_program_running && echo yes)"
realx_finish
