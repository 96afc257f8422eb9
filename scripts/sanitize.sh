#!/usr/bin/env bash
# Builds the whole program and test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $TINTOREL_ASAN_DIR) and runs every test under CTest. Any sanitizer report
# fails the test that produced it. Extra arguments go to ctest, e.g. -L unit.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TINTOREL_ASAN_DIR:-$root/build-asan}"
TINTOREL_BUILD_DIR="$build" "$root/scripts/build.sh" -DTINTOREL_SANITIZE=ON

# Leaks of the system libraries under Qt (fontconfig, D-Bus, the X libraries) are not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure --timeout 600 "$@"
