#pragma once

#include "common/SensorFacts.h"
#include "common/SensorRowReader.h"
#include "data/BranchStatement.h"
#include "reports/HourlyGraphsPage.h"
#include "reports/HourlyGraphsQueries.h"
#include "reports/HourlyLogLoader.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kelvra {

class Tds;

// Reads what the graph screens show from the server.
using GraphSensorLoad = SensorRowLoad;

// A sensor's row, as both graph screens read it.
GraphSensorLoad loadGraphSensor(Tds& ds, const QString& department, const QString& sensorId);

struct GraphDayLoad
{
    enum class Stage
    {
        QueryFailed,
        NoDay,
        Loaded
    };
    Stage stage = Stage::QueryFailed;
    QString obsData{};
    QString actionTaken{};
};

// A sensor's day for a day key "yyyymmdd", read by View or by the print.
GraphDayLoad loadGraphDay(Tds& ds, const QString& department, const QString& sensorId,
                          const QString& dayKey, HourlyGraphsRead read);

// One printed sensor's page of the hourly graphs, read as the print reads it: its own day
// (none: an empty table and the axes reset), its own chart and manual-entry note.
struct HourlyGraphsPageLoad
{
    GraphDayLoad::Stage stage = GraphDayLoad::Stage::QueryFailed;
    HourlyGraphsPageData page{};
};

HourlyGraphsPageLoad loadHourlyGraphsPage(Tds& ds, const QString& department,
                                          const ListedSensorRow& sensor, const QString& dayKey,
                                          const HourlyGraphsOptions& options, QChar decimalSign);

// One page per listed sensor, each with its own day: the window's print and the report
// command read the same pages. `unloaded` runs for a sensor whose day has no row or could not
// be read (its page keeps an empty table); the pages end there when it returns false.
using GraphDayNotLoaded = std::function<bool(const QString& sensorId, GraphDayLoad::Stage stage)>;
QList<HourlyGraphsPageData> loadHourlyGraphsPrintPages(Tds& ds, const QString& department,
                                                       const QList<ListedSensorRow>& sensors,
                                                       const QString& dayKey,
                                                       const HourlyGraphsOptions& options,
                                                       QChar decimalSign,
                                                       const GraphDayNotLoaded& unloaded);

} // namespace kelvra
