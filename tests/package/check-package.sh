#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from the source package in debian/ as Debian
# does (dpkg-buildpackage, in a clean copy of the tree: a build of its own,
# apart from the project's build folders), checks them with lintian (no error,
# no warning, source package included), unpacks them into a scratch root
# (dpkg -x) and checks them as a user's machine would see them: the hardening
# of the programs (readelf), the files in their places, the desktop entry,
# the AppStream metainfo, the MIME type and the manual pages validated by
# Debian's tools, and the unpacked programs run: --version, the window under
# Xvfb with a model on the command line and the Help keys, quendrel-run on a
# model, the sweep example with the installed scripts, and the Python module.
# Last, the packages' autopkgtest suites run in a throw-away Debian root
# (tests/package/autopkgtest-root.sh).
#
#   tests/package/check-package.sh OUTPUT_FOLDER
#
# OUTPUT_FOLDER (made afresh) receives the copy of the tree, the build's log,
# the source package, the .deb files, the .changes and autopkgtest's output.
set -euo pipefail

out="${1:?usage: check-package.sh OUTPUT_FOLDER}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/deps.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "package: $*" >&2; failures=$((failures + 1)); }
stage() { echo "package: $* ($SECONDS s)"; }

# The source package's build dependencies are the build list of
# scripts/deps.sh, without what build-essential brings (a source package
# may not name it), debhelper named by its compatibility level.
stage "Build-Depends against scripts/deps.sh"
build_depends="$(sed -n '/^Build-Depends:/,/^[^ ]/p' "$root/debian/control" | sed '$d' |
    sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/([^)]*)//; s/ //g' | grep . | sort)"
expected="$(quendrel_packages build | grep -vxF -f <(printf '%s\n' "${quendrel_build_essential[@]}") |
    sed 's/^debhelper$/debhelper-compat/' | sort)"
[ "$build_depends" = "$expected" ] ||
    fail "debian/control's Build-Depends differ from scripts/deps.sh's build list:
$(diff <(echo "$expected") <(echo "$build_depends") || true)"

stage "copying the tree without build folders"
rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
package_version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
tree="$out/quendrel-$package_version"
mkdir "$tree"
if [ -d "$root/.git" ] && command -v git >/dev/null; then
    # The files of the clone as they are now, committed or not, without what
    # .gitignore leaves out (the build folders).
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null --files-from=- --create --file=-) | tar -C "$tree" --extract --file=-
else
    tar -C "$root" --exclude='./build*' --exclude='./obj-*' --exclude=./.git --create --file=- . |
        tar -C "$tree" --extract --file=-
fi
[ -z "$(find "$tree" -maxdepth 1 -name 'build*' -print -quit)" ] || fail "the copy holds a build folder"

stage "dpkg-buildpackage -us -uc (source and binary packages)"
build_start=$SECONDS
(cd "$tree" && dpkg-buildpackage -us -uc -j"$(nproc)" >"$out/build.log" 2>&1) ||
    { tail -n 60 "$out/build.log" >&2; fail "dpkg-buildpackage failed (log: $out/build.log)"; exit 1; }
echo "package: the package build took $((SECONDS - build_start)) s"
changes="$out/quendrel_${package_version}_$(dpkg --print-architecture).changes"
[ -f "$changes" ] || { fail "no $changes"; exit 1; }
arch="$(dpkg --print-architecture)"
built="$(cd "$out" && ls ./*.deb ./*.dsc ./*.tar.* 2>/dev/null | sed 's|^\./||' | sort)"
echo "$built" | sed 's/^/package:   built /'
for file in "quendrel_${package_version}_$arch.deb" "python3-quendrel_${package_version}_$arch.deb" \
    "quendrel-dbgsym_${package_version}_$arch.deb" "python3-quendrel-dbgsym_${package_version}_$arch.deb" \
    "quendrel_$package_version.dsc"; do
    grep -qxF "$file" <<<"$built" || fail "the build made no $file"
done
deb="$out/quendrel_${package_version}_$arch.deb"
pydeb="$out/python3-quendrel_${package_version}_$arch.deb"
[ -f "$deb" ] && [ -f "$pydeb" ] || exit 1
# The package's own checks at build time ran (and DEB_BUILD_OPTIONS=nocheck
# would leave them out).
grep -q 'quendrel-run (Quendrel)' "$out/build.log" || fail "the build did not run its quendrel-run check"
# A source package from a clean tree: no build folder in it.
leaked="$(tar -tf "$out/quendrel_$package_version.tar."* | grep -E '^[^/]+/(build[^/]*|obj-[^/]*)/' || true)"
[ -z "$leaked" ] || fail "the source package holds build folders: $(head -n 3 <<<"$leaked")"

info="$(dpkg-deb --field "$deb" Package Version Depends Recommends Suggests)"
echo "$info" | sed 's/^/package:   /'
grep -q "^Version: 1.2$" <<<"$info" || fail "the package's version is not 1.2"
suggests="$(grep '^Suggests: ' <<<"$info" | sed 's/^Suggests: //; s/, */\n/g')"
for wanted in ffmpeg parallel slurm-client python3-quendrel; do
    grep -qx "$wanted" <<<"$suggests" || fail "the package does not suggest $wanted"
