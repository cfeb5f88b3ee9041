#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One task of a sweep as a Slurm job array: task k runs line k+2 of the job
# list (the first line is its header) and writes its CSV row to
# OUTDIR/rows/k.csv; collect-rows.sh joins the rows afterwards.
#
#   lines=$(($(wc -l < jobs.tsv) - 1))
#   sbatch --array=0-$((lines - 1)) sweep-slurm.sh jobs.tsv OUTDIR STEPS
#   # when the array has ended:
#   collect-rows.sh jobs.tsv OUTDIR
#
# The same task runs on a machine without Slurm when SLURM_ARRAY_TASK_ID is
# set by hand, which is how the example is tested.
#
#SBATCH --job-name=quendrel-sweep
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --time=01:00:00
#SBATCH --output=quendrel-sweep-%A_%a.out
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: sweep-slurm.sh JOBS.tsv OUTDIR STEPS" >&2; exit 2; }
jobs_file="$1"; outdir="$2"; steps="$3"
task="${SLURM_ARRAY_TASK_ID:?run as a Slurm array task, or set SLURM_ARRAY_TASK_ID}"
# Slurm runs a copy of the script; the helper stays beside the submitted one.
here="${SLURM_SUBMIT_DIR:-$(cd "$(dirname "$0")" && pwd)}"
[ -x "$here/run-one.sh" ] || here="$(cd "$(dirname "$0")" && pwd)"

header="$(head -n 1 "$jobs_file")"
job="$(sed -n "$((task + 2))p" "$jobs_file")"
[ -n "$job" ] || { echo "task $task: no such line in $jobs_file" >&2; exit 2; }
mkdir -p "$outdir/rows"
# The row is kept whatever the run's status; the task then fails with it.
status=0
"$here/run-one.sh" "$outdir" "$steps" "$header" "$job" >"$outdir/rows/$task.csv.part" || status=$?
mv "$outdir/rows/$task.csv.part" "$outdir/rows/$task.csv"
exit "$status"
