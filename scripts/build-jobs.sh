# shellcheck shell=bash
# How many compile jobs this machine takes at once: one per core, but no more than the available memory holds.
# Each of the framework's large units needs about 1.2 GB to compile; a job is given 1.5 GB, so a small machine
# builds more slowly instead of having the compiler killed. ORVO_BUILD_JOBS (a whole number above 0) overrides it.
# Sourced by the build scripts:
#   source scripts/build-jobs.sh
#   cmake --build "$build" --parallel "$(orvo_build_jobs)"     # or "$(orvo_build_jobs 4)": never more than 4

orvo_job_memory_kb=$((1536 * 1024))

# The jobs for a number of cores and an available memory in kB: at least one.
orvo_jobs_for() {
    local cores="$1" available_kb="$2"
    local jobs=$((available_kb / orvo_job_memory_kb))
    [ "$jobs" -gt "$cores" ] && jobs="$cores"
    [ "$jobs" -lt 1 ] && jobs=1
    echo "$jobs"
}

# The memory that new processes can take, in kB: what the kernel reports as available, or less when a control
# group (a container) allows less. Nothing when it cannot be read.
orvo_available_memory_kb() {
    local available limit usage
    available="$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null)"
    if [ -r /sys/fs/cgroup/memory.max ] && [ -r /sys/fs/cgroup/memory.current ]; then
        limit="$(cat /sys/fs/cgroup/memory.max)"
        usage="$(cat /sys/fs/cgroup/memory.current)"
        if [[ "$limit" =~ ^[0-9]+$ && "$usage" =~ ^[0-9]+$ ]]; then
            limit=$(((limit - usage) / 1024))
            [ "$limit" -lt 0 ] && limit=0
            if [ -z "$available" ] || [ "$limit" -lt "$available" ]; then
                available="$limit"
            fi
        fi
    fi
    echo "$available"
}

# The job count for this machine, at most $1 when given.
orvo_build_jobs() {
    local most="${1:-}" cores available
    if [ -n "${ORVO_BUILD_JOBS:-}" ]; then
        if [[ "$ORVO_BUILD_JOBS" =~ ^[0-9]+$ && "$ORVO_BUILD_JOBS" -gt 0 ]]; then
            echo "$ORVO_BUILD_JOBS"
            return
        fi
        echo "ORVO_BUILD_JOBS=$ORVO_BUILD_JOBS is no whole number above 0: the machine decides" >&2
    fi

    cores="$(nproc 2>/dev/null || echo 1)"
    [ -n "$most" ] && [ "$most" -lt "$cores" ] && cores="$most"
    available="$(orvo_available_memory_kb)"
    if [ -z "$available" ]; then
        echo "$cores"
    else
        orvo_jobs_for "$cores" "$available"
    fi
}
