#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every figure of speed and scale, each beside its baseline as a ratio; the
# suite checks only that these work, not how fast. Prints:
# - the instructions callgrind counts from the program's first instruction
#   to its visible main window, against a bare Qt window of the same size
#   showing a line of text (goal: within 1.2 times that), and an empty one
#   for reference (an empty window never loads a font, which any window with
#   text does, so it is no yardstick for one);
# - the largest resident memory of the two at that moment (goal: within 1.2
#   times the bare window's);
# - the share of one core the about window takes while its credits roll,
#   against a bare panel of the same size repainted as often, and the
#   ratio and the difference, the credits' own work (goal: within 1.3 times
#   the bare panel);
# - the progress window opened over a class's school year (30 pupils, 1.5
#   million answers), against a bare SQL aggregate over the same file (goal:
#   within 3 times);
# - a class of 30 computers sending 2,000 answers each to a school's log on a
#   PostgreSQL server of its own, at once and with the server stopped for 10
#   seconds half-way (every answer must arrive exactly once), and the
#   teacher's whole-class view over 1.5 million answers against a bare
#   aggregate (goal: within 3 times);
# - a pupil's answer from the click to the disk over 1,000 answers, median
#   and 99th percentile, against a bare SQLite insert committed with
#   synchronous=FULL into the same folder (goal: within 1.5 times).
#
#   scripts/benchmark.sh [BUILD_FOLDER]   (default: build-release)
#
# Builds an optimised program in the folder; runs under Xvfb when no display
# is set. Settings go to a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}

source scripts/setup.sh
install_missing_packages valgrind xvfb xauth time
use_compiler_cache
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel 2 --target bare_window start_benchmark credits_benchmark \
    progress_benchmark school_log_benchmark answer_latency_benchmark tallimo_charts_plugin

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"

# instructions PROGRAM [ARGUMENT]: the instructions callgrind counts for one run.
instructions() {
    local out="$home/callgrind.out"
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
    sed -n 's/^summary: *//p' "$out"
}

# The first start writes the settings; the start measured is a usual one.
"$build/start_benchmark" >/dev/null 2>&1
empty=$(instructions "$build/bare_window")
label=$(instructions "$build/bare_window" label)
program=$(instructions "$build/start_benchmark")
awk -v empty="$empty" -v label="$label" -v program="$program" 'BEGIN {
    printf "start: %.1f M instructions; a bare Qt window with a line of text %.1f M: %.2fx (goal 1.2x); an empty Qt window %.1f M (%.2fx)\n",
        program / 1e6, label / 1e6, program / label, empty / 1e6, program / empty }'

# kilobytes PROGRAM [ARGUMENT]: the largest resident memory of one run.
kilobytes() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}
label_memory=$(kilobytes "$build/bare_window" label)
program_memory=$(kilobytes "$build/start_benchmark")
awk -v label="$label_memory" -v program="$program_memory" 'BEGIN {
    printf "resident memory at the first picture: %.1f MiB; the bare window with text %.1f MiB: %.2fx (goal 1.2x)\n",
        program / 1024, label / 1024, program / label }'

# A share of a core this small moves with whatever else the machine does, so
# the two are measured in turn five times and the middle values compared.
median() { sort -n | sed -n 3p; }
credits_runs=() repaint_runs=()
for _ in 1 2 3 4 5; do
    credits_runs+=("$("$build/credits_benchmark" 2>/dev/null)")
    repaint_runs+=("$("$build/bare_window" repaint 2>/dev/null)")
done
credits=$(printf '%s\n' "${credits_runs[@]}" | median)
repaint=$(printf '%s\n' "${repaint_runs[@]}" | median)
awk -v credits="$credits" -v repaint="$repaint" 'BEGIN {
    printf "credits rolling: %.2f %% of one core; a bare panel repainted as often: %.2f %%: %.2fx (goal 1.3x); the credits\047 own work: %.2f %% (middle of five runs each)\n",
        credits, repaint, credits / repaint, credits - repaint }'

# Each of these exits non-zero when a figure misses its goal; every figure is
# printed all the same.
missed=0
"$build/progress_benchmark" || missed=1
"$build/school_log_benchmark" || missed=1
"$build/answer_latency_benchmark" || missed=1
exit $missed
