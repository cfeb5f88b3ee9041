#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the source package's autopkgtest suites (debian/tests) against the
# packages a dpkg-buildpackage run made, in a throw-away Debian 12 root as
# Debian's CI does; nothing is installed into this machine.
#
# The root is a minimal bookworm tarball made by mmdebstrap from this
# machine's Debian mirror, already holding what the packages and their tests
# depend on (so that a run installs only the built packages). It is kept in
# ${XDG_CACHE_HOME:-~/.cache}/quendrel/ and made again when it is older than
# a week or when that list of packages changes.
#
# Where user namespaces with subordinate ids are there (unshare --map-auto),
# autopkgtest enters it with its unshare runner; as root without them, the
# tarball is unpacked into a scratch folder and autopkgtest's chroot runner
# works in it inside a private mount and process namespace. Where neither
# can be made, the run fails and says why.
#
#   tests/package/autopkgtest-root.sh CHANGES_FILE OUTPUT_FOLDER
set -euo pipefail

changes="$(realpath "${1:?usage: autopkgtest-root.sh CHANGES_FILE OUTPUT_FOLDER}")"
output="${2:?usage: autopkgtest-root.sh CHANGES_FILE OUTPUT_FOLDER}"
packages_dir="$(dirname "$changes")"
say() { echo "autopkgtest-root: $*"; }
die() { echo "autopkgtest-root: $*" >&2; exit 1; }

for tool in mmdebstrap autopkgtest unshare dpkg-deb; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/deps.sh names its package)"
done

# ------------------------------------------------------------- the root ----
# What the root holds beside a minimal system: the first choice of each
# dependency of the built packages (their own packages left out, the test
# command installs those), what the tests of debian/tests/control depend on,
# dpkg-dev, with which autopkgtest unpacks the source package in it, and
# apt-utils, whose apt-ftparchive makes the built packages an apt source.
own=()
while IFS= read -r deb; do
    own+=("$(dpkg-deb --field "$deb" Package)")
