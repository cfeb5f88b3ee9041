# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages Quendrel needs, in named lists, and the commands its
# scripts and tests call; sourced by scripts/test and scripts/run.
#
# A new package goes into the list of what needs it: the build list is what a
# source package's Build-Depends names; the tests list what the test suites
# (window tests in a real X server, the sanitizer and fuzz builds, the Python
# module's tests, the sweep and Slurm examples) call; the package check list
# what building and checking the Debian package calls; the program list what
# the installed programs call at run time.

# Compiling and linking the programs, the engine library and the Python module,
# and building the Debian packages from the source package in debian/
# (debhelper, dh-python).
quendrel_build_packages=(g++ cmake make dpkg-dev qt6-base-dev qt6-charts-dev libgl-dev
                         libgsl-dev libeigen3-dev libsqlite3-dev pybind11-dev python3-dev debhelper
                         dh-python)
# Those of the build list that build-essential brings, which a source
# package's Build-Depends leave out (debian/control names the others).
quendrel_build_essential=(g++ make dpkg-dev)
# The test suites (qt6ct: the dark desktop theme of a real-X scenario).
quendrel_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
                        xvfb xauth x11-apps x11-utils imagemagick xdotool openbox
                        qt6-gtk-platformtheme
                        clang-14 libclang-rt-14-dev
                        python3-numpy python3-pytest python3-ase python3-matplotlib python3-mypy
                        parallel slurmctld slurmd slurm-client munge
                        qt6ct)
# Checking the Debian packages unpacked, and running their autopkgtest suites
# in a throw-away Debian root made by mmdebstrap (a zstd-compressed tarball).
quendrel_package_packages=(lintian desktop-file-utils appstream man-db shared-mime-info
                           mmdebstrap autopkgtest zstd git)
# What the programs call when they run: the window's font, movies of a run,
# the sweeps, and the Python module's arrays.
quendrel_program_packages=(fonts-liberation ffmpeg parallel python3-numpy)

# The packages of the named lists (build, test, package, program; all of
# them without a name), one per line.
quendrel_packages() {
    local lists=("$@") list
    [ ${#lists[@]} -gt 0 ] || lists=(build test package program)
    for list in "${lists[@]}"; do
        local -n packages="quendrel_${list}_packages"
        printf '%s\n' "${packages[@]}"
    done | sort -u
}

# Installs what is missing of the named lists (all without a name).
quendrel_install_dependencies() {
    local missing=() p
    while IFS= read -r p; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done < <(quendrel_packages "$@")
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
    fi
}

# Each command scripts/test and its tests call, with the package that brings
# it (a package listed above). A command missing here would otherwise fail a
# stage half an hour into the run.
quendrel_test_commands=(
    "g++ g++" "cmake cmake" "make make" "dpkg-buildflags dpkg-dev" "readelf binutils"
    "clang++-14 clang-14"
    "Xvfb xvfb" "xauth xauth" "xdpyinfo x11-utils" "xwininfo x11-utils" "xprop x11-utils"
    "xwd x11-apps" "import imagemagick" "convert imagemagick" "compare imagemagick"
    "identify imagemagick" "xdotool xdotool" "openbox openbox"
    "ffmpeg ffmpeg" "ffprobe ffmpeg" "parallel parallel"
    "slurmctld slurmctld" "slurmd slurmd" "sbatch slurm-client" "squeue slurm-client"
    "scontrol slurm-client" "munged munge" "mungekey munge"
    "/usr/bin/python3 python3"
    "lintian lintian" "dpkg-deb dpkg" "desktop-file-validate desktop-file-utils"
    "update-desktop-database desktop-file-utils" "appstreamcli appstream" "man man-db"
    "update-mime-database shared-mime-info"
    "dpkg-buildpackage dpkg-dev" "dpkg-source dpkg-dev" "dpkg-parsechangelog dpkg-dev"
    "dh debhelper" "dh_python3 dh-python" "mmdebstrap mmdebstrap" "autopkgtest autopkgtest"
    "unshare util-linux" "zstd zstd" "git git"
)
# The Python modules the module's tests and examples import, and mypy with its
# stubtest, which check the module's types.
quendrel_test_python_modules=("numpy python3-numpy" "pytest python3-pytest" "ase python3-ase"
                              "matplotlib python3-matplotlib" "mypy python3-mypy"
                              "mypy.stubtest python3-mypy")

# Stops with every missing command or Python module and the package that
# brings it; returns 0 when all are there.
quendrel_check_commands() {
    local missing=() entry name package
    for entry in "${quendrel_test_commands[@]}"; do
        read -r name package <<<"$entry"
        command -v "$name" >/dev/null 2>&1 || missing+=("command $name (package $package)")
    done
    # Debian's interpreter: the module is built for it and its tests run in it.
    if [ -x /usr/bin/python3 ]; then
        for entry in "${quendrel_test_python_modules[@]}"; do
            read -r name package <<<"$entry"
            /usr/bin/python3 -c "import $name" >/dev/null 2>&1 ||
                missing+=("Python module $name (package $package)")
        done
    fi
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Missing before the build (install the packages, or run scripts/test without" \
            "QUENDREL_SKIP_INSTALL):" >&2
        printf '  %s\n' "${missing[@]}" >&2
        return 1
    fi
}
