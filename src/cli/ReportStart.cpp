/*
 * Holds the first reads shared by the printed reports, each of which either ends the run with a
 * ReportResult or gives nullopt so the report goes on.
 */
#include "cli/ReportStart.h"

#include "common/PrintQueries.h"

namespace kelvra::cli {

std::optional<ReportResult> loadReportHeader(const ReportJob& job, ReportKind kind,
                                             DepartmentHeader& header)
{
    QString error;
    // A false return means the department has no registration. A true return with the error set
    // means it could not be read, so the false case must be tested first.
    if (!LoadDepartmentHeader(job.ds, kind, job.request.department,
                              footerUserText(QStringLiteral("Logged On: ") + job.userName), header,
                              &error))
        return ReportResult::nothing(QStringLiteral("REGISTRATION FILE NOT FOUND"));
    if (!error.isEmpty())
        return ReportResult::unreadable(error);
    return std::nullopt;
}

std::optional<ReportResult> refuseSensorList(const std::optional<QList<ListedSensorRow>>& sensors)
{
    if (!sensors)
        return ReportResult::unreadable(QStringLiteral("the sensor list"));
    if (sensors->isEmpty())
        return ReportResult::nothing(QStringLiteral("NO SENSOR RECORDS FOUND"));
    return std::nullopt;
}

} // namespace kelvra::cli
