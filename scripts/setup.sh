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
    at-spi2-core dbus xvfb xdotool python3-pyatspi postgresql libqt6sql6-psql ccache lld)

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

# use_compiler_cache: compiles go through ccache (the build finds it) with a
# cache of the user's, outside the clone, that knows a file by its path inside
# the clone: a fresh clone in another folder, as CI makes, reuses what an
# earlier one compiled where the compile does not depend on the clone's own
# folder (precompiled headers do). ccache looks up a result by the compiler's
# options and the contents of the source and every header it reads.
use_compiler_cache() {
    export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tallimo-ccache}"
    export CCACHE_BASEDIR="$PWD"
    export CCACHE_NOHASHDIR=1
    # What precompiled headers need to be cached at all.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-4G}
}
