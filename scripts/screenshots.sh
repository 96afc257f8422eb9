#!/usr/bin/env bash
# Pictures of every window, light and dark, taken on a private Xvfb with openbox:
# build/screenshots/<window>-light.png and <window>-dark.png. The desktop's colour scheme comes
# from a stand-in portal on a private session bus, so the program decides about the dark theme
# exactly as it does on a real desktop. Each picture is taken once its window is mapped at its
# size, framed by openbox and painted; the script stops with an error when a window does not
# appear or a picture comes out smaller than its window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TINTOREL_BUILD_DIR:-$root/build}"
out="$build/screenshots"

"$root/scripts/deps.sh"
# The screenshot tool is one of the developer programs; the stand-in portal comes with the tests.
configure=(-DTINTOREL_BUILD_TOOLS=ON -DTINTOREL_BUILD_TESTS=ON)
[ -f "$build/build.ninja" ] || configure+=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
cmake -S "$root" -B "$build" "${configure[@]}" >/dev/null
cmake --build "$build" --parallel 2 --target tintorel_screenshots tintorel_portal_stub
main_window=""
if cmake --build "$build" --parallel 2 --target tintorel >/dev/null 2>&1; then
    main_window="$build/app/tintorel"
else
    echo "the main window does not build; its pictures are left out" >&2
fi

work="$(mktemp -d)"
pids=()
app_pid="" portal_pid="" bus_pid="" # those of the scheme being photographed
cleanup() {
    pids+=(${bus_pid} ${portal_pid} ${app_pid})
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Private X server on a free display, with openbox for frames.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
unset GTK_THEME
export QT_QPA_PLATFORM=xcb

# Prints the first visible window that `xdotool search` finds with the given options (apart
# from the one after --not), waiting up to 20 s; fails when none appears.
wait_for_window() {
    local options=() except=""
    while [ $# -gt 0 ]; do
        if [ "$1" = --not ]; then except="$2"; shift 2; else options+=("$1"); shift; fi
    done
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible "${options[@]}" 2>/dev/null); do
            [ "$id" != "$except" ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

export XDG_CONFIG_HOME="$work/config"
mkdir -p "$out" "$XDG_CONFIG_HOME"

for scheme in light dark; do
    # A session bus of our own whose portal answers 1 (prefer dark) or 2 (prefer light).
    : >"$work/bus"
    dbus-daemon --session --nofork --nosyslog --print-address=1 >"$work/bus" &
    bus_pid=$!
    for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
    export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
    value=2; [ "$scheme" = dark ] && value=1
    "$build/tests/x11/gui/tintorel_portal_stub" "$value" >"$work/portal" &
    portal_pid=$!
    for _ in $(seq 100); do grep -q ready "$work/portal" 2>/dev/null && break; sleep 0.05; done

    "$build/tools/tintorel_screenshots" "$out" "$scheme"

    if [ -n "$main_window" ]; then
        # A copy of the program with English chosen, so that its settings stay in $work.
        mkdir -p "$work/app"
        cp "$main_window" "$work/app/tintorel"
        printf '[Main]\r\nLanguage=English\r\n' >"$work/app/tintorel.ini"
        "$work/app/tintorel" &
        app_pid=$!
        window="$(wait_for_window --name '^Tintorel$')" || {
            echo "the main window did not appear within 20 s" >&2
            exit 1
        }
        # The tool waits until the window is mapped at its size, framed and painted.
        "$build/tools/tintorel_screenshots" --window "$out/main-$scheme.png" "$window"
        # The first menu of the menu bar, opened with a click, and the window under it.
        xdotool mousemove --window "$window" 30 10 click 1
        menu="$(wait_for_window --pid "$app_pid" --not "$window")" || {
            echo "the menu did not open within 20 s" >&2
            exit 1
        }
        "$build/tools/tintorel_screenshots" --window "$out/main-menu-$scheme.png" "$window" "$menu"
        xdotool key Escape
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
    fi

    kill "$portal_pid" "$bus_pid" 2>/dev/null || true
    wait "$portal_pid" "$bus_pid" 2>/dev/null || true
    portal_pid="" bus_pid=""
done
echo "pictures in $out"
