#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install without a package: into a prefix (no DESTDIR) it registers
# the model files' type and the menu entry there at once (the MIME cache and
# the desktop database name them); staged under DESTDIR it registers nothing,
# leaving that to whoever installs the staged files.
#
#   tests/package/install-prefix.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "${1:?usage: install-prefix.sh BUILD_FOLDER}" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "install: $*" >&2; failures=$((failures + 1)); }
app=org.quendrel.Quendrel

for tool in update-mime-database update-desktop-database; do
    command -v "$tool" >/dev/null || { echo "install: $tool is missing (scripts/deps.sh)" >&2; exit 1; }
done

prefix="$scratch/prefix"
env -u DESTDIR cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "cmake --install into a prefix failed"; }
share="$prefix/share"
[ -x "$prefix/bin/quendrel" ] || fail "no program in $prefix/bin"
[ -f "$share/quendrel/models/lattice60.var" ] || fail "no example models in share/quendrel/models"
grep -q "application/x-quendrel-model:\*\.var" "$share/mime/globs2" 2>/dev/null ||
    fail "the MIME database of the prefix does not map *.var to the model type"
[ -f "$share/mime/mime.cache" ] || fail "the MIME cache of the prefix was not made"
grep -q "^application/x-quendrel-model=.*$app.desktop" "$share/applications/mimeinfo.cache" \
    2>/dev/null || fail "the desktop database of the prefix does not name the menu entry"

staged="$scratch/stage"
DESTDIR="$staged" cmake --install "$build" --prefix /usr/local >"$scratch/staged.log" 2>&1 ||
    { cat "$scratch/staged.log" >&2; fail "cmake --install under DESTDIR failed"; }
[ -f "$staged/usr/local/share/applications/$app.desktop" ] || fail "nothing was staged"
[ ! -e "$staged/usr/local/share/mime/mime.cache" ] || fail "a staged install made a MIME cache"
[ ! -e "$staged/usr/local/share/applications/mimeinfo.cache" ] ||
    fail "a staged install made a desktop database"

# The Python module goes where the prefix's Python looks for modules: Python's
# own sysconfig paths of the prefix (Debian's dist-packages for /usr).
if [ -d "$build/python/quendrel" ]; then
    python=/usr/bin/python3
    modules="$("$python" -c 'import sys, sysconfig
print(sysconfig.get_path("platlib", "posix_prefix", vars={"base": sys.argv[1], "platbase": sys.argv[1]}))' \
        "$prefix")"
    [ -f "$modules/quendrel/__init__.py" ] || fail "the Python module is not in $modules"
    ls "$modules"/quendrel/_engine*.so >/dev/null 2>&1 || fail "the compiled module is not in $modules"
    (cd "$scratch" && PYTHONPATH="$modules" "$python" -c 'import importlib.metadata, sys, quendrel
assert quendrel.__file__.startswith(sys.argv[1]), quendrel.__file__
assert importlib.metadata.version("quendrel") == quendrel.__version__' "$modules") ||
        fail "the module installed into the prefix does not import with its metadata"
    DESTDIR="$scratch/usr-stage" cmake --install "$build" --prefix /usr --component python \
        >"$scratch/usr.log" 2>&1 || { cat "$scratch/usr.log" >&2; fail "cmake --install to /usr failed"; }
    if "$python" -c 'import sys, sysconfig; sys.exit("deb_system" not in sysconfig.get_scheme_names())'; then
        [ -f "$scratch/usr-stage/usr/lib/python3/dist-packages/quendrel/__init__.py" ] ||
            fail "the module for /usr is not in Debian's lib/python3/dist-packages"
    fi
    [ -n "$(find "$scratch/usr-stage" -name METADATA -path '*/quendrel-*.dist-info/*')" ] ||
        fail "the module for /usr has no .dist-info"
fi

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "install: a prefix install registers the type and the entry; a staged one leaves them"
