/*
 * Reads a sensor's row and one day's OBSERVATIONS row from the server, and turns them into printed
 * hourly-graph pages. loadGraphDay opens the day statement and reports QueryFailed, NoDay or
 * Loaded, closing the dataset on every path. loadHourlyGraphsPage first builds a page with reset
 * axes and an empty table. It fills the chart, table and manual-entry flag only when the day
 * loaded. loadHourlyGraphsPrintPages runs that page load for each listed sensor through
 * loadSensorPages.
 */
#include "reports/HourlyGraphsLoader.h"

#include "common/SensorRowReader.h"
#include "data/DataAccess.h"
#include "data/Tds.h"

namespace kelvra {

GraphSensorLoad loadGraphSensor(Tds& ds, const QString& department, const QString& sensorId)
{
    return loadSensorRow(ds, graphSensorQuery(department, sensorId));
}

GraphDayLoad loadGraphDay(Tds& ds, const QString& department, const QString& sensorId,
                          const QString& dayKey, HourlyGraphsRead read)
{
    GraphDayLoad load;
    // When the open fails, the stage stays at its default QueryFailed, and the dataset is still
    // closed before returning.
    const BranchOutcome opened =
        ds.open(ds.AdoView, hourlyGraphsDayQuery(department, sensorId, dayKey, read));
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        CloseSql(rows);
        return load;
    }
    // Only the first row is read; any further rows the statement returns are ignored.
    if (AtEnd(rows)) {
        load.stage = GraphDayLoad::Stage::NoDay;
    } else {
        load.stage = GraphDayLoad::Stage::Loaded;
        load.obsData = ReadField(rows, QStringLiteral("OBS_DATA")).asText();
        load.actionTaken = ReadField(rows, QStringLiteral("ACTION_TAKEN")).asText();
    }
    CloseSql(rows);
    return load;
}

HourlyGraphsPageLoad loadHourlyGraphsPage(Tds& ds, const QString& department,
                                          const ListedSensorRow& sensor, const QString& dayKey,
                                          const HourlyGraphsOptions& options, QChar decimalSign)
{
    // The facts are built for the options' unit, and plotHourlyDay takes its limits, shown values
    // and axis title from them.
    const SensorFacts facts = SensorFacts::fromRow(sensor.row, options.unit());
    HourlyGraphsPageLoad load;
    // The table starts empty for every page: never another sensor's hours.
    load.page = {graphSensor(sensor.sensorId, facts, decimalSign),
                 hourlyAxisReset(options.unit()),
                 {},
                 options.humidity,
                 false};
    const GraphDayLoad day =
        loadGraphDay(ds, department, sensor.sensorId, dayKey, HourlyGraphsRead::Print);
    load.stage = day.stage;
    // For NoDay or QueryFailed the page keeps its reset axes, empty table and unset manual-entry
    // flag. The stage is still returned so the caller can report it.
    if (day.stage == GraphDayLoad::Stage::Loaded) {
        HourlyGraphsDay plotted =
            plotHourlyDay(day.obsData, day.actionTaken, facts, options, decimalSign);
        load.page.chart = std::move(plotted.plot);
        load.page.table = plotted.table;
        load.page.manualEntry = plotted.manualEntry;
    }
    return load;
}

QList<HourlyGraphsPageData> loadHourlyGraphsPrintPages(Tds& ds, const QString& department,
                                                       const QList<ListedSensorRow>& sensors,
                                                       const QString& dayKey,
                                                       const HourlyGraphsOptions& options,
                                                       QChar decimalSign,
                                                       const GraphDayNotLoaded& unloaded)
{
    // Loaded counts as success. Any other stage calls `unloaded`, and a false answer discards
    // every page collected so far.
    return loadSensorPages(
        sensors,
        [&](const ListedSensorRow& listed) {
            return loadHourlyGraphsPage(ds, department, listed, dayKey, options, decimalSign);
        },
        GraphDayLoad::Stage::Loaded, unloaded);
}

} // namespace kelvra
