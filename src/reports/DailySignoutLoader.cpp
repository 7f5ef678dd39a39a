/*
 * Loads a daily sign-out in two steps on one SignoutDayLoad. loadSignoutSensor reads the sensor's
 * row and leaves the stage at DayQueryFailed. loadSignoutDay then sets the stage to NoDay, Loaded
 * or DayQueryFailed. Each step records the branch of its own query and closes the dataset on every
 * path.
 */
#include "reports/DailySignoutLoader.h"

#include "common/SensorRowReader.h"
#include "data/DataAccess.h"
#include "data/Tds.h"
#include "reports/DailySignoutQueries.h"

namespace kelvra {

SignoutDayLoad loadSignoutSensor(Tds& ds, const QString& department, const QString& sensorId)
{
    SignoutDayLoad load;
    const BranchOutcome opened = ds.open(ds.AdoView, signoutSensorQuery(department, sensorId));
    load.branch = opened.branch();
    Dataset& rows = opened.rows();
    // A failed sensor query keeps the default stage SensorQueryFailed, with the query's error
    // text.
    if (!opened.ok()) {
        load.error = opened.error();
        CloseSql(rows);
        return load;
    }
    if (AtEnd(rows)) {
        CloseSql(rows);
        load.stage = SignoutDayLoad::Stage::NoSensor;
        return load;
    }
    // Only the first matching row is read; any further rows are dropped when the dataset closes.
    load.sensor = readSensorRow(rows);
    CloseSql(rows);
    load.stage = SignoutDayLoad::Stage::DayQueryFailed; // until the day is read
    return load;
}

void loadSignoutDay(Tds& ds, SignoutDayLoad& load, const QString& department,
                    const QString& sensorId, const QString& dayKey, bool signedOnly)
{
    // The branch is overwritten here, so after this call it is the day query's branch, not the
    // sensor query's.
    const BranchOutcome opened =
        ds.open(ds.AdoView, signoutDayQuery(department, sensorId, dayKey, signedOnly));
    load.branch = opened.branch();
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        load.stage = SignoutDayLoad::Stage::DayQueryFailed;
        load.error = opened.error();
        CloseSql(rows);
        return;
    }
    if (AtEnd(rows)) {
        CloseSql(rows);
        load.stage = SignoutDayLoad::Stage::NoDay;
        return;
    }
    // All five columns are read as text; signoutDayFields splits and converts them later.
    load.day.averages = ReadField(rows, QStringLiteral("AVG_FOR_DAY")).asText();
    load.day.obsData = ReadField(rows, QStringLiteral("OBS_DATA")).asText();
    load.day.actionTaken = ReadField(rows, QStringLiteral("ACTION_TAKEN")).asText();
    load.day.acceptedBy = ReadField(rows, QStringLiteral("ACCEPTED_BY")).asText();
    load.day.signTime = ReadField(rows, QStringLiteral("SIGN_TIME")).asText();
    CloseSql(rows);
    load.stage = SignoutDayLoad::Stage::Loaded;
}

} // namespace kelvra
