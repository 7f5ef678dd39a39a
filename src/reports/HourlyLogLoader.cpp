/*
 * Reads the hourly log's data from the server: a sensor's row, then its day's row, plus lists of
 * sensors to print. loadHourlyDay runs its two queries in order and records in stage how far it
 * got, so callers can tell a failed query from a missing row. Every path closes the dataset it
 * opened. loadHourlyPageRows relies on loadHourlyDay to fill a printed page's rows from that
 * sensor's own day.
 */
#include "reports/HourlyLogLoader.h"

#include "common/SensorRowReader.h"
#include "data/DataAccess.h"
#include "data/Tds.h"
#include "reports/HourlyLogQueries.h"

namespace kelvra {

HourlyDayLoad loadHourlyDay(Tds& ds, const QString& department, const QString& sensorId,
                            const QString& dayKey)
{
    HourlyDayLoad load;
    {
        const BranchOutcome opened = ds.open(ds.AdoView, hourlySensorQuery(department, sensorId));
        // The branch is recorded before the ok check, so a caller sees it even when the sensor
        // query fails.
        load.branch = opened.branch();
        Dataset& rows = opened.rows();
        if (!opened.ok()) {
            CloseSql(rows);
            return load;
        }
        if (AtEnd(rows)) {
            CloseSql(rows);
            load.stage = HourlyDayLoad::Stage::NoSensor;
            return load;
        }
        // Only the first matching sensor row is read.
        load.sensor = readSensorRow(rows);
        CloseSql(rows);
    }
    const BranchOutcome opened = ds.open(ds.AdoView, hourlyDayQuery(department, sensorId, dayKey));
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        CloseSql(rows);
        load.stage = HourlyDayLoad::Stage::DayQueryFailed;
        return load;
    }
    if (AtEnd(rows)) {
        CloseSql(rows);
        load.stage = HourlyDayLoad::Stage::NoDay;
        return load;
    }
    load.obsData = ReadField(rows, QStringLiteral("OBS_DATA")).asText();
    load.actionTaken = ReadField(rows, QStringLiteral("ACTION_TAKEN")).asText();
    CloseSql(rows);
    load.stage = HourlyDayLoad::Stage::Loaded;
    return load;
}

std::optional<QList<ListedSensorRow>> loadListedSensors(Tds& ds, const BranchStatement& list)
{
    const BranchOutcome opened = ds.open(ds.AdoQuery, list);
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        CloseSql(rows);
        return std::nullopt;
    }
    QList<ListedSensorRow> sensors;
    // The list is read to the end before returning, so it is complete before any sensor's day is
    // queried.
    for (; !AtEnd(rows); NextRow(rows))
        sensors.append(
            {ReadField(rows, QStringLiteral("SENSOR_ID")).asText(), readSensorRow(rows)});
    CloseSql(rows);
    return sensors;
}

std::optional<QList<ListedSensorRow>> loadHourlyPrintSensors(Tds& ds, const QString& department,
                                                             const QString& sensorId)
{
    return loadListedSensors(ds, hourlyPrintListQuery(department, sensorId));
}

HourlyDayLoad::Stage loadHourlyPageRows(Tds& ds, const QString& department, const QString& dayKey,
                                        const HourlyLogOptions& options, QChar decimalSign,
                                        HourlyLogPageData& page)
{
    // The rows are cleared first, so a page never keeps an earlier load's rows when this load does
    // not reach Loaded.
    page.rows.reset();
    const HourlyDayLoad load = loadHourlyDay(ds, department, page.sensorId, dayKey);
    if (load.stage == HourlyDayLoad::Stage::Loaded)
        page.rows = fillHourlyLog(load.obsData, load.sensor->type, isManualEntry(load.actionTaken),
                                  options, decimalSign)
                        .rows;
    return load.stage;
}

} // namespace kelvra
