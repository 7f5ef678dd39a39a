/*
 * Builds the SQL statements the hourly graphs read: the sensor's row, one day's OBSERVATIONS row,
 * and the print's sensor list. Each BranchStatement holds the same statement twice, once built as
 * a single statement and once split into separate lines. The monthly graphs reuse the sensor
 * statement.
 */
#include "reports/HourlyGraphsQueries.h"

#include "common/PrintQueries.h"

namespace kelvra {

BranchStatement graphSensorQuery(const QString& department, const QString& sensorId)
{
    SqlStatement ado(" Select * from SENSORS Where SENSOR_ID = ");
    // Each value goes through quoted, and the department filter comes after the sensor id in both
    // forms.
    ado << quoted(sensorId) << " And DEPT = " << quoted(department);
    return {ado, SqlStatement::lines({" Select * from SENSORS",
                                      SqlStatement(" Where SENSOR_ID = ") << quoted(sensorId),
                                      SqlStatement(" And DEPT = ") << quoted(department)})};
}

BranchStatement hourlyGraphsDayQuery(const QString& department, const QString& sensorId,
                                     const QString& dayKey, HourlyGraphsRead read)
{
    // The two reads differ only by the blank before the quoted day key; everything after that is
    // identical.
    const SqlText where = read == HourlyGraphsRead::View ? SqlText(" Where OBS_DATE =")
                                                         : SqlText(" Where OBS_DATE = ");
    SqlStatement ado(" Select * from OBSERVATIONS");
    ado << where << quoted(dayKey) << " And SENSOR_ID = " << quoted(sensorId)
        << " And DEPT = " << quoted(department) << " Order by OBS_DATE";
    return {ado, SqlStatement::lines(
                     {" Select * from OBSERVATIONS", SqlStatement(where) << quoted(dayKey),
                      SqlStatement(" And SENSOR_ID = ") << quoted(sensorId),
                      SqlStatement(" And DEPT = ") << quoted(department), " Order by OBS_DATE"})};
}

BranchStatement hourlyGraphsPrintListQuery(const QString& department, const QString& sensorId)
{
    return printSensorsQuery(ReportKind::HourlyGraphs, department, sensorId);
}

} // namespace kelvra
