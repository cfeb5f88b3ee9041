#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a configured and built build folder, unpacks
# it into a scratch root (dpkg -x) and checks it as a user's machine would see
# it: the files in their places, the desktop entry, the AppStream metainfo,
# the MIME type and the manual pages validated by Debian's tools, and the
# unpacked programs run: --version, the window under Xvfb with a model on the
# command line and the Help keys, quendrel-run on a model, and the sweep
# example with the installed scripts.
#
#   tests/package/check-package.sh BUILD_FOLDER
set -euo pipefail

build="$(cd "${1:?usage: check-package.sh BUILD_FOLDER}" && pwd)"
root="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "package: $*" >&2; failures=$((failures + 1)); }
stage() { echo "package: $* ($SECONDS s)"; }

stage "building the .deb"
rm -f "$build"/quendrel_*.deb
(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; exit 1; }
deb="$(ls "$build"/quendrel_*.deb)"
info="$(dpkg-deb --field "$deb" Package Version Depends Recommends)"
echo "$info" | sed 's/^/package:   /'
grep -q '^Version: 1.1$' <<<"$info" || fail "the package's version is not 1.1"
grep -q '^Depends:.*libqt6widgets6' <<<"$info" || fail "the package does not depend on Qt's widgets"
grep -q '^Depends:.*libc6' <<<"$info" || fail "the package does not depend on the C library"

stage "unpacking into a scratch root"
unpacked="$scratch/root"
dpkg -x "$deb" "$unpacked"
share="$unpacked/usr/share"
app=org.quendrel.Quendrel
for file in usr/bin/quendrel usr/bin/quendrel-run \
    usr/share/quendrel/help/HlpArtEn.html usr/share/quendrel/help/HlpArtRu.html \
    usr/share/quendrel/help/HlpArtPl.html usr/share/quendrel/help/guide-images/main-window.png \
    usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
    usr/share/mime/packages/$app.xml usr/share/icons/hicolor/scalable/apps/$app.svg \
    usr/share/icons/hicolor/16x16/apps/$app.png usr/share/icons/hicolor/48x48/apps/$app.png \
    usr/share/icons/hicolor/256x256/apps/$app.png \
    usr/share/man/man1/quendrel.1.gz usr/share/man/man1/quendrel-run.1.gz \
    usr/share/doc/quendrel/sweeps.md usr/share/doc/quendrel/examples/sweeps/sweep-slurm.sh; do
    [ -f "$unpacked/$file" ] || fail "the package lacks /$file"
done

stage "validating the desktop entry, the metainfo, the MIME type and the manual pages"
desktop-file-validate "$share/applications/$app.desktop" || fail "desktop-file-validate refused the entry"
grep -q '^Exec=quendrel %f$' "$share/applications/$app.desktop" || fail "the entry does not pass %f"
appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" >"$scratch/appstream" 2>&1 ||
    { cat "$scratch/appstream" >&2; fail "appstreamcli refused the metainfo"; }
if command -v update-mime-database >/dev/null 2>&1; then
    cp -r "$share/mime" "$scratch/mime"
    update-mime-database "$scratch/mime" >/dev/null 2>&1
    grep -q 'application/x-quendrel-model:\*\.var' "$scratch/mime/globs2" ||
        fail "the MIME database does not map *.var to application/x-quendrel-model"
else
    xmllint --noout "$share/mime/packages/$app.xml" || fail "the MIME type file is not well-formed"
fi
for page in quendrel quendrel-run; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >"$scratch/$page.txt")"
    [ -z "$warnings" ] || fail "man --warnings on $page(1): $warnings"
    grep -q "^NAME" "$scratch/$page.txt" || fail "$page(1) does not render"
done

stage "running the unpacked programs"
[ "$("$unpacked/usr/bin/quendrel" --version)" = "quendrel (Quendrel) 1.1" ] ||
    fail "the unpacked quendrel --version is wrong"
[ "$("$unpacked/usr/bin/quendrel-run" --version)" = "quendrel-run (Quendrel) 1.1" ] ||
    fail "the unpacked quendrel-run --version is wrong"
"$unpacked/usr/bin/quendrel-run" "$root/models/lattice60.var" --set A3=0.9 --steps 50 \
    --out "$scratch/run.var" >"$scratch/run.log" || fail "the unpacked quendrel-run failed"
[ "$(stat -c %s "$scratch/run.var" 2>/dev/null)" = 3784 ] || fail "quendrel-run wrote no model"

stage "the unpacked window under Xvfb with a model on the command line"
bash "$root/tests/realx/open_from_command_line.sh" "$unpacked/usr/bin/quendrel" \
    "$root/models/lattice60.var" || fail "the unpacked program did not open the model it was given"
stage "the unpacked window's Help keys find the installed guides"
bash "$root/tests/realx/help_keys.sh" "$unpacked/usr/bin/quendrel" ||
    fail "the unpacked program's Help keys failed"

stage "the installed sweep example with the unpacked quendrel-run"
QUENDREL_SWEEP_EXAMPLES="$share/doc/quendrel/examples/sweeps" \
    bash "$root/tests/sweeps/sweep.sh" "$unpacked/usr/bin/quendrel-run" || fail "the sweep example failed"

if [ -d "$build/python/quendrel" ]; then
    stage "the unpacked Python module"
    modules="$unpacked/usr/lib/python3/dist-packages"
    [ -f "$modules/quendrel/__init__.py" ] || fail "the package lacks the Python module quendrel"
    PYTHONPATH="$modules" /usr/bin/python3 - "$modules" "$root/models/lattice60.var" "$scratch/py.var" <<'PYTHON' ||
import sys, quendrel
assert quendrel.__file__.startswith(sys.argv[1]), quendrel.__file__
model = quendrel.Model.read(sys.argv[2])
model.run(5)
model.write(sys.argv[3])
PYTHON
        fail "the unpacked Python module does not import or run"
    [ "$(stat -c %s "$scratch/py.var" 2>/dev/null)" = 3784 ] || fail "the Python module wrote no model"
fi

stage "done"
if [ "$failures" -gt 0 ]; then
    echo "package: FAILED ($failures)" >&2
    exit 1
fi
echo "package: $(basename "$deb") builds, unpacks, validates and runs"
