#!/usr/bin/env bash
# Builds Tintorel and runs every test (labels unit, gui and x11) under CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
cd "${TINTOREL_BUILD_DIR:-$root/build}"
ctest --output-on-failure --timeout 300 "$@"
