#!/usr/bin/env bash
# Builds Tintorel and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
exec "${TINTOREL_BUILD_DIR:-$root/build}/app/tintorel"
