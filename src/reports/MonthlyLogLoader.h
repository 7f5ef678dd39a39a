#pragma once

#include "common/SensorFacts.h"
#include "common/SensorRowReader.h"
#include "data/BranchStatement.h"
#include "reports/HourlyLogLoader.h"
#include "reports/MonthlyLogModel.h"
#include "reports/MonthlyLogPage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelvra {

class Tds;

// Reads what the monthly log shows from the server.
using MonthlySensorLoad = SensorRowLoad;

MonthlySensorLoad loadMonthlySensor(Tds& ds, const QString& department, const QString& sensorId);

struct MonthLoad
{
    enum class Stage
    {
        QueryFailed,
        NoRows,
        Loaded
    };
    Stage stage = Stage::QueryFailed;
    QList<MonthRow> rows{};
};

// A sensor's rows of a month key "yyyymm".
MonthLoad loadMonth(Tds& ds, const QString& department, const QString& sensorId,
                    const QString& monthKey);

// The department's distinct OBS_DATE values, newest first; none when the query failed.
std::optional<QStringList> loadObservationDays(Tds& ds, const QString& department);

// The whole print list in SENSOR_ID order, read before any sensor's month is, so that the
// month queries can never replace it; none when its query could not be opened.
std::optional<QList<ListedSensorRow>> loadMonthlyPrintSensors(Tds& ds, const QString& department,
                                                              const QString& sensorId);

// One page per listed sensor, each with its own month: a table emptied first, so a failed
// query prints no other month. `unloaded` runs for a sensor whose month has no rows or could
// not be read (the page keeps an empty table); the pages end there when it returns false.
using MonthNotLoaded = std::function<bool(const QString& sensorId, MonthLoad::Stage stage)>;
QList<MonthlyLogPageData> loadMonthlyPrintPages(Tds& ds, const QString& department,
                                                const QList<ListedSensorRow>& sensors,
                                                const QString& monthKey, TemperatureUnit unit,
                                                QChar decimalSign, const MonthNotLoaded& unloaded);

} // namespace kelvra
