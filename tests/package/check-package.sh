#!/usr/bin/env bash
# check-package.sh BUILD_FOLDER WITH_REPORT_COMMAND(0|1)
# Builds the package with cpack into a temporary folder, checks its files, links,
# dependencies and scripts, unpacks it with dpkg-deb -x (nothing is installed on the machine)
# and runs the unpacked launcher and report command from there.
set -euo pipefail
build=${1:?build folder}
with_report=${2:-0}
tmp=$(mktemp -d)
launcher_pid=
cleanup() {
    [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log" >&2
    exit 1
}
debs=("$tmp"/out/kelvra_*.deb)
[ -f "${debs[0]}" ] || { echo "no package was written" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Files and links.
dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$tmp/contents"
expect=(
    "./opt/Norvale_SP/bin/kelvra"
    "./opt/Norvale_SP/bin/kelvra-launch"
    "./opt/Norvale_SP/share/kelvra/alarm.bmp"
    "./opt/Norvale_SP/SP_Wireless_Manual.pdf"
    "./usr/bin/kelvra -> ../../opt/Norvale_SP/bin/kelvra-launch"
    "./usr/share/applications/kelvra.desktop"
    "./usr/share/icons/hicolor/scalable/apps/kelvra.svg"
)
if [ "$with_report" = 1 ]; then
    expect+=("./opt/Norvale_SP/bin/kelvra-report"
        "./usr/bin/kelvra-report -> ../../opt/Norvale_SP/bin/kelvra-report")
fi
for entry in "${expect[@]}"; do
    grep -qxF "$entry" "$tmp/contents" || fail "the package lacks $entry"
done
grep -q '^\./home\|^\./root\|/build/' "$tmp/contents" && fail "the package holds build or home paths"

# Dependencies: what dpkg-shlibdeps finds and what is loaded at run time.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 \
    libqt6printsupport6 libqt6sql6 libqt6sql6-sqlite libmariadb3 libodbc2 unixodbc odbcinst \
    odbc-mariadb tdsodbc fonts-liberation fonts-dejavu-core; do
    grep -qxF "$package" <<<"$depends" || fail "Depends does not name $package"
done
dpkg-deb -I "$deb" postinst >"$tmp/postinst" 2>/dev/null || fail "the package has no postinst"
for driver in FreeTDS "MariaDB Unicode"; do
    grep -qF "[$driver]" "$tmp/postinst" || fail "postinst does not register the ODBC driver $driver"
done

# The unpacked files.
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
cmp -s "$root/opt/Norvale_SP/share/kelvra/alarm.bmp" "$(dirname "$0")/../../src/reports/images/alarm.bmp" ||
    fail "alarm.bmp differs from the source"
head -c 5 "$root/opt/Norvale_SP/SP_Wireless_Manual.pdf" | grep -q '%PDF-' || fail "the manual is not a PDF"
grep -qx 'Exec=kelvra' "$root/usr/share/applications/kelvra.desktop" || fail "the desktop entry does not run kelvra"
grep -qx 'Icon=kelvra' "$root/usr/share/applications/kelvra.desktop" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/kelvra.desktop" || fail "desktop entry invalid"
fi
for program in "$root"/opt/Norvale_SP/bin/*; do
    [ -x "$program" ] || fail "$(basename "$program") is not executable"
    if [ "$(head -c 4 "$program" | tail -c 3)" = ELF ] && ldd "$program" | grep -q "not found"; then
        fail "$(basename "$program") misses libraries: $(ldd "$program" | grep 'not found' | tr '\n' ' ')"
    fi
done

# The launcher starts the program in the per-user folder, created 0700, whatever folder it
# is started from; the program's settings database appears there.
run_launcher() { # HOME XDG_DATA_HOME EXPECTED_FOLDER
    local home=$1 data_home=$2 folder=$3
    mkdir -p "$home" "$tmp/run" "$tmp/elsewhere"
    chmod 700 "$tmp/run"
    (cd "$tmp/elsewhere" && exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" \
        XDG_DATA_HOME="$data_home" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=offscreen \
        QT_LOGGING_RULES=kelvra.startup.info=true "$root/usr/bin/kelvra" >"$tmp/launch.log" 2>&1) &
    launcher_pid=$!
    local started=no
    for _ in $(seq 1 300); do
        if [ -f "$folder/Database/sensordb.db" ]; then started=yes; break; fi
        kill -0 "$launcher_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
    launcher_pid=
    if [ "$started" != yes ]; then
        fail "the launcher did not start the program in $folder"
        cat "$tmp/launch.log" >&2
        return
    fi
    [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is not 0700"
    [ ! -e "$tmp/elsewhere/Database" ] || fail "the program used the folder it was started from"
    grep -q 'starting as the first copy' "$tmp/launch.log" || fail "no start-up line in the log"
    rm -rf "$tmp/elsewhere/Database"
}
run_launcher "$tmp/home1" "" "$tmp/home1/.local/share/kelvra"
run_launcher "$tmp/home2" "$tmp/data" "$tmp/data/kelvra"
run_launcher "$tmp/home3" "relative/data" "$tmp/home3/.local/share/kelvra"

if [ "$with_report" = 1 ]; then
    if ! env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/kelvra-report" --help \
        >"$tmp/help.txt" 2>&1; then
        fail "kelvra-report --help failed"
        cat "$tmp/help.txt" >&2
    fi
    grep -q 'kelvra-report' "$tmp/help.txt" || fail "kelvra-report --help does not show the usage"
fi

[ "$failures" = 0 ] || exit 1
echo "package checked"
