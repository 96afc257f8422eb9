#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each for the given
# number of seconds, printing executions and coverage per target.
#   scripts/fuzz.sh SECONDS [TARGET ...]     (default: every target; FUZZ_JOBS=2 runs two at once)
# Each target starts from its committed seeds (fuzz/corpus/<target>) and keeps what it learns in
# build-fuzz/corpus/<target>; a finding is written to build-fuzz/artifacts/<target>/ and makes the
# script exit non-zero. Runs at the lowest priority, so a build beside it keeps its speed; the
# 60 s limit per input allows for that (an input that ran 14 s on a starved CPU ran in 2 ms alone).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET ...]}"
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_text fuzz_aco fuzz_gpl fuzz_ini fuzz_catalogue fuzz_code fuzz_colour_syntax
    fuzz_ase fuzz_textcolours)
jobs="${FUZZ_JOBS:-1}"
build="${TINTOREL_FUZZ_DIR:-$root/build-fuzz}"

"$root/scripts/deps.sh"
if ! command -v clang++-14 >/dev/null \
    || ! compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        clang-14 libclang-rt-14-dev
fi

CC=clang-14 CXX=clang++-14 cmake -S "$root/fuzz" -B "$build" -G Ninja >/dev/null
nice -n 19 cmake --build "$build" --parallel 2 --target "${targets[@]}"

run_one() {
    local t="$1" log="$build/logs/$1.log" t0 rc=0
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "$build/logs"
    t0=$(date +%s)
    # Sanitizer reports become findings; Qt's and the runtime's own allocations are not ours.
    ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    nice -n 19 "$build/$t" "$build/corpus/$t" "$root/fuzz/corpus/$t" \
        -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -max_len=65536 \
        -timeout=60 -artifact_prefix="$build/artifacts/$t/" >"$log" 2>&1 || rc=$?
    echo "elapsed: $(($(date +%s) - t0))" >>"$log"
    return "$rc"
}

summary() {
    local t="$1" log="$build/logs/$1.log" rc="$2"
    local execs cov ft units elapsed
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -Eo 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -Eo 'ft: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
    units=$(grep -Eo 'corp: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
    elapsed=$(sed -n 's/^elapsed: //p' "$log" | tail -1)
    local verdict="no finding"
    [ "$rc" -ne 0 ] && verdict="FINDING (exit $rc, see $log and $build/artifacts/$t/)"
    printf '%-16s %6ss  executions %-10s coverage %-5s edges, %-6s features, corpus %-5s  %s\n' \
        "$t" "${elapsed:-?}" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${units:-?}" "$verdict"
}

failed=0
i=0
while [ $i -lt ${#targets[@]} ]; do
    batch=("${targets[@]:$i:$jobs}")
    pids=()
    for t in "${batch[@]}"; do
        run_one "$t" &
        pids+=($!)
    done
    for k in "${!batch[@]}"; do
        rc=0
        wait "${pids[$k]}" || rc=$?
        summary "${batch[$k]}" "$rc"
        [ "$rc" -ne 0 ] && failed=1
    done
    i=$((i + jobs))
done
exit $failed
