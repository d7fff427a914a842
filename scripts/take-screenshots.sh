#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures of the real program under Xvfb, with fresh
# settings: the operation menu and a question with its verdict, into docs/.
# Usage: scripts/take-screenshots.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

build=${1:-build}
if [ -z "${TALLIMO_UNDER_XVFB:-}" ]; then
    install_missing_packages xvfb xdotool imagemagick
    configure_and_build "$build" -DCMAKE_BUILD_TYPE=Debug
    exec env TALLIMO_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

home=$(mktemp -d)
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
# No sound device under Xvfb; the program plays without one.
"$build/tallimo" 2>/dev/null &
program=$!
trap 'kill "$program" 2>/dev/null; rm -rf "$home"' EXIT

# The window whose title is exactly this, once it is shown.
window() {
    xdotool search --sync --onlyvisible --name "^$1\$" | tail -n 1
}

# Saves the window of this title as docs/NAME.png.
shot() {
    import -window "$(window "$2")" "docs/$1.png"
    echo "docs/$1.png"
}

# Gives the window of this title the keyboard and types the keys, as a
# pupil would.
keys() {
    xdotool windowfocus --sync "$(window "$1")"
    shift
    xdotool key --delay 300 "$@"
}

main="Tallimo 2.00"
window "$main" >/dev/null
# The operation buttons slide in.
sleep 3
shot main-window "$main"

keys "$main" plus
sleep 2
keys "$main" 1
sleep 2
keys "$main" 1
sleep 2
shot question "$main"
