#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Slurm arrays of docs/sweeps.md and docs/landscape.md under a real
# Slurm: a private munged and a one-node cluster (slurmctld and slurmd as root
# on this machine, with all its cores) run the arrays submitted from a folder
# of their own with relative model paths. The sweep's collected CSV must have
# every row, with the result files of two models of one name kept apart and
# the result of a run that ended with status 3 named; the landscape's two
# walkers, merged, must hold what one search of both finds.
#
#   tests/sweeps/slurm.sh path/to/quendrel-run
#
# Skipped (status 77) where Slurm and munge are missing and cannot be
# installed; a daemon that does not start fails the test with its log.
set -euo pipefail

run="$(cd "$(dirname "${1:?usage: slurm.sh path/to/quendrel-run}")" && pwd)/$(basename "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
examples="${QUENDREL_SWEEP_EXAMPLES:-$root/docs/sweeps}"
limit="${QUENDREL_SLURM_SECONDS:-300}"  # for each wait

# --- Slurm and munge ------------------------------------------------------------------
have_slurm() {
    command -v slurmctld && command -v slurmd && command -v sbatch && command -v munged &&
        command -v mungekey
} >/dev/null 2>&1
if ! have_slurm && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y slurmctld slurmd slurm-client munge \
        >/dev/null 2>&1 || true
fi
if ! have_slurm; then
    echo "slurm: SKIP: slurmctld, slurmd, slurm-client and munge are not installed" >&2
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "slurm: SKIP: the daemons of the test cluster run as root" >&2
    exit 77
fi

work="$(mktemp -d)"
chmod 755 "$work"
pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_all EXIT

failures=0
fail() { echo "slurm: $*" >&2; failures=$((failures + 1)); }
die() {
    echo "slurm: $1" >&2
    [ $# -lt 2 ] || { echo "--- $2:" >&2; tail -n 40 "$2" >&2 || true; }
    exit 1
}

# Waits until the command succeeds, for at most limit seconds.
wait_for() {
    local what="$1" log="$2"
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || die "$what within $limit s" "$log"
        sleep 0.5
    done
}

# A free TCP port on this machine.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

mkdir -p "$work/munge" "$work/spool" "$work/state" "$work/log"
chmod 700 "$work/munge"
mungekey --create --keyfile="$work/munge/munge.key" >/dev/null 2>&1 ||
    dd if=/dev/urandom of="$work/munge/munge.key" bs=1024 count=1 status=none
chmod 600 "$work/munge/munge.key"
munge_socket="$work/munge/munge.socket"
munged --foreground --force --socket="$munge_socket" --key-file="$work/munge/munge.key" \
    --pid-file="$work/munge/munged.pid" --log-file="$work/log/munged.log" \
    --seed-file="$work/munge/munged.seed" >>"$work/log/munged.log" 2>&1 &
pids+=($!)
wait_for "munged did not start" "$work/log/munged.log" \
    bash -c "munge --socket='$munge_socket' -n </dev/null | unmunge --socket='$munge_socket'"

host="$(hostname -s)"
cores="$(nproc)"
cat >"$work/slurm.conf" <<EOF
ClusterName=quendreltest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$munge_socket
CredType=cred/munge
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
ReturnToService=2
SlurmctldTimeout=30
SlurmdTimeout=30
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cores State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF="$work/slurm.conf"

slurmctld -D -i -f "$SLURM_CONF" >>"$work/log/slurmctld.log" 2>&1 &
pids+=($!)
wait_for "slurmctld did not start" "$work/log/slurmctld.log" scontrol ping
slurmd -D -f "$SLURM_CONF" -N "$host" >>"$work/log/slurmd.log" 2>&1 &
pids+=($!)
node_idle() { [ "$(sinfo -h -n "$host" -o %t)" = idle ]; }
wait_for "slurmd did not make the node idle" "$work/log/slurmd.log" node_idle

# --- The sweep ------------------------------------------------------------------------
# Submitted from a folder of its own, with model paths relative to it: two
# models named m.var in two folders, a model with a law parameter that is not
# a number (status 3, result written) and a missing model (status 1).
submit="$work/submit"
mkdir -p "$submit/a" "$submit/b"
cp "$root/models/lattice60.var" "$submit/a/m.var"
"$run" "$submit/a/m.var" --steps 30 --out "$submit/b/m.var" >/dev/null
python3 - "$submit/a/m.var" "$submit/nan.var" <<'EOF'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
# A3 at byte 76 (after dt, its padding and the six unused parameters): a quiet NaN.
data[76:86] = bytes([0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F])
open(sys.argv[2], "wb").write(data)
EOF
(cd "$submit" && "$examples/make-jobs.sh" dt=0.001,0.002 -- a/m.var b/m.var nan.var missing.var \
    >jobs.tsv)
tasks=$(($(wc -l <"$submit/jobs.tsv") - 1))
steps=20
# The script by a relative name too, as a user in a clone would give it.
script="$(python3 -c 'import os, sys; print(os.path.relpath(sys.argv[1], sys.argv[2]))' \
    "$examples/sweep-slurm.sh" "$submit")"
job_id="$(cd "$submit" && sbatch --parsable --array=0-$((tasks - 1)) \
    --export=ALL,QUENDREL_RUN="$run" --output="$work/log/task-%a.out" \
    "$script" jobs.tsv out "$steps")" ||
    die "sbatch refused the array" "$work/log/slurmctld.log"
job_id="${job_id%%;*}"
array_done() { [ -z "$(squeue -h -j "$job_id" 2>/dev/null)" ]; }
wait_for "the array did not end" "$work/log/slurmctld.log" array_done

status=0
(cd "$submit" && "$examples/collect-rows.sh" jobs.tsv out) 2>"$work/collect.err" || status=$?
[ "$status" -eq 0 ] ||
    fail "collect-rows.sh failed: $(cat "$work/collect.err") $(cat "$work"/log/task-*.out | head -20)"
csv="$submit/out/results.csv"
[ "$(head -n 1 "$csv")" = "model,dt,steps,exit_status,output" ] || fail "the CSV header is wrong"
[ "$(($(wc -l <"$csv") - 1))" -eq "$tasks" ] || fail "the CSV does not have $tasks rows"
outputs=()
while IFS=, read -r model dt rowsteps exit_status output; do
    expected=0
    case "$model" in
        nan.var) expected=3 ;;
        missing.var) expected=1 ;;
    esac
    [ "$exit_status" = "$expected" ] || fail "row of $model dt=$dt: exit status $exit_status"
    [ "$rowsteps" = "$steps" ] || fail "row of $model dt=$dt: steps $rowsteps"
    if [ "$expected" = 1 ]; then
        [ -z "$output" ] || fail "the missing model's row names $output"
        continue
    fi
    [ -s "$submit/$output" ] || { fail "row of $model dt=$dt: no result $output"; continue; }
    outputs+=("$output")
    [ "$expected" = 3 ] && continue
    # The result is that of the same run without Slurm.
    "$run" "$submit/$model" --set "dt=$dt" --steps "$steps" --out "$work/check.var" >/dev/null
    cmp -s "$submit/$output" "$work/check.var" || fail "$output is not the run of $model dt=$dt"
