#!/usr/bin/env bash
# Prints one summary of several CTest runs from their logs:
#   scripts/test_summary.sh LABEL BUILD_DIR [LABEL BUILD_DIR ...]
# For each run: its counts, then every failed test, and every skipped test with
# the reason its GTEST_SKIP() gave. Ends with the totals of all runs on one
# line. A run whose log is missing (its build failed) counts as failed.
set -uo pipefail

total_passed=0 total_failed=0 total_skipped=0
details=""
counts=""
while [ $# -ge 2 ]; do
    label=$1 dir=$2
    shift 2
    log="$dir/Testing/Temporary/LastTest.log"
    if [ ! -f "$log" ]; then
        counts+=$(printf '  %-16s no test ran (the build or the test run failed before any test)' "$label")$'\n'
        total_failed=$((total_failed + 1))
        continue
    fi
    # One block per test, from "N/M Test: NAME" to its end time; the outcome is
    # in "Test Passed." and the skip reason in the lines after ": Skipped".
    result=$(awk -v label="$label" -v root="$(pwd)/" '
        function flush() {
            if (name == "") return
            if (skipped) { s++; lines = lines "  skipped [" label "] " name ": " reason "\n" }
            else if (passed) p++
            else { f++; lines = lines "  FAILED  [" label "] " name "\n" }
            name = ""
        }
        /^[0-9]+\/[0-9]+ Test: / { flush(); name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name)
                                   passed = 0; skipped = 0; reason = ""; inreason = 0; next }
        name == "" { next }
        /: Skipped$/ { inreason = 1; where = $0; sub(/: Skipped$/, "", where)
                       if (index(where, root) == 1) where = substr(where, length(root) + 1); next }
        inreason && /^\[  SKIPPED \]/ { inreason = 0; reason = reason " (" where ")"; next }
        inreason { reason = (reason == "" ? $0 : reason " " $0); next }
        /^Skip regular expression found in output/ { skipped = 1; next }
        /^Test Passed\.$/ { passed = 1; next }
        END { flush(); printf "%d %d %d\n%s", p, f, s, lines }
    ' "$log")
    read -r passed failed skipped <<<"$(head -n1 <<<"$result")"
    counts+=$(printf '  %-16s %d tests: %d passed, %d failed, %d skipped' "$label" \
        $((passed + failed + skipped)) "$passed" "$failed" "$skipped")$'\n'
    details+=$(tail -n +2 <<<"$result")
    [ -n "$(tail -n +2 <<<"$result")" ] && details+=$'\n'
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
    total_skipped=$((total_skipped + skipped))
done

echo
echo "==================== Summary of the test command ===================="
printf '%s' "$counts"
printf '%s' "$details"
echo "Total: $total_passed passed, $total_failed failed, $total_skipped skipped"
[ "$total_failed" -eq 0 ]
