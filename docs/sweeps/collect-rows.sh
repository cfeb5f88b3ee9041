#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Joins the rows the Slurm array tasks wrote into OUTDIR/results.csv, in the
# order of the job list. A task whose row is missing, empty or not a row of
# this job list (one line of the right number of CSV fields, the steps and the
# exit status numbers) is named, and the script then fails.
#
#   collect-rows.sh JOBS.tsv OUTDIR
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: collect-rows.sh JOBS.tsv OUTDIR" >&2; exit 2; }
jobs_file="$1"; outdir="$2"
header="$(head -n 1 "$jobs_file")"
tasks=$(($(wc -l <"$jobs_file") - 1))

# A row: the job list's columns, then steps, exit status and output.
IFS=$'\t' read -r -a columns <<<"$header"
field='("([^"]|"")*"|[^,"]*)'
number='[0-9]+'
row_pattern="^$field"
for ((k = 1; k < ${#columns[@]}; k++)); do
    row_pattern+=",$field"
done
row_pattern+=",$number,$number,$field\$"

missing=0
{
    echo "${header//$'\t'/,},steps,exit_status,output"
    for ((task = 0; task < tasks; task++)); do
        row_file="$outdir/rows/$task.csv"
        if [ ! -f "$row_file" ]; then
            echo "task $task wrote no row" >&2
        elif [ ! -s "$row_file" ]; then
            echo "task $task wrote an empty row" >&2
        elif [ "$(wc -l <"$row_file")" -ne 1 ] || ! [[ "$(cat "$row_file")" =~ $row_pattern ]]; then
            echo "task $task wrote no row of this job list: $(head -c 200 "$row_file")" >&2
        else
            cat "$row_file"
            continue
        fi
        missing=$((missing + 1))
    done
} >"$outdir/results.csv"
if [ "$missing" -gt 0 ]; then
    echo "$missing of $tasks rows missing: $outdir/results.csv" >&2
    exit 1
fi
