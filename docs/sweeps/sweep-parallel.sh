#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every job of a job list on all cores of this machine with GNU parallel
# and collects the rows into OUTDIR/results.csv, in the order of the list.
#
#   sweep-parallel.sh JOBS.tsv OUTDIR STEPS
#
# Set JOBS (for example JOBS=4) to run that many at a time instead of one per
# core. The exit status is 0 when every run succeeded; the CSV has a row for
# every job either way.
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: sweep-parallel.sh JOBS.tsv OUTDIR STEPS" >&2; exit 2; }
jobs_file="$1"; outdir="$2"; steps="$3"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$outdir"

header="$(head -n 1 "$jobs_file")"
columns="${header//$'\t'/,}"
echo "$columns,steps,exit_status,output" >"$outdir/results.csv"
# --quote runs the command as given, the tab-separated header and job as one
# argument each; the exit status is the number of jobs that failed (at most 101).
failed=0
tail -n +2 "$jobs_file" |
    parallel --will-cite --quote --keep-order --jobs "${JOBS:-100%}" \
        "$here/run-one.sh" "$outdir" "$steps" "$header" {} >>"$outdir/results.csv" ||
    failed=$?
echo "$(($(wc -l <"$outdir/results.csv") - 1)) runs, $failed failed: $outdir/results.csv" >&2
[ "$failed" -eq 0 ]
