#!/usr/bin/env bash
# The measuring scripts' CPU helper against a process that burns a known amount of CPU: past
# 2.147 s (where a 32-bit printf sticks at 2147483647 ns) its total must still agree with the
# kernel's own clock-tick count, and a difference taken while the process is busy must not be 0.
set -euo pipefail
source "$1/bench/cpu.sh"

# A busy loop, ended on exit.
( while :; do :; done ) &
burner=$!
trap 'kill $burner 2>/dev/null || true' EXIT
ticks() { awk '{print $14 + $15}' "/proc/$burner/stat"; }
hz=$(getconf CLK_TCK)

# Wait (at most two minutes, the machine may be busy) until it has used 3 s of CPU.
for _ in $(seq 1200); do
    [ "$(ticks)" -ge $((3 * hz)) ] && break
    sleep 0.1
done
fail() { echo "FAIL: $*"; exit 1; }
[ "$(ticks)" -ge $((3 * hz)) ] || fail "the busy loop did not reach 3 s of CPU"

t0=$(ticks); c0=$(cpu_ns "$burner"); t1=$(ticks)
[ "$c0" -ne 2147483647 ] || fail "cpu_ns stuck at 2147483647"
# The scheduler's nanoseconds and the clock ticks agree within a few ticks.
lo=$(((t0 - 5) * 1000000000 / hz)); hi=$(((t1 + 5) * 1000000000 / hz))
[ "$c0" -ge "$lo" ] && [ "$c0" -le "$hi" ] || fail "cpu_ns $c0 outside $lo..$hi"

# Still busy: a later reading is larger, and the difference prints as milliseconds.
for _ in $(seq 600); do
    c1=$(cpu_ns "$burner")
    [ "$c1" -gt $((c0 + 200000000)) ] && break
    sleep 0.1
done
[ "$c1" -gt "$c0" ] || fail "no difference for a busy process"
ms=$(ns_to_ms "$c0" "$c1")
[[ "$ms" =~ ^[0-9]+\.[0-9]$ ]] && [ "${ms%.*}" -ge 200 ] || fail "ns_to_ms printed '$ms'"
[ "$(ns_to_ms 0 4294967296123)" = "4294967.2" ] || fail "ns_to_ms of 2^32 ms"
echo "1 passed, 0 failed"
