#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test headless, in two
# passes: first the record manager library, the binding, the numbers, the
# formulas and the report texts with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize), then the whole project, GUI
# tests under Xvfb (build). Both passes run even when the first fails; one
# summary of both ends the output, with the reason of every skipped test, and
# the command fails when either pass did.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# A log left by an earlier run must not stand for this one.
rm -f build-sanitize/Testing/Temporary/LastTest.log build/Testing/Temporary/LastTest.log

# Each pass chains its steps with &&: a step that fails ends its pass.
sanitizer_pass() {
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cmake -S . -B build-sanitize -DTAVROLIX_GUI=OFF -DTAVROLIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug &&
        cmake --build build-sanitize -j"$jobs" &&
        (cd build-sanitize && ctest --output-on-failure -j"$jobs")
    local rc=$?
    unset ASAN_OPTIONS UBSAN_OPTIONS
    return $rc
}

# -noreset: an X server that resets when its last client leaves refuses a
# client that connects meanwhile, and the tests start and end many clients.
full_pass() {
    scripts/build.sh &&
        (cd build && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j"$jobs" --timeout 600)
}

status=0
sanitizer_pass || status=1
full_pass || status=1
scripts/test_summary.sh sanitizer build-sanitize full build || status=1
exit "$status"
