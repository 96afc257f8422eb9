# Sourced by the measuring scripts: the CPU time of a process from the scheduler's statistics,
# summed in the shell's 64-bit arithmetic. (awk's printf "%d" stops at 2147483647 in mawk,
# Debian's default awk, which is 2.1 s of CPU in nanoseconds.)

# On-CPU time of a process, all its threads, in nanoseconds (not 10 ms clock ticks). A thread
# that ends while it is read counts no more.
cpu_ns() {
    local total=0 ns rest f
    for f in /proc/"$1"/task/*/schedstat; do
        { read -r ns rest <"$f"; } 2>/dev/null || continue
        total=$((total + ns))
    done
    echo "$total"
}

# The difference of two nanosecond counts in milliseconds with one decimal: ns_to_ms FROM TO.
ns_to_ms() {
    local d=$(($2 - $1))
    printf '%d.%d' $((d / 1000000)) $((d / 100000 % 10))
}
