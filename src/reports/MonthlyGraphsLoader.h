#pragma once

#include "reports/HourlyGraphsLoader.h"
#include "reports/MonthlyGraphsPage.h"
#include "reports/MonthlyLogLoader.h"

namespace kelvra {

class Tds;

// One printed sensor's page of the monthly graphs, read as the print reads it: its own month
// (none: an empty table and the chart reset) and its own chart.
struct MonthlyGraphsPageLoad
{
    MonthLoad::Stage stage = MonthLoad::Stage::QueryFailed;
    MonthlyGraphsPageData page{};
};

MonthlyGraphsPageLoad loadMonthlyGraphsPage(Tds& ds, const QString& department,
                                            const ListedSensorRow& sensor, const QString& monthKey,
                                            const MonthlyGraphsOptions& options, QChar decimalSign);

// One page per listed sensor, each with its own month: the window's print and the report
// command read the same pages. `unloaded` runs for a sensor whose month has no rows or could
// not be read (its page keeps an empty table); the pages end there when it returns false.
QList<MonthlyGraphsPageData> loadMonthlyGraphsPrintPages(Tds& ds, const QString& department,
                                                         const QList<ListedSensorRow>& sensors,
                                                         const QString& monthKey,
                                                         const MonthlyGraphsOptions& options,
                                                         QChar decimalSign,
                                                         const MonthNotLoaded& unloaded);

} // namespace kelvra
