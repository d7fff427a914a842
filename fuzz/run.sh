#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzz targets built in a folder: each one first over its corpus in
# fuzz/corpus/<target>/ (the regression run), then on new inputs for the
# given number of seconds (none for 0), two targets at a time.
#
#   fuzz/run.sh BUILD_FOLDER SECONDS [TARGET...]
#
# TARGET is clip, catalogue, manifest, language_pack, colour, print_layout
# or html_export; without one, all of them run. The new inputs a run finds go to
# BUILD_FOLDER/fuzz-runs/<target>/new/, never into the corpus, and an input
# that breaks a target to BUILD_FOLDER/fuzz-runs/<target>/faults/. Fails when
# any target crashes, leaks, trips a sanitizer, breaks a property, takes
# more than 10 seconds on one input or asks for 256 MiB at once.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
    echo "usage: fuzz/run.sh BUILD_FOLDER SECONDS [TARGET...]" >&2
    exit 2
fi
build=$(realpath "$1")
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
    targets=(clip catalogue manifest language_pack colour print_layout html_export)

export LSAN_OPTIONS="suppressions=$PWD/fuzz/leaks.supp:print_suppressions=0"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# The longest input each target is given while fuzzing: long enough for
# every structure its parser knows (a few frames of a clip, a whole pack),
# short enough to try many inputs a second.
max_length() {
    case $1 in
    clip) echo 65536 ;;
    colour) echo 64 ;;
    print_layout) echo 4096 ;;
    *) echo 16384 ;;
    esac
}

# fuzz_target TARGET: the regression run and the fuzzing of one target,
# logged to its folder under fuzz-runs.
fuzz_target() {
    local target=$1
    local program="$build/fuzz/${target}_fuzzer"
    local folder="$build/fuzz-runs/$target"
    local corpus="$PWD/fuzz/corpus/$target"
    rm -rf "$folder"
    mkdir -p "$folder/new" "$folder/faults"
    local common=(-timeout=10 -malloc_limit_mb=256 -artifact_prefix="$folder/faults/")
    local status=0
    "$program" "${common[@]}" "$corpus"/* >"$folder/regression.log" 2>&1 || status=$?
    if [ $status -eq 0 ] && [ "$seconds" -gt 0 ]; then
        "$program" "${common[@]}" -max_total_time="$seconds" -max_len="$(max_length "$target")" \
            -print_final_stats=1 "$folder/new" "$corpus" >"$folder/fuzz.log" 2>&1 || status=$?
    fi
    # A sanitizer that reports and goes on would leave the exit status alone.
    if grep -qE 'runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|broken property' \
        "$folder"/*.log; then
        status=1
    fi
    return $status
}

# report TARGET STATUS: the end of the log of a failed target, or what a
# passed one tried and reached.
report() {
    local target=$1 status=$2
    local folder="$build/fuzz-runs/$target"
    if [ "$status" -ne 0 ]; then
        local log="$folder/regression.log"
        [ ! -e "$folder/fuzz.log" ] || log="$folder/fuzz.log"
        echo "FAILED: $target (exit status $status), the end of $log follows;" \
            "a new input that broke it is kept in $folder/faults/" >&2
        tail -n 40 "$log" >&2
        return
    fi
    local seeds runs reached
    seeds=$(find "fuzz/corpus/$target" -type f | wc -l)
    if [ "$seconds" -eq 0 ]; then
        echo "$target: $seeds corpus inputs pass"
        return
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$folder/fuzz.log")
    reached=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$folder/fuzz.log" |
        sed -E 's/^#[0-9]+[[:space:]]+DONE[[:space:]]+//')
    echo "$target: $seeds corpus inputs pass; $runs runs in ${seconds} s: $reached"
}

failed=0
for ((index = 0; index < ${#targets[@]}; index += 2)); do
    pair=("${targets[@]:index:2}")
    runs=()
    for target in "${pair[@]}"; do
        fuzz_target "$target" &
        runs+=($!)
    done
    for position in "${!pair[@]}"; do
        status=0
        wait "${runs[$position]}" || status=$?
        report "${pair[$position]}" "$status"
        [ "$status" -eq 0 ] || failed=1
    done
done
exit $failed
