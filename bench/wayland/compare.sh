#!/usr/bin/env bash
# Two or more builds of the program side by side on Wayland: in one desktop of headless mutter
# with one 1920x1080 monitor (see desktop.sh), each program in turn, round after round, is
# started, passes the moving pattern once quickly (Qt loads the cursor theme at the pointer's
# first entry into its window) and is measured over 10 s with the pointer moving every 100 ms:
# its CPU and mutter's, in ms. Taking turns in one desktop keeps the load of the machine alike
# for every build, so that differences of a few per cent show through the noise of single runs.
#   bench/wayland/compare.sh OLD/tintorel NEW/tintorel       (ROUNDS=5 by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 PROGRAM PROGRAM..." >&2; exit 2; }
for p in "$@"; do [ -x "$p" ] || { echo "no $p" >&2; exit 2; }; done
source "$root/bench/wayland/desktop.sh"

start_desktop 1920x1080
echo "CPU over 10 s, pointer moving (program, mutter), in ms; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "${ROUNDS:-5}"); do
    n=0
    for p in "$@"; do
        n=$((n + 1))
        start_program "$p"
        first_pass
        printf 'round %s, program %s (%s):' "$round" "$n" "$p"
        cpu_of "$app_pid" "$mutter_pid" -- moving
        echo
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null || true
        sleep 1
    done
done