done < <(tail -n +2 "$csv")
[ "$(printf '%s\n' "${outputs[@]}" | sort -u | wc -l)" -eq 6 ] ||
    fail "the six results do not have six files: ${outputs[*]}"

# --- The landscape search of docs/landscape.md ----------------------------------------
# Two walkers as two array tasks, each into its own database, merged: the
# structures one search of both walkers finds on this machine.
landscape_examples="${QUENDREL_LANDSCAPE_EXAMPLES:-$root/docs/landscape}"
cp "$root/models/square.var" "$submit/square.var"
script="$(python3 -c 'import os, sys; print(os.path.relpath(sys.argv[1], sys.argv[2]))' \
    "$landscape_examples/search-slurm.sh" "$submit")"
job_id="$(cd "$submit" && sbatch --parsable --array=0-1 \
    --export=ALL,QUENDREL_RUN="$run" --output="$work/log/walker-%a.out" \
    "$script" square.var walkers 6)" ||
    die "sbatch refused the landscape array" "$work/log/slurmctld.log"
job_id="${job_id%%;*}"
wait_for "the landscape array did not end" "$work/log/slurmctld.log" array_done
"$run" --merge "$submit/walkers/landscape.db" "$submit"/walkers/walker-*.db >/dev/null 2>&1 ||
    fail "the landscape tasks' databases did not merge: $(cat "$work"/log/walker-*.out | tail -5)"
"$run" "$submit/square.var" --search "$work/whole.db" --hops 12 --walkers 2 >/dev/null 2>&1 ||
    fail "the landscape search of both walkers failed"
census() { "$run" "$1" --list | awk '!/^#/ && $1 ~ /^[0-9]+$/ {printf "%.12g %s\n", $2, $6}' | sort; }
[ -n "$(census "$work/whole.db")" ] && [ "$(census "$submit/walkers/landscape.db")" = "$(census "$work/whole.db")" ] ||
    fail "the landscape array's merge differs from one search of its walkers"

if [ "$failures" -gt 0 ]; then
    echo "slurm: FAILED ($failures)" >&2
    exit 1
fi
echo "slurm: $tasks array tasks under slurmctld and slurmd, every row collected; the landscape array merged"
