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

} // namespace kelvra
