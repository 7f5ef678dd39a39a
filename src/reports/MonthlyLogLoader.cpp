/*
 * Reads the monthly log's data through Tds: a sensor row, one sensor's OBSERVATIONS rows for a
 * month, the observation days and the sensors to print. Each reader opens its statement on the
 * AdoView and closes the dataset after both failure and success. A failed open is reported by the
 * stage or by an empty optional. loadMonthlyPrintPages combines these readers into one page per
 * listed sensor.
 */
#include "reports/MonthlyLogLoader.h"

#include "common/SensorRowReader.h"
#include "data/DataAccess.h"
#include "data/Tds.h"
#include "reports/MonthlyLogQueries.h"

namespace kelvra {

MonthlySensorLoad loadMonthlySensor(Tds& ds, const QString& department, const QString& sensorId)
{
    return loadSensorRow(ds, monthlySensorQuery(department, sensorId));
}

MonthLoad loadMonth(Tds& ds, const QString& department, const QString& sensorId,
                    const QString& monthKey)
{
    // On a failed open, load is returned with its default stage and no rows.
    MonthLoad load;
    const BranchOutcome opened =
        ds.open(ds.AdoView, monthlyMonthQuery(department, sensorId, monthKey));
    Dataset& rows = opened.rows();
    // A failed open is still closed with CloseSql before returning.
    if (!opened.ok()) {
        CloseSql(rows);
        return load;
    }
    for (; !AtEnd(rows); NextRow(rows))
        load.rows.append({ReadField(rows, QStringLiteral("OBS_DATE")).asText(),
                          ReadField(rows, QStringLiteral("AVG_FOR_DAY")).asText(),
                          ReadField(rows, QStringLiteral("OBS_DATA")).asText(),
                          ReadField(rows, QStringLiteral("ACTION_TAKEN")).asText(),
                          ReadField(rows, QStringLiteral("ACCEPTED_BY")).asText()});
    CloseSql(rows);
    // An opened query with no rows counts as NoRows, not as a failure, so callers can tell an
    // empty month from an unreadable one.
    load.stage = load.rows.isEmpty() ? MonthLoad::Stage::NoRows : MonthLoad::Stage::Loaded;
    return load;
}

// Returns none when the query fails; an empty list means the query ran and found no days.
std::optional<QStringList> loadObservationDays(Tds& ds, const QString& department)
{
    const BranchOutcome opened = ds.open(ds.AdoView, monthlyDaysQuery(department));
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        CloseSql(rows);
        return std::nullopt;
    }
    QStringList days;
    for (; !AtEnd(rows); NextRow(rows))
        days.append(ReadField(rows, QStringLiteral("OBS_DATE")).asText());
    CloseSql(rows);
    return days;
}

std::optional<QList<ListedSensorRow>> loadMonthlyPrintSensors(Tds& ds, const QString& department,
                                                              const QString& sensorId)
{
    return loadListedSensors(ds, monthlyPrintListQuery(department, sensorId));
}

QList<MonthlyLogPageData> loadMonthlyPrintPages(Tds& ds, const QString& department,
                                                const QList<ListedSensorRow>& sensors,
                                                const QString& monthKey, TemperatureUnit unit,
                                                QChar decimalSign, const MonthNotLoaded& unloaded)
{
    // Each page is paired with its load stage so that loadSensorPages can compare it with the
    // Loaded stage passed below.
    struct PageLoad
    {
        MonthlyLogPageData page;
        MonthLoad::Stage stage;
    };
    return loadSensorPages(
        sensors,
        [&](const ListedSensorRow& listed) {
            // Each page starts with the sensor and an empty day table, with stage QueryFailed, so
            // a sensor whose month did not load prints an empty table.
            PageLoad load{{listed.sensorId, monthlySensor(listed.row, unit, decimalSign), {}},
                          MonthLoad::Stage::QueryFailed};
            const MonthLoad month = loadMonth(ds, department, listed.sensorId, monthKey);
            load.stage = month.stage;
            if (month.stage == MonthLoad::Stage::Loaded)
                load.page.days = loadDayTable(month.rows, load.page.sensor.type);
            return load;
        },
        MonthLoad::Stage::Loaded, unloaded);
}

} // namespace kelvra
