/*
 * Reads one sensor's month for the monthly graphs and turns it into a printed page.
 * loadMonthlyGraphsPage first builds the page with the sensor block and a reset chart. It replaces
 * the chart and the day table only when the month loaded. loadMonthlyGraphsPrintPages runs it for
 * each listed sensor through loadSensorPages, passing Loaded as the stage that counts as read.
 */
#include "reports/MonthlyGraphsLoader.h"

namespace kelvra {

MonthlyGraphsPageLoad loadMonthlyGraphsPage(Tds& ds, const QString& department,
                                            const ListedSensorRow& sensor, const QString& monthKey,
                                            const MonthlyGraphsOptions& options, QChar decimalSign)
{
    // The facts hold the limits in the options' unit, so the axis range and point colours follow
    // "Fahrenheit".
    const SensorFacts facts = SensorFacts::fromRow(sensor.row, options.unit());
    MonthlyGraphsPageLoad load;
    // The table starts empty for every page: never another sensor's days.
    load.page = {graphSensor(sensor.sensorId, facts, decimalSign),
                 monthlyChartReset(observationAxisTitle(facts.unitLetter())),
                 {}};
    const MonthLoad month = loadMonth(ds, department, sensor.sensorId, monthKey);
    // The stage is carried out so the print can report NoRows or QueryFailed; the page then keeps
    // the reset chart and the empty table.
    load.stage = month.stage;
    if (month.stage == MonthLoad::Stage::Loaded) {
        MonthlyGraphsMonth plotted = plotMonth(month.rows, facts, options, decimalSign);
        load.page.chart = std::move(plotted.plot);
        load.page.days = plotted.days;
    }
    return load;
}

QList<MonthlyGraphsPageData> loadMonthlyGraphsPrintPages(Tds& ds, const QString& department,
                                                         const QList<ListedSensorRow>& sensors,
                                                         const QString& monthKey,
                                                         const MonthlyGraphsOptions& options,
                                                         QChar decimalSign,
                                                         const MonthNotLoaded& unloaded)
{
    return loadSensorPages(
        sensors,
        [&](const ListedSensorRow& listed) {
            return loadMonthlyGraphsPage(ds, department, listed, monthKey, options, decimalSign);
        },
        MonthLoad::Stage::Loaded, unloaded);
}

} // namespace kelvra
