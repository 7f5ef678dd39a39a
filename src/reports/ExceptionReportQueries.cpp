/*
 * Builds the SQL the exception report reads: the sensor's row, and its CALL_EVENT rows over a date
 * range with one statement per calendar year. Each BranchStatement is built from the same quoted
 * parts twice, once as one text and once through SqlStatement::lines.
 */
#include "reports/ExceptionReportQueries.h"

#include "common/DateText.h"

#include <algorithm>

namespace kelvra {

BranchStatement exceptionSensorQuery(const QString& department, const QString& sensorId)
{
    return {SqlStatement(" Select * from SENSORS Where SENSOR_ID = ")
                << quoted(sensorId) << " And DEPT = " << quoted(department),
            SqlStatement::lines({" Select * from SENSORS",
                                 SqlStatement(" Where SENSOR_ID = ") << quoted(sensorId),
                                 SqlStatement(" And DEPT = ") << quoted(department)})};
}

QList<BranchStatement> exceptionEventQueries(const QString& department, const QString& sensorId,
                                             QDate first, QDate last, QChar separator)
{
    QList<std::pair<QDate, QDate>> years = splitByYear(first, last);
    // Reversed so that the newest year's statement comes first, matching the DESC order within
    // each statement.
    std::reverse(years.begin(), years.end());
    QList<BranchStatement> statements;
    for (const auto& [from, to] : years) {
        // Bounds each statement with a text Between on the year's first and last day, plus a LIKE
        // given the separator and the year: "/2023" for a 2023 span with '/'.
        const SqlStatement range = SqlStatement(" AND DATE Between ")
                                   << quoted(usDate(from, separator)) << " AND "
                                   << quoted(usDate(to, separator)) << " AND DATE like "
                                   << quotedLikeEnd(separator + QString::number(from.year()));
        SqlStatement ado = SqlStatement(" Select * from CALL_EVENT Where SENSOR_ID = ")
                           << quoted(sensorId) << " And DEPT = " << quoted(department) << range
                           << " ORDER by DATE DESC,TIME DESC";
        SqlStatement mysql = SqlStatement::lines(
            {" Select * from CALL_EVENT", SqlStatement(" Where SENSOR_ID = ") << quoted(sensorId),
             SqlStatement(" And DEPT = ") << quoted(department), range,
             " ORDER by DATE DESC,TIME DESC"});
        statements.append({ado, mysql});
    }
    return statements;
}

} // namespace kelvra
