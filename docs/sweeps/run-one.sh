#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one job of a sweep with quendrel-run and prints its row of the results
# CSV: the model, the value of each parameter, the steps, quendrel-run's exit
# status and the model file written (empty when nothing was written: a run
# that ends with another status than 0, such as 3 or 130, may still have
# written its result). Ends with quendrel-run's exit status, after the row is
# printed.
#
#   run-one.sh OUTDIR STEPS HEADER JOB
#
# HEADER is the job list's first line and JOB one of its other lines (see
# make-jobs.sh). The program is $QUENDREL_RUN, by default quendrel-run on the
# PATH. quendrel-run's own messages go to OUTDIR/logs/.
set -uo pipefail

[ $# -eq 4 ] || { echo "usage: run-one.sh OUTDIR STEPS HEADER JOB" >&2; exit 2; }
outdir="$1"; steps="$2"
IFS=$'\t' read -r -a names <<<"$3"
IFS=$'\t' read -r -a fields <<<"$4"
model="${fields[0]}"

# One CSV field, quoted when it holds a comma, a quote or a space.
csv_field() {
    case "$1" in
        *[,\"\ ]*) printf '"%s"' "${1//\"/\"\"}" ;;
        *) printf '%s' "$1" ;;
    esac
}

# The model's name and a checksum of its path as the job list gives it, so
# that models of one name in different folders keep their results apart.
stem="$(basename "$model" .var)-$(printf '%s' "$model" | md5sum | cut -c1-8)"
settings=()
for ((k = 1; k < ${#names[@]}; k++)); do
    settings+=(--set "${names[k]}=${fields[k]}")
    stem+="_${names[k]}=${fields[k]}"
done
out="$outdir/$stem.var"
mkdir -p "$outdir/logs"
rm -f "$out"  # a result of an earlier sweep is not this run's
"${QUENDREL_RUN:-quendrel-run}" "$model" "${settings[@]}" --steps "$steps" --out "$out" \
    >"$outdir/logs/$stem.log" 2>&1
status=$?
[ -f "$out" ] || out=""

row="$(csv_field "$model")"
for ((k = 1; k < ${#fields[@]}; k++)); do
    row+=",$(csv_field "${fields[k]}")"
done
echo "$row,$steps,$status,$(csv_field "$out")"
exit "$status"