done < <(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files && $5 ~ /\.deb$/ { print $5 }' \
    "$changes" | sed "s|^|$packages_dir/|")
[ ${#own[@]} -gt 0 ] || die "$changes names no binary packages"
source_dir="$(mktemp -d)"
trap 'rm -rf "$source_dir"' EXIT
dsc="$(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files && $5 ~ /\.dsc$/ { print $5 }' \
    "$changes")"
[ -n "$dsc" ] || die "$changes holds no source package (build it with dpkg-buildpackage -us -uc)"
dpkg-source --no-check -x "$packages_dir/$dsc" "$source_dir/src" >/dev/null
tests_control="$source_dir/src/debian/tests/control"
[ -f "$tests_control" ] || die "the source package has no debian/tests/control"

depends_of() {
    # Package names of a comma-separated dependency field, first alternative,
    # without versions, architectures or substitutions.
    tr ',' '\n' | sed 's/|.*//; s/([^)]*)//g; s/\[[^]]*\]//g; s/<[^>]*>//g; s/:any//; s/^ *//; s/ *$//' |
        grep -Ev '^$|^\$|^@'
}
includes="$(
    {
        while IFS= read -r deb; do
            dpkg-deb --field "$deb" Depends | depends_of
        done < <(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 }
                      files && $5 ~ /\.deb$/ && $5 !~ /-dbgsym_/ { print $5 }' "$changes" |
            sed "s|^|$packages_dir/|")
        sed -n 's/^Depends: *//p' "$tests_control" | depends_of
        echo dpkg-dev
        echo apt-utils
    } | sort -u | grep -vxF -f <(printf '%s\n' "${own[@]}")
)"

# The Debian mirror and suites this machine's apt uses (bookworm and its
# updates and security suites), else Debian's own.
mirrors="$(/usr/bin/python3 - <<'PYTHON'
import glob, re
lines = []
def keep(uri, suite, components):
    if suite.split("-")[0] == "bookworm" and "main" in components:
        lines.append(f"deb {uri} {suite} main")
for name in glob.glob("/etc/apt/sources.list.d/*.sources"):
    for stanza in re.split(r"\n\s*\n", open(name, encoding="utf-8").read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.split()
        if "deb" not in fields.get("types", []) or fields.get("enabled", ["yes"]) == ["no"]:
            continue
        for uri in fields.get("uris", []):
            for suite in fields.get("suites", []):
                keep(uri, suite, fields.get("components", []))
for name in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
    try:
        text = open(name, encoding="utf-8").read()
    except OSError:
        continue
    for line in text.splitlines():
        words = re.sub(r"\[[^]]*\]", "", line.split("#")[0]).split()
        if len(words) >= 4 and words[0] == "deb":
            keep(words[1], words[2], words[3:])
print("\n".join(dict.fromkeys(lines)) or "deb http://deb.debian.org/debian bookworm main")
PYTHON
)"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/quendrel"
mkdir -p "$cache"
key="$(printf '%s\n' "$includes" "$mirrors" | sha256sum | cut -c1-16)"
tarball="$cache/bookworm-$key.tar.zst"
if [ -f "$tarball" ] && [ -n "$(find "$tarball" -mtime -7)" ]; then
    say "the root from the cache: $tarball (made $(date -ur "$tarball" '+%F %R UTC'))"
else
    say "making the root $tarball with: $(tr '\n' ' ' <<<"$includes")"
    mapfile -t mirror_lines <<<"$mirrors"
    partial="$cache/bookworm-$key.part.tar.zst"
    rm -f "$cache"/bookworm-*.tar.zst
    mmdebstrap --variant=apt --format=tar --include="$(paste -sd, <<<"$includes")" \
        bookworm "$partial" "${mirror_lines[@]}" >"$cache/mmdebstrap.log" 2>&1 || {
        tail -n 30 "$cache/mmdebstrap.log" >&2
        rm -f "$partial"
        die "mmdebstrap could not make the root (its log: $cache/mmdebstrap.log)"
    }
    mv "$partial" "$tarball"
fi

# ------------------------------------------------------------ the tests ----
# autopkgtest's own log is OUTPUT_FOLDER/log; what it prints goes beside it.
rm -rf "$output"
console="$output.console"
status=0
if unshare --map-auto --map-root-user true 2>/dev/null; then
    say "running the tests with autopkgtest's unshare runner"
    autopkgtest --output-dir "$output" "$changes" -- unshare --tarball "$tarball" \
        >"$console" 2>&1 || status=$?
elif [ "$(id -u)" -eq 0 ] && unshare --mount --pid --fork true 2>/dev/null; then
    say "no subordinate ids for $(id -un) (/etc/subuid, /etc/subgid): autopkgtest's chroot" \
        "runner in the unpacked root, in a private mount and process namespace"
    unpacked="$(mktemp -d "${TMPDIR:-/tmp}/quendrel-root.XXXXXX")"
    trap 'rm -rf "$source_dir"; rm -rf --one-file-system "$unpacked"' EXIT
    tar --exclude=./dev --directory "$unpacked" --extract --file "$tarball"
    cp /etc/resolv.conf "$unpacked/etc/resolv.conf" 2>/dev/null || true
    unshare --mount --pid --fork --mount-proc="$unpacked/proc" bash -euc '
        root="$1"; shift
        mount --make-rprivate /
        mkdir -p "$root/dev" "$root/sys"
        mount --rbind /dev "$root/dev"
        mount --rbind /sys "$root/sys"
        exec autopkgtest "$@" -- chroot "$root"' bash "$unpacked" \
        --output-dir "$output" "$changes" >"$console" 2>&1 || status=$?
else
    die "cannot make or enter a throw-away root here: user namespaces with subordinate ids" \
        "for $(id -un) (unshare --map-auto) are not available, and without root there is no" \
        "chroot; give $(id -un) ranges in /etc/subuid and /etc/subgid"
fi
[ -f "$output/summary" ] && sed 's/^/autopkgtest-root:   /' "$output/summary"
case "$status" in
    0) say "every test passed" ;;
    2) die "a test was skipped (exit status 2); see $output" ;;
    *)
        tail -n 40 "$console" >&2
        die "autopkgtest failed with exit status $status; see $output/log" ;;
esac
