#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the job list of a parameter sweep to standard output: a header line
# "model<TAB>NAME..." and one line per model and combination of values.
#
#   make-jobs.sh NAME=V1,V2,... [NAME=V1,...]... -- MODEL.var...
#
# NAME is dt or one of A1, B1, A2, B2, C2, D2, A3, B3, C3, D3 (what
# quendrel-run --set takes); every combination of the listed values is run on
# every model.
set -euo pipefail

usage() {
    echo "usage: make-jobs.sh NAME=V1,V2,... [NAME=V1,...]... -- MODEL.var..." >&2
    exit 2
}

names=()
value_lists=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case "$1" in
        *=*) names+=("${1%%=*}"); value_lists+=("${1#*=}") ;;
        *) usage ;;
    esac
    shift
done
[ $# -gt 1 ] && [ ${#names[@]} -gt 0 ] || usage
shift

# Every combination of the values, one tab-separated line each.
combinations=("")
for list in "${value_lists[@]}"; do
    IFS=, read -r -a values <<<"$list"
    grown=()
    for start in "${combinations[@]}"; do
        for value in "${values[@]}"; do
            grown+=("$start"$'\t'"$value")
        done
    done
    combinations=("${grown[@]}")
done

(IFS=$'\t'; echo "model"$'\t'"${names[*]}")
for model in "$@"; do
    for combination in "${combinations[@]}"; do
        echo "$model$combination"
    done
done
