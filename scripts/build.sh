#!/usr/bin/env bash
# Configures and builds Tintorel into build/ (or $TINTOREL_BUILD_DIR). Extra arguments go to CMake's
# configure step, e.g. -DTINTOREL_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
build="${TINTOREL_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
