#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A landscape search on every core of this machine with GNU parallel: one job
# per walker, each into its own database, then the databases merged.
#
#   search-parallel.sh MODEL.var OUTDIR WALKERS HOPS [quendrel-run options...]
#
# runs walkers 0 .. WALKERS-1 (HOPS hops each) into OUTDIR/walker-K.db and
# merges them into OUTDIR/landscape.db. Run again, each walker continues where
# it stopped. Uses quendrel-run from the PATH, or the program QUENDREL_RUN names.
set -euo pipefail

[ $# -ge 4 ] || { echo "usage: search-parallel.sh MODEL.var OUTDIR WALKERS HOPS [OPTION]..." >&2; exit 2; }
model="$1"; outdir="$2"; walkers="$3"; hops="$4"
shift 4
run="${QUENDREL_RUN:-quendrel-run}"
mkdir -p "$outdir"

# One job per walker, as many at a time as the machine has cores; each search
# is one process on one core. --halt now,fail=1 stops the others when one fails.
seq 0 $((walkers - 1)) |
    parallel --halt now,fail=1 "$run" "$model" --search "$outdir/walker-{}.db" \
        --first-walker {} --hops "$hops" "$@"
databases=()
for k in $(seq 0 $((walkers - 1))); do
    databases+=("$outdir/walker-$k.db")
done
rm -f "$outdir/landscape.db" "$outdir/landscape.db-wal" "$outdir/landscape.db-shm"
"$run" --merge "$outdir/landscape.db" "${databases[@]}"
