#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Joins the rows the Slurm array tasks wrote into OUTDIR/results.csv, in the
# order of the job list; a task that wrote no row is named and counted.
#
#   collect-rows.sh JOBS.tsv OUTDIR
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: collect-rows.sh JOBS.tsv OUTDIR" >&2; exit 2; }
jobs_file="$1"; outdir="$2"
header="$(head -n 1 "$jobs_file")"
tasks=$(($(wc -l <"$jobs_file") - 1))
missing=0
{
    echo "${header//$'\t'/,},steps,exit_status,output"
    for ((task = 0; task < tasks; task++)); do
        if [ -f "$outdir/rows/$task.csv" ]; then
            cat "$outdir/rows/$task.csv"
        else
            echo "task $task wrote no row" >&2
            missing=$((missing + 1))
        fi
    done
} >"$outdir/results.csv"
[ "$missing" -eq 0 ]
