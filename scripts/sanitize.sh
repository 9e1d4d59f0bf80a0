#!/usr/bin/env bash
# Builds everything under a sanitizer in a folder of its own and runs the whole suite there.
#   bash scripts/sanitize.sh address   # AddressSanitizer with the undefined-behaviour checks (build/asan)
#   bash scripts/sanitize.sh thread    # ThreadSanitizer (build/tsan)
# The test binaries that count allocations replace malloc and new, which the sanitizer owns: that build leaves
# them out. ORVO_SANITIZE_JOBS sets the build's and the suite's parallel jobs (4 by default, fewer when the memory
# holds fewer compile jobs: scripts/build-jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh

mode="${1:-}"
case "$mode" in
    address) build=build/asan ;;
    thread) build=build/tsan ;;
    *) echo "usage: $0 address|thread" >&2; exit 2 ;;
esac
jobs="${ORVO_SANITIZE_JOBS:-$(orvo_build_jobs 4)}"

bash scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVO_BUILD_TESTS=ON -DORVO_BUILD_BENCH=OFF \
    -DORVO_SANITIZER="$mode"
cmake --build "$build" --parallel "$jobs"

# Any report fails the test that caused it. The VST3 host tests load the plug-in into JUCE's VST3 wrapper, whose
# own races (tests/host/tsan-juce-vst3.supp says which) the plug-in cannot reach.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/host/tsan-juce-vst3.supp"

# Headless, with every user file under a temporary HOME that goes when the run ends.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home"
unset DISPLAY
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 1200
