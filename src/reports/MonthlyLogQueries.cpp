/*
 * Builds the monthly log's statements. Each is a BranchStatement that pairs a single-string form
 * with a multi-line form of the same query, with the department, sensor ID and month pattern
 * inserted through quoted.
 */
#include "reports/MonthlyLogQueries.h"

#include "common/PrintQueries.h"

namespace kelvra {

BranchStatement monthlyDaysQuery(const QString& department)
{
    SqlStatement ado(" Select distinct OBS_DATE from OBSERVATIONS Where DEPT = ");
    ado << quoted(department) << " Order by OBS_DATE desc";
    return {ado, SqlStatement::lines({" Select distinct OBS_DATE from OBSERVATIONS",
                                      SqlStatement(" Where DEPT = ") << quoted(department),
                                      " Order by OBS_DATE desc"})};
}

BranchStatement monthlySensorQuery(const QString& department, const QString& sensorId)
{
    SqlStatement ado(" Select * from SENSORS Where SENSOR_ID = ");
    ado << quoted(sensorId) << " And DEPT = " << quoted(department);
    // The second form differs from the first only in the table name's spelling and the upper-case
    // "AND".
    return {ado, SqlStatement::lines({"Select * from Sensors",
                                      SqlStatement(" Where SENSOR_ID = ") << quoted(sensorId),
                                      SqlStatement(" AND DEPT = ") << quoted(department)})};
}

BranchStatement monthlyMonthQuery(const QString& department, const QString& sensorId,
                                  const QString& monthKey)
{
    // The LIKE pattern is the month key followed by "%", so every OBS_DATE beginning with the six
    // "yyyymm" characters matches, which covers each day of that month.
    const QString pattern = monthKey + QStringLiteral("%");
    SqlStatement ado(" Select * from OBSERVATIONS Where OBS_DATE like ");
    ado << quoted(pattern) << " And SENSOR_ID = " << quoted(sensorId)
        << " And DEPT = " << quoted(department) << " Order by OBS_DATE";
    return {ado, SqlStatement::lines({" Select * from OBSERVATIONS",
                                      SqlStatement(" Where OBS_DATE like ") << quoted(pattern),
                                      SqlStatement(" And SENSOR_ID = ") << quoted(sensorId),
                                      SqlStatement(" And DEPT = ") << quoted(department),
                                      " Order by OBS_DATE"})};
}

BranchStatement monthlyPrintListQuery(const QString& department, const QString& sensorId)
{
    // Uses the shared print-sensor query with the monthly report kind.
    return printSensorsQuery(ReportKind::MonthlyLog, department, sensorId);
}

} // namespace kelvra
