#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The examples of docs/landscape.md as written, on the shipped square: a
# search, its listing, export and opening; two walkers into one database; the
# GNU parallel script, whose merged database must hold what one search of the
# same walkers finds; and the Slurm script's task started by hand.
#
#   tests/landscape/examples.sh path/to/quendrel-run
set -euo pipefail

run="$(cd "$(dirname "${1:?usage: examples.sh path/to/quendrel-run}")" && pwd)/$(basename "$1")"
command -v parallel >/dev/null 2>&1 || { echo "landscape: GNU parallel is missing (scripts/deps.sh installs it)" >&2; exit 1; }
root="$(cd "$(dirname "$0")/../.." && pwd)"
examples="${QUENDREL_LANDSCAPE_EXAMPLES:-$root/docs/landscape}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QUENDREL_RUN="$run"
failures=0
fail() { echo "landscape: $*" >&2; failures=$((failures + 1)); }
# The structures of a database as V (to 12 digits: which walker's relaxation
# stored a structure first depends on the processes' timing) and times found.
census() { "$run" "$1" --list | awk '!/^#/ && $1 ~ /^[0-9]+$/ {printf "%.12g %s\n", $2, $6}' | sort; }

cd "$work"
ln -s "$root/models" models
mkdir -p docs
ln -s "$examples" docs/landscape

"$run" models/square.var --search square.db --hops 20 --seed 3 >search.out 2>search.err ||
    fail "the search failed: $(cat search.err)"
grep -q "20 of 20 hops" search.err || fail "the search showed no progress: $(cat search.err)"
structures="$(census square.db | wc -l)"
[ "$structures" -ge 2 ] || fail "the search found $structures structures"
"$run" square.db --export-xyz square.xyz >/dev/null || fail "--export-xyz failed"
frames="$(grep -c 'structure=' square.xyz || true)"
[ "$frames" -eq "$structures" ] || fail "square.xyz has $frames frames for $structures structures"
"$run" square.db --open 1 --out lowest.var >/dev/null || fail "--open failed"
[ "$(stat -c %s lowest.var)" -eq 3784 ] || fail "lowest.var is not a model file"

"$run" models/square.var --search two.db --hops 40 --walkers 2 >/dev/null 2>two.err ||
    fail "two walkers failed: $(cat two.err)"
grep -q "40 of 40 hops" two.err || fail "two walkers did not do 40 hops: $(tail -n 2 two.err)"

bash -n "$examples/search-slurm.sh" || fail "search-slurm.sh is not valid bash"
grep -q '^#SBATCH --job-name=' "$examples/search-slurm.sh" || fail "search-slurm.sh has no #SBATCH lines"
docs/landscape/search-parallel.sh models/square.var walkers 2 10 >/dev/null 2>parallel.err ||
    fail "search-parallel.sh failed: $(cat parallel.err)"
"$run" models/square.var --search whole.db --hops 20 --walkers 2 >/dev/null 2>&1 ||
    fail "the search of both walkers failed"
[ "$(census walkers/landscape.db)" = "$(census whole.db)" ] ||
    fail "the merged databases differ from one search of their walkers"
for task in 0 1; do
    SLURM_ARRAY_TASK_ID=$task docs/landscape/search-slurm.sh models/square.var slurm 10 \
        >/dev/null 2>&1 || fail "Slurm task $task failed"
done
"$run" --merge slurm/landscape.db slurm/walker-*.db >/dev/null || fail "merging the tasks failed"
[ "$(census slurm/landscape.db)" = "$(census whole.db)" ] ||
    fail "the Slurm tasks' merge differs from one search of their walkers"

[ "$failures" -eq 0 ] || exit 1
echo "landscape: the examples of docs/landscape.md hold ($structures structures of the square)"
