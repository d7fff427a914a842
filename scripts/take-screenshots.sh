#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures of the real program under Xvfb, with fresh
# settings: the operation menu, a question with its verdict, a worksheet,
# the settings window and the update wizard (served from this repository's
# update-server folder on 127.0.0.1), into docs/.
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

# The update wizard asks this machine's copy of the update site.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory update-server "$port" >/dev/null 2>&1 &
server=$!
mkdir -p "$XDG_CONFIG_HOME/Brackenfold Technologies"
printf '[Interface]\nURL=http://127.0.0.1:%s/tallimo/\n' "$port" \
    >"$XDG_CONFIG_HOME/Brackenfold Technologies/Tallimo 2.00.conf"

program=
trap 'kill $program "$server" 2>/dev/null; rm -rf "$home"' EXIT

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

# Starts the program afresh (its settings kept) and waits for the operation
# buttons to slide in; the windows of one picture never stand in another's.
start() {
    [ -z "$program" ] || { kill "$program"; wait "$program" 2>/dev/null || true; }
    # No sound device under Xvfb; the program plays without one.
    "$build/tallimo" 2>/dev/null &
    program=$!
    window "$main" >/dev/null
    sleep 3
}

start
shot main-window "$main"
keys "$main" plus
sleep 2
keys "$main" 1
sleep 2
keys "$main" 1
sleep 2
shot question "$main"

start
keys "$main" F10 Down Return
keys "Make a worksheet" Return
sleep 2
shot worksheet "Worksheet"

start
keys "$main" F10 Down Down Return
sleep 1
shot settings "Settings"

start
keys "$main" F10 Down Down Down Return
keys "Check for updates" Return
# The wizard connects and lists what the site offers.
sleep 4
shot update-wizard "Check for updates"
