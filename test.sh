#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs every test headless, checks the
# package people install, then runs the whole suite again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, which also builds the fuzz
# targets and runs them. The first build is made with GCC and the sanitized
# one with Clang, each treating a warning as an error, so that the program
# stays clean with both compilers. Figures of speed are not checked here:
# scripts/benchmark.sh measures them.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_missing_packages clang
use_compiler_cache
export QT_QPA_PLATFORM=offscreen
# No test may reach the user's real settings or caches.
export XDG_CONFIG_HOME="$PWD/build-tests-home/config"
export XDG_CACHE_HOME="$PWD/build-tests-home/cache"
export XDG_DATA_HOME="$PWD/build-tests-home/data"

stage() { echo "== $* ($(date +%T))"; }

stage "GCC build"
configure_and_build build -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build --target tools --parallel 2
stage "GCC tests"
ctest --test-dir build --output-on-failure --parallel 2

# The menu entry and AppStream data validate, and the Debian package made
# from the same build installs and starts.
stage "installed package"
scripts/check-installed.sh build

stage "sanitized Clang build"
CC=clang CXX=clang++ configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DTALLIMO_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
stage "sanitized tests"
ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --parallel 2

# Every parser of outside input over its fuzz corpus, then fuzzed for 20
# seconds a target.
stage "fuzzing"
fuzz/run.sh build-sanitize 20
stage "done"
