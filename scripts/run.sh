#!/usr/bin/env bash
# Installs what is missing, builds the standalone program, the VST3 and the CLAP plug-in, and starts the program.
# Without a display it runs on a virtual one (xvfb-run) with a small window manager, since the program's window
# needs one to open; a screenshot of that display shows the window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh

bash scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD"

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_TESTS=OFF -DORVO_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(orvo_build_jobs)"

program="$build/OrvoTorven_artefacts/Release/Standalone/ORVO TORVEN"
if [ -n "${DISPLAY:-}" ]; then
    exec "$program"
fi

# The window manager first, then the program; the display closes when the program ends. twm runs with a
# configuration of its own (scripts/twmrc says why): without it the window walks down the screen as it is used and
# Alt-clicks never reach the program. In the C locale twm looks for no fonts beyond the display's built-in one.
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c 'LC_ALL=C twm -f "$1" & sleep 0.5; exec "$0"' "$program" "$PWD/scripts/twmrc"
