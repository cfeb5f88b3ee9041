# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the tests and the program need;
# sourced by scripts/test and scripts/run.
quendrel_install_dependencies() {
    local packages=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
                    libgl-dev xvfb xauth fonts-liberation x11-apps x11-utils imagemagick xdotool
                    openbox clang-14 libclang-rt-14-dev ffmpeg parallel dpkg-dev desktop-file-utils
                    appstream man-db shared-mime-info qt6-charts-dev python3-ase
                    libgsl-dev libeigen3-dev pybind11-dev python3-dev python3-numpy python3-pytest
                    python3-matplotlib slurmctld slurmd slurm-client munge)
    local missing=()
    for p in "${packages[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
    fi
}
