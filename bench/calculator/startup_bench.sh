#!/usr/bin/env bash
# Start-up time and peak memory of Tavrolix.
#
#   startup_bench.sh PROGRAM_FOLDER [RUNS]
#
# Starts the program RUNS times (default 10) in a copy of its program folder
# and measures, for each start, the time from the start of the process to its
# main window being visible, less the one-second pause of a successful start-up,
# and its peak resident memory (VmHWM) while the main window is shown. Runs under
# the current X display, or under its own Xvfb when there is none; that one does
# not reset when the last client leaves, which would refuse the next start now
# and then ("Impossibile inzializzare GTK+").
# Targets: 300 ms or less, 80 MB or less.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$@"
fi

source_folder=$(cd "$1" && pwd)
runs=${2:-10}
pause_ms=1000

folder=$(mktemp -d "${TMPDIR:-/tmp}/tavrolix-bench-XXXXXX")
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$folder"
}
trap cleanup EXIT
cp -a "$source_folder"/. "$folder/"
export HOME=$folder/.home XDG_CONFIG_HOME=$folder/.home/config XDG_CACHE_HOME=$folder/.home/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
cd "$folder"

now_ns() { date +%s%N; }

times=()
memories=()
for ((run = 1; run <= runs; run++)); do
    rm -f run.err output.txt
    start=$(now_ns)
    ./Tavrolix >output.txt 2>&1 &
    pid=$!
    shown=
    for ((i = 0; i < 3000; i++)); do
        if xdotool search --all --onlyvisible --pid "$pid" --name '^Tavrolix - Nuova Ricetta$' >/dev/null 2>&1; then
            shown=$(now_ns)
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.002
    done
    if [ -z "$shown" ]; then
        # The folder goes with the script's exit: say here what the program left.
        if kill -0 "$pid" 2>/dev/null; then
            echo "run $run: the main window was not shown; the program still runs" >&2
        else
            status=0
            wait "$pid" || status=$?
            pid=
            echo "run $run: the program ended with status $status before its main window was shown" >&2
        fi
        for file in output.txt run.err; do
            [ -s "$file" ] && sed "s/^/  $file: /" "$file" >&2
        done
        exit 1
    fi
    hwm_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    ms=$(((shown - start) / 1000000 - pause_ms))
    times+=("$ms")
    memories+=("$hwm_kb")
    printf 'run %2d: %4d ms to the main window (less the pause), peak memory %s MB\n' \
        "$run" "$ms" "$(awk -v kb="$hwm_kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
max_kb=$(printf '%s\n' "${memories[@]}" | sort -n | tail -n 1)
printf 'start-up: median %d ms, best %d ms, worst %d ms (target 300 ms)\n' \
    "$median" "${sorted[0]}" "${sorted[$((runs - 1))]}"
printf 'peak memory: %s MB (target 80 MB)\n' "$(awk -v kb="$max_kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
