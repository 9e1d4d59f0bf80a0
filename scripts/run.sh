#!/usr/bin/env bash
# Installs what is missing, builds the standalone program, the VST3 and the CLAP plug-in, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD"

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_TESTS=OFF -DORVO_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

program="$build/OrvoTorven_artefacts/Release/Standalone/ORVO TORVEN"
if [ -n "${DISPLAY:-}" ]; then
    exec "$program"
else
    exec xvfb-run -a "$program"
fi
