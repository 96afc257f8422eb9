#!/usr/bin/env bash
# What the accessibility bridge costs: start to the mapped window (median of five starts) and
# RSS two seconds after the start, on a private Xvfb with openbox and a private session bus,
#   1. with no accessibility bus at all,
#   2. with at-spi2-core's bus and registry running but no screen reader asking (IsEnabled off),
#   3. with accessibility switched on, as when a screen reader runs (IsEnabled on): Qt's bridge
#      then serves the program's tree on the accessibility bus.
#   bench/app/accessibility.sh     (uses build/app/tintorel, or $TINTOREL_PROGRAM)
set -euo pipefail
source "$(dirname "$0")/../common.sh"

require_program

start_x
install_program
write_settings Language=English AutoSave=0 ZoomState=1 PickingArea=0

bus_pid=""
launcher_pid=""
stop_buses() {
    [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null && wait "$launcher_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null && wait "$bus_pid" 2>/dev/null
    launcher_pid="" bus_pid=""
}
trap 'stop_buses; cleanup' EXIT

# Ends the program after a measurement: SIGTERM, which it answers like a session's end (settings
# written, then exit); a window close by Alt+F4 goes through the window manager and under load
# may come too late. SIGKILL after ten seconds, said on stderr.
end_program() {
    kill -TERM "$app_pid" 2>/dev/null || true
    for _ in $(seq 2000); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.005
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        kill -9 "$app_pid"
        echo "the program did not end after SIGTERM" >&2
    fi
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

# A fresh private session bus; with "registry", the accessibility bus and registry on it, and
# IsEnabled as given.
start_buses() {
    stop_buses
    exec 4< <(dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork \
        --print-address=1 --print-pid=1)
    read -r DBUS_SESSION_BUS_ADDRESS <&4
    read -r bus_pid <&4
    export DBUS_SESSION_BUS_ADDRESS
    [ "$1" = none ] && return
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher_pid=$!
    # Asked for before the launcher holds its name, the bus would start a second launcher.
    for _ in $(seq 200); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true' && break
        sleep 0.05
    done
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        "variant:boolean:$([ "$1" = on ] && echo true || echo false)" >/dev/null
}

echo "Tintorel start with and without accessibility, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for mode in none off on; do
    start_buses "$mode"
    start_program; end_program # warms the file cache
    starts=() rss=()
    for _ in 1 2 3 4 5; do
        start_program
        starts+=("$start_ms")
        sleep 2
        rss+=("$(rss_kb "$app_pid")")
        end_program
    done
    case $mode in
    none) label="no accessibility bus        " ;;
    off) label="registry running, no reader " ;;
    on) label="accessibility on (reader)   " ;;
    esac
    printf '%s start %5d ms (%s)   RSS %6.1f MB\n' "$label" \
        "$(printf '%s\n' "${starts[@]}" | median)" "${starts[*]}" \
        "$(printf '%s\n' "${rss[@]}" | median | awk '{print $1 / 1024}')"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
