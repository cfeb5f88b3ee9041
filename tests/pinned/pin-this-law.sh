#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the set of pinned trajectories for this machine's kind of processor,
# to be added to pinned_trajectories.sha256 beside this script:
#
#   pin-this-law.sh QUENDREL_RUN LAW_FINGERPRINT
#
# QUENDREL_RUN is the batch runner of a build of a commit whose pins hold on
# a kind of processor already pinned, so that the program pinned is the one
# checked there; LAW_FINGERPRINT the build's tests/law_fingerprint (the
# fingerprint depends on the processor and the C library, not on the commit).
# Each option set is the one of PinnedTrajectoryTest.cpp of that name.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 QUENDREL_RUN LAW_FINGERPRINT" >&2; exit 2; }
run="$1"
fingerprint="$("$2")"
models="$(cd "$(dirname "$0")/../../models" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "law $fingerprint"
echo "# $(grep -m1 '^model name' /proc/cpuinfo | sed 's/.*: //')" \
    "(family $(grep -m1 '^cpu family' /proc/cpuinfo | sed 's/.*: //')," \
    "model $(grep -m1 '^model\s*:' /proc/cpuinfo | sed 's/.*: //'))," \
    "$(ldd --version | head -n 1)"
echo "# from $("$run" --version | head -n 1), pinned $(date -u +%Y-%m-%d)"
while read -r name options; do
    # shellcheck disable=SC2086 # the options are words
    "$run" "$models/lattice60.var" --steps 1000 $options --out "$work/$name.var" >/dev/null 2>&1
    echo "$(sha256sum <"$work/$name.var" | cut -d' ' -f1)  $name"
done <<'SETS'
plain
cool --cool
cool-warm-construction --cool --warm --construction
taoscope-warm --warm --taoscope
SETS
