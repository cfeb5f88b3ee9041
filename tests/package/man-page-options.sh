#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program's manual page and its --help name the same options and the same
# exit statuses, so that neither can fall behind the other:
#   - every "--option" of --help is a tagged option of the page's OPTIONS
#     section, and every option tagged there is in --help;
#   - every exit status --help names (in its paragraph that begins with
#     "Exit status:") is a tagged status of the page's EXIT STATUS section,
#     and the other way round.
#
#   tests/package/man-page-options.sh PROGRAM PAGE.1
set -euo pipefail
program="${1:?usage: man-page-options.sh PROGRAM PAGE.1}"
page="${2:?usage: man-page-options.sh PROGRAM PAGE.1}"
name="$(basename "$page" .1)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

help="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help)"

# The lines of one section of the page's source, without its heading.
section() { awk -v title="$1" '/^\.SH /{inside = ($0 == ".SH " title); next} inside' "$page"; }
# The tag lines of a section: the line after each .TP.
tags() { section "$1" | awk 'tagged {print; tagged = 0} /^\.TP/{tagged = 1}'; }
# Long options in roff source (\-\-name) or plain text (--name).
options() { sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }

# Options: --help's own lines that begin with an option (the option column),
# against the page's tags.
grep -E '^ +--[a-z]' <<<"$help" | sed -E 's/^ +(--[a-z][a-z0-9-]*).*/\1/' | sort -u >"$scratch/help"
tags OPTIONS | options >"$scratch/page"
if ! diff -u --label "$name --help" --label "$name(1) OPTIONS" "$scratch/help" "$scratch/page" \
    >"$scratch/diff"; then
    echo "$name: the options of --help and of the manual page differ:" >&2
    cat "$scratch/diff" >&2
    failures=$((failures + 1))
fi
[ -s "$scratch/help" ] || { echo "$name: --help names no option" >&2; failures=$((failures + 1)); }

# Exit statuses: the numbers of --help's "Exit status:" paragraph, against the
# page's tags (".B 0", ".BR 130 \", \" 143").
statuses="$(awk '/^Exit status:/{inside = 1} inside && (/^$/ || /^See /){inside = 0} inside' <<<"$help")"
if [ -z "$statuses" ]; then
    echo "$name: --help names no exit status" >&2
    failures=$((failures + 1))
else
    grep -oE '\b[0-9]{1,3}\b' <<<"$statuses" | sort -un >"$scratch/help-status"
    tags "EXIT STATUS" | grep -oE '\b[0-9]{1,3}\b' | sort -un >"$scratch/page-status"
    if ! diff -u --label "$name --help" --label "$name(1) EXIT STATUS" "$scratch/help-status" \
        "$scratch/page-status" >"$scratch/diff"; then
        echo "$name: the exit statuses of --help and of the manual page differ:" >&2
        cat "$scratch/diff" >&2
        failures=$((failures + 1))
    fi
fi

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "$name: --help and $name(1) name the same $(wc -l <"$scratch/help") options" \
    "and the same $(wc -l <"$scratch/help-status") exit statuses"
