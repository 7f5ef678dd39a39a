/*
 * Builds each statement in two texts, one per branch: a single line for the ADO branch and
 * separate lines for MySQL. Both texts hold the same conditions in the same order, and every value
 * goes in through quoted.
 */
#include "reports/DailySignoutQueries.h"

namespace kelvra {

BranchStatement signoutSensorQuery(const QString& department, const QString& sensorId)
{
    SqlStatement ado(" Select * from SENSORS Where SENSOR_ID = ");
    ado << quoted(sensorId) << " And Dept =" << quoted(department);
    // The MySQL text puts each clause on its own line but keeps the same spacing as the ADO text.
    return {ado, SqlStatement::lines({" Select * from SENSORS",
                                      SqlStatement(" Where SENSOR_ID = ") << quoted(sensorId),
                                      SqlStatement(" And Dept =") << quoted(department)})};
}

BranchStatement signoutDayQuery(const QString& department, const QString& sensorId,
                                const QString& dayKey, bool signedOnly)
{
    SqlStatement ado(" Select * from OBSERVATIONS Where OBS_DATE = ");
    ado << quoted(dayKey) << " And SENSOR_ID = " << quoted(sensorId)
        << " And Dept =" << quoted(department);
    // signedOnly adds the ACCEPTED_BY condition to both texts, so both branches filter alike.
    if (signedOnly)
        ado << " And ACCEPTED_BY NOT LIKE ''";
    SqlStatement mysql = SqlStatement::lines({" Select * from OBSERVATIONS",
                                              SqlStatement(" Where OBS_DATE = ") << quoted(dayKey),
                                              SqlStatement(" And SENSOR_ID = ") << quoted(sensorId),
                                              SqlStatement(" And Dept =") << quoted(department)});
    if (signedOnly)
        mysql = SqlStatement::lines({mysql, " And ACCEPTED_BY NOT LIKE ''"});
    return {ado, mysql};
}

} // namespace kelvra
