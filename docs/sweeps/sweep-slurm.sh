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

# The folder of the script as submitted, where run-one.sh is: Slurm runs a
# copy of the script from its spool folder, and names the submitted one
# (followed by its arguments, relative to the submit folder where it was
# given so) in the job's Command. QUENDREL_SWEEPS names the folder where
# neither can be found.
submitted_script() {
    [ -n "${SLURM_JOB_ID:-}" ] && command -v scontrol >/dev/null 2>&1 || return 0
    local command word script=""
    command="$(scontrol show job "$SLURM_JOB_ID" 2>/dev/null | sed -n 's/^ *Command=//p' | head -n 1)"
    set -f
    for word in $command; do
        script="${script:+$script }$word"
        if (cd "${SLURM_SUBMIT_DIR:-.}" && [ -f "$script" ]); then
            set +f
            (cd "${SLURM_SUBMIT_DIR:-.}" && cd "$(dirname -- "$script")" && pwd)
            return 0
        fi
    done
    set +f
}
script_folder() {
    local candidate
    for candidate in "${QUENDREL_SWEEPS:-}" "$(submitted_script)" "$(dirname -- "$0")" \
        "${SLURM_SUBMIT_DIR:-}"; do
        if [ -n "$candidate" ] && [ -x "$candidate/run-one.sh" ]; then
            (cd "$candidate" && pwd)
            return 0
        fi
    done
    return 1
}
here="$(script_folder)" ||
    { echo "task $task: run-one.sh not found; set QUENDREL_SWEEPS to the folder of the scripts" >&2; exit 2; }

header="$(head -n 1 "$jobs_file")"
job="$(sed -n "$((task + 2))p" "$jobs_file")"
[ -n "$job" ] || { echo "task $task: no such line in $jobs_file" >&2; exit 2; }
mkdir -p "$outdir/rows"
# The row is kept whatever the run's status; the task then fails with it.
# Only a whole row takes the row's name.
status=0
"$here/run-one.sh" "$outdir" "$steps" "$header" "$job" >"$outdir/rows/$task.csv.part" || status=$?
if [ -s "$outdir/rows/$task.csv.part" ]; then
    mv "$outdir/rows/$task.csv.part" "$outdir/rows/$task.csv"
else
    rm -f "$outdir/rows/$task.csv.part"
    echo "task $task: run-one.sh printed no row (status $status)" >&2
fi
exit "$status"
