#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sweep example of docs/sweeps.md on a few models: the same job list run
# with GNU parallel and as Slurm array tasks started by hand must give the
# same results CSV and the same model files; a model that cannot be read gets
# its row with exit status 1; the Slurm script is valid bash.
#
#   tests/sweeps/sweep.sh path/to/quendrel-run
set -euo pipefail

run="$(cd "$(dirname "${1:?usage: sweep.sh path/to/quendrel-run}")" && pwd)/$(basename "$1")"
command -v parallel >/dev/null 2>&1 || { echo "sweep: GNU parallel is missing (scripts/deps.sh installs it)" >&2; exit 1; }
root="$(cd "$(dirname "$0")/../.." && pwd)"
examples="${QUENDREL_SWEEP_EXAMPLES:-$root/docs/sweeps}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QUENDREL_RUN="$run"
failures=0
fail() { echo "sweep: $*" >&2; failures=$((failures + 1)); }

bash -n "$examples/sweep-slurm.sh" || fail "sweep-slurm.sh is not valid bash"
grep -q '^#SBATCH --job-name=' "$examples/sweep-slurm.sh" || fail "sweep-slurm.sh has no #SBATCH lines"

# Three models: the shipped lattice and two later states of it.
mkdir -p "$work/models"
cp "$root/models/lattice60.var" "$work/models/lattice.var"
"$run" "$work/models/lattice.var" --steps 40 --out "$work/models/later.var" >/dev/null
"$run" "$work/models/lattice.var" --warm --steps 40 --out "$work/models/warmed.var" >/dev/null
"$examples/make-jobs.sh" A3=0.9,1 dt=0.001,0.002 -- \
    "$work/models/lattice.var" "$work/models/later.var" "$work/models/warmed.var" \
    "$work/models/missing.var" >"$work/jobs.tsv"
jobs=$(($(wc -l <"$work/jobs.tsv") - 1))
[ "$jobs" -eq 16 ] || fail "the job list has $jobs jobs, not 16"
[ "$(head -n 1 "$work/jobs.tsv")" = $'model\tA3\tdt' ] || fail "the job list's header is wrong"

steps=25
status=0
JOBS=2 "$examples/sweep-parallel.sh" "$work/jobs.tsv" "$work/parallel" "$steps" 2>"$work/parallel.err" ||
    status=$?
[ "$status" -ne 0 ] || fail "sweep-parallel.sh succeeded although a model is missing"
grep -q '^16 runs, 4 failed' "$work/parallel.err" || fail "unexpected summary: $(cat "$work/parallel.err")"

csv="$work/parallel/results.csv"
[ "$(head -n 1 "$csv")" = "model,A3,dt,steps,exit_status,output" ] || fail "the CSV header is wrong"
[ "$(($(wc -l <"$csv") - 1))" -eq 16 ] || fail "the CSV does not have 16 rows"
while IFS=, read -r model a3 dt rowsteps exit_status output; do
    [ "$rowsteps" = "$steps" ] || fail "row of $model: steps $rowsteps"
    if [ "$(basename "$model")" = missing.var ]; then
        [ "$exit_status" = 1 ] && [ -z "$output" ] || fail "the missing model's row: $exit_status '$output'"
        continue
    fi
    [ "$exit_status" = 0 ] || fail "row of $model $a3 $dt: exit status $exit_status"
    [ -s "$output" ] || { fail "row of $model $a3 $dt: no output $output"; continue; }
    # The written model carries the values the run was given: dt at byte 0
    # and A3 after dt and the six unused parameters, each 10 bytes.
    "$run" "$output" --steps 0 --set "A3=$a3" --set "dt=$dt" --out "$work/check.var" >/dev/null
    cmp -s "$output" "$work/check.var" || fail "$output does not hold A3=$a3 dt=$dt"
done < <(tail -n +2 "$csv")

# Different values give different results.
distinct="$(tail -n +2 "$csv" | cut -d, -f6 | grep . | xargs -n 1 md5sum | cut -d' ' -f1 | sort -u | wc -l)"
[ "$distinct" -eq 12 ] || fail "$distinct distinct result files among 12 runs"

# The Slurm array's tasks, run here one after another.
for ((task = 0; task < jobs; task++)); do
    SLURM_ARRAY_TASK_ID=$task bash "$examples/sweep-slurm.sh" "$work/jobs.tsv" "$work/slurm" \
        "$steps" 2>/dev/null || true
done
"$examples/collect-rows.sh" "$work/jobs.tsv" "$work/slurm" || fail "collect-rows.sh missed rows"
sed "s#$work/slurm/#OUT/#" "$work/slurm/results.csv" >"$work/slurm.csv"
sed "s#$work/parallel/#OUT/#" "$csv" >"$work/parallel.csv"
cmp -s "$work/slurm.csv" "$work/parallel.csv" ||
    fail "the Slurm tasks' CSV differs: $(diff "$work/parallel.csv" "$work/slurm.csv" | head -5)"
for result in "$work"/parallel/*.var; do
    cmp -s "$result" "$work/slurm/$(basename "$result")" ||
        fail "$(basename "$result") differs between parallel and the Slurm tasks"
done

# An empty row, a row of another job list and a missing row are named, and
# collect-rows.sh fails; the rows it has are kept in order.
cp -r "$work/slurm" "$work/damaged"
: >"$work/damaged/rows/3.csv"
echo "a,b" >"$work/damaged/rows/5.csv"
rm "$work/damaged/rows/9.csv"
status=0
"$examples/collect-rows.sh" "$work/jobs.tsv" "$work/damaged" 2>"$work/damaged.err" || status=$?
[ "$status" -ne 0 ] || fail "collect-rows.sh succeeded with damaged rows"
for task in 3 5 9; do
    grep -q "^task $task " "$work/damaged.err" || fail "collect-rows.sh did not name task $task"
done
[ "$(($(wc -l <"$work/damaged/results.csv") - 1))" -eq 13 ] || fail "the damaged CSV lost good rows"

# A run that ends with another status than 0 may have written its result:
# the row names it (here a law parameter that is not a number: status 3).
python3 -c '
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[76:86] = bytes([0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F])  # A3: a quiet NaN
open(sys.argv[2], "wb").write(data)' "$work/models/lattice.var" "$work/models/nan.var"
row="$("$examples/run-one.sh" "$work/nan" "$steps" $'model\tdt' "$work/models/nan.var"$'\t0.001')" || true
[[ "$row" == *",$steps,3,$work/nan/"*.var ]] || fail "the row of a run with status 3: $row"

# Models of one name in two folders keep their results apart.
mkdir -p "$work/other"
cp "$work/models/later.var" "$work/other/lattice.var"
first="$("$examples/run-one.sh" "$work/same" "$steps" $'model\tdt' "$work/models/lattice.var"$'\t0.001')"
second="$("$examples/run-one.sh" "$work/same" "$steps" $'model\tdt' "$work/other/lattice.var"$'\t0.001')"
[ "${first##*,}" != "${second##*,}" ] && [ -s "${first##*,}" ] && [ -s "${second##*,}" ] ||
    fail "two models named lattice.var share their result: ${first##*,}"

if [ "$failures" -gt 0 ]; then
    echo "sweep: FAILED ($failures)" >&2
    exit 1
fi
echo "sweep: 16 jobs on 4 models, parallel and Slurm tasks agree"
