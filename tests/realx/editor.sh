#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# File > New: F2 in the main window opens the gravon editor with its caption
# and its client size of 763 x 449.
source "$(dirname "$0")/harness.sh"
realx_init "$@"
realx_open --first 1024x768
main="$REALX_MAIN"
realx_key F2
editor="$(realx_wait_window " Editing of gravon's values")"
realx_check "F2 opens the editor" -n "$editor"
if [ -n "$editor" ]; then
    read -r _ _ width height < <(realx_geometry "$editor")
    realx_check "editor client size 763x449 (is ${width}x${height})" "${width}x${height}" = 763x449
fi
realx_finish
