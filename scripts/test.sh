#!/usr/bin/env bash
# Builds Tintorel and runs every test (labels unit, gui and x11) under CTest. The developer
# programs of tools/ are built too: tests check the screenshot tool and the image makers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" -DTINTOREL_BUILD_TOOLS=ON
cd "${TINTOREL_BUILD_DIR:-$root/build}"
ctest --output-on-failure --timeout 300 "$@"