done
grep -q '^Depends:.*libqt6widgets6' <<<"$info" || fail "the package does not depend on Qt's widgets"
grep -q '^Depends:.*libc6' <<<"$info" || fail "the package does not depend on the C library"
pyinfo="$(dpkg-deb --field "$pydeb" Package Version Depends Suggests)"
echo "$pyinfo" | sed 's/^/package:   /'
grep -q "^Version: 1.2$" <<<"$pyinfo" || fail "python3-quendrel's version is not 1.2"
python_version="$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
pydepends="$(grep '^Depends: ' <<<"$pyinfo" | sed 's/^Depends: //; s/, */\n/g')"
grep -qx "python3 (>= $python_version~)" <<<"$pydepends" ||
    fail "python3-quendrel is not tied to Python $python_version and later"
grep -qE "^python3 \(<< " <<<"$pydepends" || fail "python3-quendrel is not tied to Python's version"
grep -qx python3-numpy <<<"$pydepends" || fail "python3-quendrel does not depend on numpy"
grep -q '^libc6' <<<"$pydepends" || fail "python3-quendrel does not depend on the C library"
grep -q '^Suggests: .*python3-ase' <<<"$pyinfo" || fail "python3-quendrel does not suggest python3-ase"
# dh_python3 compiles the module at installation and removes it with the package.
pycontrol="$scratch/python-control"
dpkg-deb --control "$pydeb" "$pycontrol"
grep -q py3compile "$pycontrol/postinst" 2>/dev/null || fail "python3-quendrel's postinst does not call py3compile"
grep -q py3clean "$pycontrol/prerm" 2>/dev/null || fail "python3-quendrel's prerm does not call py3clean"

stage "lintian on the .changes (source and binary packages)"
# Errors and warnings fail; informational tags are listed (their meaning is
# judged in the project's notes).
lintian --tag-display-limit 0 --display-info --fail-on error,warning \
    "$changes" >"$scratch/lintian" 2>&1 || {
    cat "$scratch/lintian" >&2
    fail "lintian reports errors or warnings"
}
sed 's/^/package:   /' "$scratch/lintian"
grep -Eq '^(E|W): ' "$scratch/lintian" && fail "lintian reports errors or warnings"

stage "unpacking into a scratch root"
unpacked="$scratch/root"
dpkg -x "$deb" "$unpacked"
dpkg -x "$pydeb" "$unpacked"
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
    usr/share/doc/quendrel/python.md.gz usr/share/doc/quendrel/structures.md.gz \
    usr/share/doc/python3-quendrel/copyright usr/share/doc/python3-quendrel/changelog.gz \
    usr/share/doc/quendrel/examples/sweeps/sweep-slurm.sh \
    usr/share/doc/quendrel/landscape.md.gz \
    usr/share/doc/quendrel/examples/landscape/search-slurm.sh \
    usr/share/quendrel/models/lattice60.var usr/share/quendrel/models/lattice60.txt \
    usr/share/quendrel/models/square.var usr/share/quendrel/models/spiral.var \
    usr/share/quendrel/models/two-points.var usr/share/quendrel/models/three-points.var; do
    [ -f "$unpacked/$file" ] || fail "the package lacks /$file"
done

# Python's byte code is made at installation (py3compile), not shipped.
[ -z "$(find "$unpacked" -name __pycache__ -o -name '*.pyc' | head -n 1)" ] ||
    fail "the packages hold compiled Python files"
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
# dh_strip leaves no compiler's .comment section in the binaries (the debug
# information is in the -dbgsym packages).
while IFS= read -r -d '' binary; do
    sections="$(readelf --wide --section-headers "$binary")"
    if grep -q ' \.comment ' <<<"$sections"; then
        fail "/${binary#"$unpacked"/} has a .comment section"
    fi
    if grep -q ' \.debug_info ' <<<"$sections"; then
        fail "/${binary#"$unpacked"/} is not stripped"
    fi
done < <(find "$unpacked/usr/bin" "$unpacked/usr/lib" -type f \( -perm -u+x -o -name '*.so' \) -print0)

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

stage "the unpacked Python module"
modules="$unpacked/usr/lib/python3/dist-packages"
[ -f "$modules/quendrel/__init__.py" ] || fail "the package lacks the Python module quendrel"
ls "$modules"/quendrel/_engine.cpython-*.so >/dev/null 2>&1 ||
    fail "the compiled module is not named for the Python it was built for"
[ -f "$modules/quendrel-$package_version.dist-info/METADATA" ] || fail "the package lacks quendrel-$package_version.dist-info"
PYTHONPATH="$modules" /usr/bin/python3 - "$modules" "$root/models/lattice60.var" "$scratch/py.var" \
    "$package_version" <<'PYTHON' ||
import importlib.metadata, sys, quendrel
assert quendrel.__file__.startswith(sys.argv[1]), quendrel.__file__
assert quendrel.__version__ == sys.argv[4], quendrel.__version__
assert importlib.metadata.version("quendrel") == sys.argv[4], importlib.metadata.version("quendrel")
model = quendrel.Model.read(sys.argv[2])
model.run(5)
model.write(sys.argv[3])
PYTHON
    fail "the unpacked Python module does not import or run"
[ "$(stat -c %s "$scratch/py.var" 2>/dev/null)" = 3784 ] || fail "the Python module wrote no model"

stage "autopkgtest in a throw-away Debian root"
tests_start=$SECONDS
bash "$root/tests/package/autopkgtest-root.sh" "$changes" "$out/autopkgtest" ||
    fail "the autopkgtest suites failed in the throw-away root"
echo "package: autopkgtest took $((SECONDS - tests_start)) s"

stage "done"
if [ "$failures" -gt 0 ]; then
    echo "package: FAILED ($failures)" >&2
    exit 1
fi
echo "package: $(basename "$deb") and $(basename "$pydeb") build, pass lintian, unpack, validate," \
    "run, and pass their autopkgtest suites"
