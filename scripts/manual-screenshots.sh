#!/usr/bin/env bash
# Takes the manual's screenshots from a demo installation and writes them, as PNGs, to
# docs/manual/images (commit them; the build only renders the manual).
#   scripts/manual-screenshots.sh [BUILD_FOLDER]      (default build/)
# Starts a private MariaDB on 127.0.0.1:$MANUAL_SHOTS_PORT (default 33062) in a temporary
# folder, fills it with the demo collector, runs the screenshot tool on a virtual display and
# stops the server again. A screen is one line in the list below:
#   shot NAME MENU_ITEM [STEP...]
# MENU_ITEM is the objectName of the main window's menu item ("sign-on" and "main" are the
# main window before and after signing on). Steps, by objectName, before the picture:
# DATE_BOX=DAYS sets a date box to today plus DAYS, COMBO_BOX=TEXT the text of a combo box,
# click=BUTTON clicks a button; after the picture,
# print=BUTTON prints, and the first printed page becomes NAME-page.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
port=${MANUAL_SHOTS_PORT:-33062}
images="$top/docs/manual/images"

shots=()
shot() { local IFS=:; shots+=("$*"); }

shot sign-on              sign-on
shot main-window          main
shot build-information    BuildInformation1
shot change-password      ChangeYourPassword1
shot company-registration CompanyRegistration1
shot sensor-setup         Sensors1
shot user-accounts        users1
shot alarm-call-list      AlarmCallList1
shot server-config        ServerConfig1
shot server-config-sql    ServerConfig1   "ComboBox1=SQL 2005"
shot server-admin         ServerDatabaseAdmin1
shot sensor-readings      CheckALLSensor1
shot daily-signout        DailySignout1
shot hourly-log           Real_Time_Table print=Print_Button
shot monthly-log          DataLogs1       print=print_btn
shot exception-report     CALL_LOG        DateTimePicker1=-27 click=view_btn print=print_button
shot hourly-graphs       HourlyGraphs1   print=print_btn
shot monthly-graphs      MonthlyGraphs1  print=print_btn
# A new screen is one line here (the tool opens what src/main registers); name its pictures
# in docs/manual.

cmake --build "$build" --target manualshots democollector localsettings >/dev/null
work=$(mktemp -d)
cleanup() {
    "$top/scripts/testdb-stop.sh" "$work/db"
    rm -rf "$work"
}
trap cleanup EXIT
"$top/scripts/testdb-start.sh" "$work/db" "$port" >/dev/null
"$build/tools/democollector/democollector" --port "$port" --user monitor \
    --password monitor-pw --database sensors --departments 3 --sensors 12 --days 28 >/dev/null
"$build/tools/localsettings/localsettings" --settings-db "$work/demo/Database/sensordb.db" \
    --type mySQL --address "127.0.0.1:$port" --database sensors --user monitor \
    --password monitor-pw >/dev/null

mkdir -p "$work/shots" "$images"
# A US workstation: its date formats are the ones the collector writes.
(cd "$work/demo" && LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/tools/manualshots/manualshots" --out "$work/shots" "${shots[@]}")
for pdf in "$work"/shots/*.pdf; do
    [ -e "$pdf" ] || continue
    pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$pdf" "${pdf%.pdf}-page"
    rm "$pdf"
done
cp "$work"/shots/*.png "$images/"
echo "Screenshots written to $images"
