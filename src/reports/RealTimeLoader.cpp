/*
 * Reads the real-time view's data. loadSensorLists builds the department's active sensors,
 * loadReadout reads one sensor's limits and today's observation row, and runRefresh walks the
 * refresh's sensors and passes each readout to it. Each statement is opened on AdoView, and its
 * dataset is closed with CloseSql on both the success and the failure path. A failed open comes
 * back as std::nullopt, which callers handle differently from an empty result.
 */
#include "reports/RealTimeLoader.h"

#include "common/DateText.h"
#include "data/DataAccess.h"
#include "data/Tds.h"
#include "reports/RealTimeQueries.h"

namespace kelvra::realtime {

namespace {

// Every row's first column of a MySQL-only statement; none when it could not be opened.
std::optional<QStringList> mySqlColumn(Tds& ds, const SqlStatement& statement,
                                       const QString& column)
{
    // The same statement is passed for both branches, so it runs whichever database is active.
    const BranchOutcome outcome = ds.open(ds.AdoView, {statement, statement});
    if (!outcome.ok()) {
        CloseSql(outcome.rows());
        return std::nullopt;
    }
    QStringList values;
    for (Dataset& rows = outcome.rows(); !AtEnd(rows); NextRow(rows))
        values.append(ReadField(rows, column).asText());
    CloseSql(outcome.rows());
    return values;
}

} // namespace

std::optional<QList<ListedSensor>> loadSensorLists(Tds& ds, const QString& department,
                                                   const std::function<void()>& idsLoaded)
{
    const BranchOutcome outcome = ds.open(ds.AdoView, activeSensors(department));
    if (!outcome.ok()) {
        CloseSql(outcome.rows());
        return std::nullopt;
    }
    QList<ListedSensor> sensors;
    // Only the non-MySQL branch reads location and type in this first pass; on MySQL the pass
    // collects IDs alone.
    const bool mysql = outcome.branch() == Branch::MySql;
    for (Dataset& rows = outcome.rows(); !AtEnd(rows); NextRow(rows)) {
        ListedSensor sensor;
        sensor.id = ReadField(rows, "SENSOR_ID").asText();
        if (!mysql) {
            sensor.location = ReadField(rows, "LOCATION").asText();
            sensor.type = ReadField(rows, "SENSOR_TYPE").asText();
        }
        sensors.append(sensor);
    }
    CloseSql(outcome.rows());
    if (!mysql)
        return sensors;
    // Called once the IDs are known, before any per-sensor MySQL query runs.
    if (idsLoaded)
        idsLoaded();

    // The MySQL lists are filled one column at a time, every row adding an entry; a sensor
    // ID stored twice in the department would make the lists differ in length, so each ID
    // takes its first row's value.
    for (ListedSensor& sensor : sensors) {
        const std::optional<QStringList> locations =
            mySqlColumn(ds, sensorLocationMySql(sensor.id, department), "LOCATION");
        // Any failed column query discards everything read so far and returns none. value(0)
        // yields an empty string when a sensor has no row.
        if (!locations)
            return std::nullopt;
        sensor.location = locations->value(0);
    }
    for (ListedSensor& sensor : sensors) {
        const std::optional<QStringList> types =
            mySqlColumn(ds, sensorTypeMySql(sensor.id, department), "SENSOR_TYPE");
        if (!types)
            return std::nullopt;
        sensor.type = types->value(0);
    }
    return sensors;
}

std::optional<SensorReadout> loadReadout(Tds& ds, const QString& department,
                                         const QString& sensorId, const QString& dayKey)
{
    SensorReadout readout;
    {
        const BranchOutcome outcome = ds.open(ds.AdoView, sensorRow(department, sensorId));
        if (!outcome.ok()) {
            CloseSql(outcome.rows());
            return std::nullopt;
        }
        Dataset& rows = outcome.rows();
        if (!AtEnd(rows)) {
            SensorLimitsRow row;
            row.type = ReadField(rows, "SENSOR_TYPE").asText();
            row.expectedValue = ReadField(rows, "EXPECTED_VALUE").asDouble();
            row.maxDeviation = ReadField(rows, "MAX_DEVIATION").asDouble();
            row.alarm = int(ReadField(rows, "ALARM").asInt());
            row.rhExpected = ReadField(rows, "RH_EXPECTED").asDouble();
            row.rhMaxDeviation = ReadField(rows, "RH_MAX_DEV").asDouble();
            readout.sensor = row;
        }
        CloseSql(rows);
    }
    // Without a sensor row, the readout comes back with neither sensor nor today, and no
    // observation query runs. A failed open returns none instead.
    if (!readout.sensor)
        return readout;
    const BranchOutcome outcome =
        ds.open(ds.AdoView, todaysObservations(dayKey, department, sensorId));
    if (!outcome.ok()) {
        CloseSql(outcome.rows());
        return std::nullopt;
    }
    Dataset& rows = outcome.rows();
    // Only the first row is read. obsDataReadable records whether the dataset has an OBS_DATA
    // field at all.
    if (!AtEnd(rows)) {
        TodayRow today;
        today.obsData = ReadField(rows, "OBS_DATA").asText();
        today.lastObs = ReadField(rows, "LAST_OBS").asText();
        today.error = int(ReadField(rows, "error").asInt());
        today.obsDataReadable = rows.hasField("OBS_DATA");
        readout.today = today;
    }
    CloseSql(rows);
    return readout;
}

void runRefresh(Tds& ds, const QString& department, RealTimeRefresh& refresh,
                const std::function<void(int)>& beforeSensor)
{
    const QList<ListedSensor> sensors = refresh.sensors();
    // The day key is computed once from the settings' time, so every sensor in one refresh reads
    // the same day.
    const QString day = dayKey(refresh.settings().now.date());
    for (int index = 0; index < sensors.size(); ++index) {
        const ListedSensor& sensor = sensors[index];
        if (beforeSensor)
            beforeSensor(index);
        const std::optional<SensorReadout> readout = loadReadout(ds, department, sensor.id, day);
        // A failed read is reported through failQuery and ends the refresh. add returning false
        // also stops before the remaining sensors.
        if (!readout) {
            refresh.failQuery();
            return;
        }
        if (!refresh.add(*readout))
            return;
    }
}

} // namespace kelvra::realtime
