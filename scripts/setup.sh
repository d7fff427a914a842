#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need, and
# configures a build folder. Sourced by run.sh and test.sh.

# The accessibility test needs a display, D-Bus, the AT-SPI registry, a way
# to give its window the keyboard focus, and the Python AT-SPI bindings.
# The fonts are those the text-fit tests measure over (tests/packs/font-sets):
# the program carries its own face, and must look the same beside any of them.
# The program loads Qt's PostgreSQL driver for a school's shared answer log,
# and the tests start a PostgreSQL server of their own to keep it in.
TALLIMO_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev libgl-dev
    qt6-qpa-plugins fonts-dejavu-core fonts-urw-base35 fonts-liberation2 fonts-noto-core
    fonts-noto-color-emoji poppler-utils qt6-charts-dev libqt6sql6-sqlite python3
    libsodium-dev pkg-config desktop-file-utils appstream dpkg-dev lintian
    at-spi2-core dbus xvfb xdotool python3-pyatspi postgresql libqt6sql6-psql)

install_missing_packages() {
    local missing=()
    local package
    for package in "${TALLIMO_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Please install as root: apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        "${missing[@]}"
}

# configure_and_build FOLDER [CMAKE OPTIONS...]
configure_and_build() {
    local folder=$1
    shift
    cmake -S . -B "$folder" -G Ninja "$@"
    # An existing build folder does not always notice a source file that was
    # added since: making moc look at every file again costs a second.
    find "$folder" -path '*_autogen/timestamp' -delete
    cmake --build "$folder" --parallel 2
}

# build_fuzz_targets FOLDER: configures FOLDER with clang and builds the fuzz
# targets and the libraries they call, nothing else.
build_fuzz_targets() {
    local folder=$1
    CC=clang CXX=clang++ cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DTALLIMO_FUZZ=ON
    find "$folder" -path '*_autogen/timestamp' -delete
    cmake --build "$folder" --target fuzz-targets --parallel 2
}
