#!/usr/bin/env bash
# Times the whole kelvra-report process printing the monthly log of a department of 100 active
# sensors to PDF, on both branches, and its start-up share: a run that stops after signing on
# and the first server query (an unregistered department) against a full run.
#
#   bench/report_command_bench.sh PORT [BUILD_DIR] [RUNS]
#
# The database kelvra_monthly_bench is made by monthly_log_bench (100 active "T" and "TRH"
# sensors in PHARMACY with November 2026); the test MariaDB must run on 127.0.0.1:PORT.
set -euo pipefail
port=${1:?port of the test MariaDB}
build=$(cd "${2:-build}" && pwd)
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work "$build/bench/monthly_log_bench" --port "$port" --runs 1 >/dev/null

report="$build/src/cli/kelvra-report"
settings() { # folder type provider
    "$build/tools/localsettings/localsettings" --settings-db "$1/Database/sensordb.db" \
        --type "$2" ${3:+--provider "$3"} --address "127.0.0.1:$port" \
        --database kelvra_monthly_bench --user monitor --password monitor-pw >/dev/null
    python3 - "$1/Database/sensordb.db" <<'PY'
import base64, hashlib, os, sqlite3, sys
salt = os.urandom(16)
key = hashlib.pbkdf2_hmac("sha256", b"bench-pw-1", salt, 120000, 32)
stored = "pbkdf2-sha256$120000$%s$%s" % (base64.b64encode(salt).decode(), base64.b64encode(key).decode())
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO USERS (USER_ID, USER_NAME, USER_PASSWORD, ACCESS_LIST, "
           "STATUS_FLAG) VALUES ('BENCH', 'Bench User', ?, 'MONTHLY LOGS', -1)", (stored,))
db.commit()
PY
}

seconds() { # folder args... -> wall seconds of one run
    local start end
    start=$(date +%s.%N)
    (cd "$1" && shift && KELVRA_PASSWORD=bench-pw-1 "$report" "$@" >/dev/null 2>&1) || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

for branch in "mySQL|mySQL|" "SQL Server branch|SQL 2005|MariaDB Unicode"; do
    IFS='|' read -r label type provider <<<"$branch"
    folder="$work/$type"
    mkdir -p "$folder"
    settings "$folder" "$type" "$provider"
    full=0 start=0 bare=0
    for ((i = 0; i < runs; ++i)); do
        bare=$(echo "$bare + $(seconds "$folder" --help)" | bc -l)
        full=$(echo "$full + $(seconds "$folder" monthly-log --user BENCH --dept PHARMACY \
            --month 2026-11 --pdf "$folder/month.pdf")" | bc -l)
        start=$(echo "$start + $(seconds "$folder" monthly-log --user BENCH --dept NOWHERE \
            --month 2026-11 --pdf "$folder/none.pdf")" | bc -l)
    done
    pages=$(pdfinfo "$folder/month.pdf" | awk '/^Pages:/ {print $2}')
    printf '%s: %d pages in %.3f s per run, %.1f pages/s; start-up to the first query %.3f s (%.0f%%), of which the bare process and Qt %.3f s\n' \
        "$label" "$pages" "$(echo "$full / $runs" | bc -l)" "$(echo "$pages * $runs / $full" | bc -l)" \
        "$(echo "$start / $runs" | bc -l)" "$(echo "100 * $start / $full" | bc -l)" \
        "$(echo "$bare / $runs" | bc -l)"
done
