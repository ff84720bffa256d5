#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test headless.
# First the record manager library and the binding with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the whole project, GUI tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -DTAVROLIX_GUI=OFF -DTAVROLIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs")
unset ASAN_OPTIONS UBSAN_OPTIONS

scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$jobs" --timeout 600
