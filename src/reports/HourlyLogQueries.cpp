/*
 * Builds the hourly log's statements. Each one returns two forms of the same query: a single
 * string and the same clauses as separate lines, with every value passed through quoted.
 */
#include "reports/HourlyLogQueries.h"

#include "common/PrintQueries.h"

namespace kelvra {

BranchStatement hourlySensorQuery(const QString& department, const QString& sensorId)
{
    SqlStatement ado(" Select * from SENSORS Where SENSOR_ID = ");
    ado << quoted(sensorId) << "And DEPT = " << quoted(department);
    return {ado, SqlStatement::lines({" Select * from SENSORS",
                                      SqlStatement(" Where SENSOR_ID = ") << quoted(sensorId),
                                      SqlStatement(" And DEPT = ") << quoted(department)})};
}

BranchStatement hourlyDayQuery(const QString& department, const QString& sensorId,
                               const QString& dayKey)
{
    // The single-string form reads only OBS_DATA and ACTION_TAKEN, while the line form selects
    // every column of the row.
    SqlStatement ado(" Select OBS_DATA,ACTION_TAKEN from OBSERVATIONS Where OBS_DATE = ");
    ado << quoted(dayKey) << " And SENSOR_ID = " << quoted(sensorId)
        << " And DEPT = " << quoted(department);
    return {ado, SqlStatement::lines({" Select * from OBSERVATIONS",
                                      SqlStatement(" Where OBS_DATE = ") << quoted(dayKey),
                                      SqlStatement(" And SENSOR_ID = ") << quoted(sensorId),
                                      SqlStatement(" And DEPT = ") << quoted(department)})};
}

// Delegates to the print sensor list that the reports share, keyed by ReportKind::HourlyLog.
BranchStatement hourlyPrintListQuery(const QString& department, const QString& sensorId)
{
    return printSensorsQuery(ReportKind::HourlyLog, department, sensorId);
}

} // namespace kelvra
