/*
 * Builds the pairs of statement texts a print run uses, one `ado` text and one `mysql` text per
 * BranchStatement, and fills a report header from the department row. The two query builders only
 * build text. LoadDepartmentHeader opens the header statement through Tds, reads the name and
 * address columns of the first row, and closes the dataset on every path.
 */
#include "common/PrintQueries.h"

#include "data/DataAccess.h"
#include "data/Tds.h"

namespace kelvra {

BranchStatement departmentHeaderQuery(ReportKind kind, const QString& department)
{
    // Exception reports and hourly graphs spell the column REG_NAME and the other kinds spell it
    // REG_Name; the two statements differ only in that spelling.
    const bool upperCaseName =
        kind == ReportKind::ExceptionReport || kind == ReportKind::HourlyGraphs;
    SqlStatement ado = upperCaseName ? SqlStatement(" Select * from REG Where REG_NAME=")
                                     : SqlStatement(" Select * from REG Where REG_Name=");
    ado << quoted(department);
    // The second text matches the department against DEPT rather than against the name column.
    return {ado, SqlStatement::lines(
                     {"Select * from REG", SqlStatement(" Where DEPT=") << quoted(department)})};
}

BranchStatement printSensorsQuery(ReportKind kind, const QString& department,
                                  const QString& sensorId)
{
    const bool chosen = !sensorId.isEmpty();
    const bool hourly = kind == ReportKind::HourlyLog || kind == ReportKind::HourlyGraphs;

    SqlStatement ado;
    if (hourly) {
        ado = SqlStatement(" Select * from SENSORS Where STATUS_FLAG = -1And DEPT = ")
              << quoted(department);
        if (chosen)
            ado << " And SENSOR_ID = " << quoted(sensorId);
    } else {
        ado = SqlStatement(" Select * from SENSORS Where STATUS_FLAG = -1");
        if (chosen) {
            // Monthly graphs write no space between '=' and the quoted ID; every other non-hourly
            // kind writes one.
            if (kind == ReportKind::MonthlyGraphs)
                ado << " And SENSOR_ID =" << quoted(sensorId);
            else
                ado << " And SENSOR_ID = " << quoted(sensorId);
        }
        ado << " And DEPT = " << quoted(department);
    }
    ado << " Order by SENSOR_ID";

    SqlStatement mysql = SqlStatement::lines({" Select * from SENSORS", " Where STATUS_FLAG = -1"});
    // Both optional conditions are built first, each starting on a new line, so the order below
    // can place them per kind.
    const SqlStatement sensorLine = SqlStatement("\n And SENSOR_ID = ") << quoted(sensorId);
    const SqlStatement departmentLine = SqlStatement("\n And DEPT = ") << quoted(department);
    // The order follows the first text: hourly kinds test DEPT before SENSOR_ID, the others
    // SENSOR_ID first. For example, HourlyLog with department "A" and an empty sensor ID gives the
    // status line, the DEPT line and the order line only.
    if (hourly) {
        mysql << departmentLine;
        if (chosen)
            mysql << sensorLine;
    } else {
        if (chosen)
            mysql << sensorLine;
        mysql << departmentLine;
    }
    mysql << "\n Order by SENSOR_ID";
    return {ado, mysql};
}

bool LoadDepartmentHeader(Tds& ds, ReportKind kind, const QString& department,
                          const QString& userText, DepartmentHeader& header, QString* error)
{
    header.name.clear();
    header.address1.clear();
    header.address2.clear();
    header.lastLine.clear();
    header.user = userText;
    const BranchOutcome opened = ds.open(ds.AdoView, departmentHeaderQuery(kind, department));
    Dataset& row = opened.rows();
    // The dataset is closed on this path as well before returning.
    if (opened.failed()) {
        if (error)
            *error = opened.error();
        CloseSql(row);
        return true;
    }
    // Only the first row is read; any further matching rows are ignored.
    const bool found = !AtEnd(row);
    if (found) {
        header.name = ReadField(row, QStringLiteral("REG_NAME")).asText();
        header.address1 = ReadField(row, QStringLiteral("ADDRESS1")).asText();
        header.address2 = ReadField(row, QStringLiteral("ADDRESS2")).asText();
        header.lastLine = ReadField(row, QStringLiteral("CSZ")).asText();
    }
    CloseSql(row);
    return found;
}

} // namespace kelvra
