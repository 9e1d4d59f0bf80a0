#!/usr/bin/env bash
# Runs the two plug-in validators on the built VST3: Steinberg's validator in its extensive mode, then pluginval at
# strictness 10, three times in shuffled order. Fails when either fails; without the tools it says so and passes.
#
#   bash scripts/validate.sh [--gui] [path/to/ORVO TORVEN.vst3]
#
# --gui       also runs pluginval's editor tests, under xvfb-run (without it they are skipped: no display needed)
# The VST3 defaults to the one scripts/test.sh built. The tools come from $ORVO_VALIDATORS when it is set, else from
# shared/tools beside the checkout (../shared/tools from the repository's root). pluginval's seed is fixed so that a
# failing order can be replayed; $ORVO_PLUGINVAL_SEED picks another one ("random" lets pluginval choose).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

gui=0
vst3=""
for arg in "$@"; do
    case "$arg" in
        --gui) gui=1 ;;
        -*) echo "validate.sh: unknown option $arg" >&2; exit 2 ;;
        *) vst3="$arg" ;;
    esac
done

tools="${ORVO_VALIDATORS:-$root/../shared/tools}"
if [ ! -x "$tools/pluginval" ] || [ ! -x "$tools/vst3-validator" ]; then
    echo "validate.sh: no validators in $tools (set ORVO_VALIDATORS to their folder): skipping them"
    exit 0
fi

if [ -z "$vst3" ]; then
    for candidate in "$root"/build/test/OrvoTorven_artefacts/*/VST3/"ORVO TORVEN.vst3"; do
        [ -d "$candidate" ] && vst3="$candidate" && break
    done
fi
if [ -z "$vst3" ] || [ ! -d "$vst3" ]; then
    echo "validate.sh: no built VST3 found (run scripts/test.sh first, or pass its path)" >&2
    exit 1
fi

# pluginval keeps its settings under HOME: a temporary one keeps the user's own out of it, and theirs out of ours.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

seed="${ORVO_PLUGINVAL_SEED:-1}"
seed_args=()
[ "$seed" != "random" ] && seed_args=(--random-seed "$seed")

pluginval=("$tools/pluginval" --strictness-level 10 --repeat 3 --randomise "${seed_args[@]}")

failed=0
run() {
    local name="$1"
    shift
    local start=$SECONDS
    echo "== $name"
    if HOME="$home" "$@"; then
        echo "== $name: passed in $((SECONDS - start)) s"
    else
        echo "== $name: FAILED after $((SECONDS - start)) s"
        failed=1
    fi
}

run "vst3-validator -e" "$tools/vst3-validator" -e "$vst3"
run "pluginval, no editor" env -u DISPLAY "${pluginval[@]}" --skip-gui-tests --validate "$vst3"
if [ "$gui" -eq 1 ]; then
    run "pluginval with the editor (xvfb-run)" xvfb-run -a "${pluginval[@]}" --validate "$vst3"
fi

exit "$failed"
