#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests, and runs the whole suite through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh

bash scripts/install-deps.sh

# Paths relative to the checkout let ccache reuse objects between clones.
export CCACHE_BASEDIR="$PWD"

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVO_BUILD_TESTS=ON -DORVO_BUILD_BENCH=ON
cmake --build "$build" --parallel "$(orvo_build_jobs)"

# Tests are headless: no display, and every user file under a temporary HOME.
export HOME="$(mktemp -d)"
unset DISPLAY
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
