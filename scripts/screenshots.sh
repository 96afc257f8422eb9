#!/usr/bin/env bash
# Pictures of every window, light and dark, taken on a private Xvfb with openbox:
# build/screenshots/<window>-light.png and <window>-dark.png. The desktop's colour scheme comes
# from a stand-in portal on a private session bus, so the program decides about the dark theme
# exactly as it does on a real desktop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TINTOREL_BUILD_DIR:-$root/build}"
out="$build/screenshots"

"$root/scripts/deps.sh"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel 2 --target tintorel_screenshots tintorel_portal_stub
main_window=""
if cmake --build "$build" --parallel 2 --target tintorel >/dev/null 2>&1; then
    main_window="$build/app/tintorel"
else
    echo "the main window does not build; its pictures are left out" >&2
fi

work="$(mktemp -d)"
pids=()
cleanup() {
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
    "$build/gui/tintorel_portal_stub" "$value" >"$work/portal" &
    portal_pid=$!
    for _ in $(seq 100); do grep -q ready "$work/portal" 2>/dev/null && break; sleep 0.05; done

    QT_QPA_PLATFORM=xcb "$build/gui/tintorel_screenshots" "$out" "$scheme"

    if [ -n "$main_window" ]; then
        # A copy of the program with English chosen, so that its settings stay in $work.
        mkdir -p "$work/app"
        cp "$main_window" "$work/app/tintorel"
        printf '[Main]\r\nLanguage=English\r\n' >"$work/app/tintorel.ini"
        QT_QPA_PLATFORM=xcb "$work/app/tintorel" &
        app_pid=$!
        window=""
        for _ in $(seq 100); do
            window="$(xdotool search --onlyvisible --name '^Tintorel$' 2>/dev/null | head -n1 || true)"
            [ -n "$window" ] && break
            sleep 0.1
        done
        if [ -n "$window" ]; then
            sleep 1
            # The client area and the frame openbox put around it.
            info="$(xwininfo -id "$window")"
            X="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
            Y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
            WIDTH="$(sed -n 's/.*Width: *//p' <<<"$info")"
            HEIGHT="$(sed -n 's/.*Height: *//p' <<<"$info")"
            extents="$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')"
            IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
            "$build/gui/tintorel_screenshots" --grab "$((X - left))" "$((Y - top))" \
                "$((WIDTH + left + right))" "$((HEIGHT + top + bottom))" "$out/main-$scheme.png" &&
                echo "$out/main-$scheme.png"
            # The first menu of the menu bar, opened with a click.
            xdotool mousemove "$((X + 30))" "$((Y + 10))" click 1
            sleep 1
            "$build/gui/tintorel_screenshots" --grab "$((X - left))" "$((Y - top))" \
                "$((WIDTH + left + right))" "$((HEIGHT + top + bottom))" "$out/main-menu-$scheme.png" &&
                echo "$out/main-menu-$scheme.png"
            xdotool key Escape
        else
            echo "the main window did not appear" >&2
        fi
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi

    kill "$portal_pid" "$bus_pid" 2>/dev/null || true
    wait "$portal_pid" "$bus_pid" 2>/dev/null || true
done
echo "pictures in $out"
