#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Tallimo and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_missing_packages
use_compiler_cache
# The same build as the tests use, so switching between the two rebuilds nothing.
configure_and_build build -DCMAKE_BUILD_TYPE=Debug

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Tallimo needs a graphical display and none is set; to run it without one, use: xvfb-run ./run.sh" >&2
    exit 1
fi
exec build/tallimo
