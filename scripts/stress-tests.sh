#!/usr/bin/env bash
# Runs the tests N times on a loaded machine and says which failed and how often:
#
#     scripts/stress-tests.sh N [ctest arguments...]
#     scripts/stress-tests.sh 5 -L x11
#     scripts/stress-tests.sh 4 -R app_x11_pick
#
# Two busy loops hold two cores for the whole time (they are always ended, also on Ctrl+C), so
# a test that waits for time instead of an event, or assumes a quiet machine, fails here rather
# than on a slow CI runner. The tests run in build/ (or $TINTOREL_BUILD_DIR), already built;
# each run's ctest output stays in build/stress/. Exit status: 0 when every run passed, 1 when
# some test failed, 2 on a usage error.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TINTOREL_BUILD_DIR:-$root/build}"

if [[ $# -lt 1 || ! "$1" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 N [ctest arguments...]" >&2
    exit 2
fi
runs=$1
shift
if [[ ! -f "$build/CTestTestfile.cmake" ]]; then
    echo "$0: no tests in $build (build first: scripts/build.sh)" >&2
    exit 2
fi

busy=()
stop_busy() {
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    busy=()
}
trap stop_busy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in 1 2; do
    (while :; do :; done) &
    busy+=("$!")
done

logs="$build/stress"
rm -rf "$logs"
mkdir -p "$logs"
declare -A failures=()
failed_runs=0
for ((run = 1; run <= runs; ++run)); do
    # ctest lists a run's failures in LastTestsFailed.log ("index:name" lines).
    rm -f "$build/Testing/Temporary/LastTestsFailed.log"
    log="$logs/run$run.log"
    if ctest --test-dir "$build" --output-on-failure "$@" >"$log" 2>&1; then
        echo "run $run of $runs: passed"
        continue
    fi
    failed_runs=$((failed_runs + 1))
    names=()
    if [[ -f "$build/Testing/Temporary/LastTestsFailed.log" ]]; then
        while IFS=: read -r _ name; do
            [[ -n "$name" ]] && names+=("$name")
        done <"$build/Testing/Temporary/LastTestsFailed.log"
    fi
    if [[ ${#names[@]} -eq 0 ]]; then
        names=("(ctest itself, see $log)")
    fi
    for name in "${names[@]}"; do
        failures["$name"]=$((${failures["$name"]:-0} + 1))
    done
    echo "run $run of $runs: failed: ${names[*]} (output in $log)"
done

stop_busy
if [[ $failed_runs -eq 0 ]]; then
    echo "all $runs runs passed"
    exit 0
fi
echo "$failed_runs of $runs runs failed; failures per test:"
for name in "${!failures[@]}"; do
    printf '%4d of %d  %s\n' "${failures[$name]}" "$runs" "$name"
done | sort -k1,1nr -k4
exit 1
