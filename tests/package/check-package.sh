#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a configured and built build folder, unpacks
# it into a scratch root (dpkg -x) and checks it as a user's machine would see
# it: lintian from Debian with no error and no warning, the hardening of the
# programs (readelf), the files in their places, the desktop entry, the
# AppStream metainfo, the MIME type and the manual pages validated by Debian's
# tools, and the unpacked programs run: --version, the window under Xvfb with a
# model on the command line and the Help keys, quendrel-run on a model, and the
# sweep example with the installed scripts.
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
info="$(dpkg-deb --field "$deb" Package Version Depends Recommends Suggests)"
echo "$info" | sed 's/^/package:   /'
grep -q '^Version: 1.2$' <<<"$info" || fail "the package's version is not 1.2"
suggests="$(grep '^Suggests: ' <<<"$info" | sed 's/^Suggests: //; s/, */\n/g')"
for wanted in ffmpeg parallel slurm-client python3-ase; do
    grep -qx "$wanted" <<<"$suggests" || fail "the package does not suggest $wanted"
done
grep -q '^Depends:.*libqt6widgets6' <<<"$info" || fail "the package does not depend on Qt's widgets"
grep -q '^Depends:.*libc6' <<<"$info" || fail "the package does not depend on the C library"

stage "lintian"
# Errors and warnings fail; informational tags are listed (their meaning is
# judged in the project's notes).
lintian --tag-display-limit 0 --display-info --fail-on error,warning \
    "$deb" >"$scratch/lintian" 2>&1 || {
    cat "$scratch/lintian" >&2
    fail "lintian reports errors or warnings"
}
sed 's/^/package:   /' "$scratch/lintian"
grep -Eq '^(E|W): ' "$scratch/lintian" && fail "lintian reports errors or warnings"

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
    usr/share/doc/quendrel/copyright usr/share/doc/quendrel/changelog.gz \
    usr/share/doc/quendrel/README.md.gz usr/share/doc/quendrel/sweeps.md.gz \
    usr/share/doc/quendrel/examples/sweeps/sweep-slurm.sh \
    usr/share/quendrel/models/lattice60.var usr/share/quendrel/models/lattice60.txt \
    usr/share/quendrel/models/square.var usr/share/quendrel/models/spiral.var \
    usr/share/quendrel/models/two-points.var usr/share/quendrel/models/three-points.var; do
    [ -f "$unpacked/$file" ] || fail "the package lacks /$file"
done

# The package registers nothing itself: dpkg's triggers make the caches.
for cache in usr/share/mime/mime.cache usr/share/applications/mimeinfo.cache; do
    [ ! -e "$unpacked/$cache" ] || fail "the package holds /$cache"
done
# Every example model has its commentary.
for model in "$share"/quendrel/models/*.var; do
    [ -s "${model%.var}.txt" ] || fail "the example $(basename "$model") has no commentary"
done
# Documents over 4 KiB are compressed.
while IFS= read -r -d '' document; do
    fail "/${document#"$unpacked"/} is over 4 KiB and not compressed"
done < <(find "$share/doc" -type f ! -name '*.gz' ! -name copyright ! -path '*/examples/*' \
    -size +4k -print0)
# The changelog lists the package's version first.
[[ "$(zcat "$share/doc/quendrel/changelog.gz" | sed -n 1p)" == "quendrel (1.2) "* ]] ||
    fail "the changelog does not begin with version 1.2"

stage "hardening of the programs"
# (readelf's output is taken whole: grep -q would end the pipe early.)
for program in quendrel quendrel-run; do
    binary="$unpacked/usr/bin/$program"
    headers="$(readelf --wide --file-header --program-headers --dynamic "$binary")"
    symbols="$(readelf --wide --dyn-syms "$binary")"
    grep -q 'GNU_RELRO' <<<"$headers" || fail "$program has no RELRO segment"
    grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$headers" || fail "$program does not bind immediately (-z now)"
    grep -q 'DYN (Position-Independent Executable' <<<"$headers" ||
        fail "$program is not position-independent"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    grep -Eq '__[a-z_]+_chk@' <<<"$symbols" || fail "$program calls no fortified functions"
done

stage "validating the desktop entry, the metainfo, the MIME type and the manual pages"
desktop-file-validate "$share/applications/$app.desktop" || fail "desktop-file-validate refused the entry"
grep -q '^Exec=quendrel %f$' "$share/applications/$app.desktop" || fail "the entry does not pass %f"
for key in Name GenericName Comment; do
    for language in ru pl; do
        grep -q "^$key\[$language\]=" "$share/applications/$app.desktop" ||
            fail "the entry has no $key[$language]"
    done
done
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
for program in quendrel quendrel-run; do
    version="$("$unpacked/usr/bin/$program" --version)"
    [ "$(head -n 1 <<<"$version")" = "$program (Quendrel) 1.2" ] ||
        fail "the unpacked $program --version is wrong"
    grep -q '^License GPLv3+: GNU GPL version 3 or later' <<<"$version" ||
        fail "the unpacked $program --version names no licence"
done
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
