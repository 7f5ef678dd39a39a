/*
 * Picks the sensors a monthly graphs print covers, through the print sensor list that the reports
 * share.
 */
#include "reports/MonthlyGraphsQueries.h"

#include "common/PrintQueries.h"

namespace kelvra {

BranchStatement monthlyGraphsPrintListQuery(const QString& department, const QString& sensorId)
{
    return printSensorsQuery(ReportKind::MonthlyGraphs, department, sensorId);
}

} // namespace kelvra
