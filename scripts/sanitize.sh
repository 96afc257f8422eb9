#!/usr/bin/env bash
# Builds Tintorel and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $TINTOREL_ASAN_DIR) and runs the tests under CTest; any sanitizer report fails
# the test that produced it.
#   scripts/sanitize.sh            every target, every test
#   scripts/sanitize.sh -L unit    only the unit tests, and only what they need is built
# Further arguments go to ctest (other labels build everything first).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TINTOREL_ASAN_DIR:-$root/build-asan}"
"$root/scripts/deps.sh"
# The developer programs too, as in scripts/test.sh: tests check them.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTOREL_SANITIZE=ON \
    -DTINTOREL_BUILD_TOOLS=ON >/dev/null

label=""
if [ "${1:-}" = "-L" ] && [ "${2:-}" = unit ]; then
    label=unit
fi
if [ -n "$label" ]; then
    # Each test is an executable of the same name (tintorel_add_test); the kill test also needs
    # its saver.
    mapfile -t tests < <(cd "$build" && ctest -N -L "$label" | sed -n 's/^ *Test *#[0-9]*: //p')
    [ ${#tests[@]} -eq 0 ] && { echo "no test has the label $label" >&2; exit 1; }
    # A test that is a script (not an executable of its own) needs nothing built.
    declare -A known=()
    while read -r target; do known[$target]=1; done < <(cd "$build" && ninja -t targets all |
        sed -n 's/^\([^:/]*\): .*/\1/p')
    targets=()
    for t in "${tests[@]}"; do
        [ -n "${known[$t]:-}" ] && targets+=("$t")
        [ "$t" = kill_while_saving_test ] && targets+=(robustness_saver)
    done
    cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
else
    cmake --build "$build" --parallel "$(nproc)"
fi

# Leaks of the system libraries under Qt (fontconfig, D-Bus, the X libraries) are not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure --timeout 600 "$@"
