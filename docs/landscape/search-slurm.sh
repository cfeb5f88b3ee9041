#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One walker of a landscape search as a task of a Slurm job array: task k
# searches into OUTDIR/walker-k.db as walker k (SQLite on a network file
# system is not safe for concurrent writers, so every task writes its own).
#
#   sbatch --array=0-7 search-slurm.sh MODEL.var OUTDIR HOPS [quendrel-run options...]
#   # when the array has ended:
#   quendrel-run --merge OUTDIR/landscape.db OUTDIR/walker-*.db
#
# Submitted again, each task continues where its walker stopped. The same
# task runs without Slurm when SLURM_ARRAY_TASK_ID is set by hand. Uses
# quendrel-run from the PATH, or the program QUENDREL_RUN names.
#
#SBATCH --job-name=quendrel-landscape
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --time=04:00:00
#SBATCH --output=quendrel-landscape-%A_%a.out
set -euo pipefail

[ $# -ge 3 ] || { echo "usage: search-slurm.sh MODEL.var OUTDIR HOPS [OPTION]..." >&2; exit 2; }
model="$1"; outdir="$2"; hops="$3"
shift 3
task="${SLURM_ARRAY_TASK_ID:?run as a Slurm array task, or set SLURM_ARRAY_TASK_ID}"
mkdir -p "$outdir"
exec "${QUENDREL_RUN:-quendrel-run}" "$model" --search "$outdir/walker-$task.db" \
    --first-walker "$task" --hops "$hops" "$@"
