/*
 * Builds the query for one sensor's row, matched on both sensor id and department: one line for
 * SQL Server, and three joined lines for MySQL.
 */
#include "setup/SensorSetupQueries.h"

namespace kelvra {

BranchStatement sensorRecord(const QString& sensorId, const QString& department)
{
    return {SqlStatement(" Select * from SENSORS Where SENSOR_ID = ")
                << quoted(sensorId) << " And DEPT = " << quoted(department),
            SqlStatement::lines({" Select * from SENSORS",
                                 SqlStatement(" Where SENSOR_ID = ") << quoted(sensorId),
                                 SqlStatement(" And DEPT = ") << quoted(department)})};
}

} // namespace kelvra
