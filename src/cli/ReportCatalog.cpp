/*
 * Holds the fixed list of reports the command knows. Each entry pairs the report's traits with the
 * access name the user must hold and the function that runs it. Callers can look a report up by
 * name. The file also makes the two standard failure results and the shared leading columns of a
 * CSV row.
 */
#include "cli/ReportCatalog.h"

#include "common/AccessList.h"

namespace kelvra::cli {

ReportResult ReportResult::nothing(const QString& message)
{
    // Exit status 4, with one message for standard error and no output.
    ReportResult result;
    result.status = ExitNothing;
    result.messages.append(message);
    return result;
}

ReportResult ReportResult::unreadable(const QString& error)
{
    ReportResult result;
    result.status = ExitUnreadable;
    // Exit status 3; the message names what could not be read after a fixed opening.
    result.messages.append(QStringLiteral("The server could not be read: ") + error);
    return result;
}

const QList<ReportEntry>& reportCatalog()
{
    using F = OutputFormat;
    // A report plugs in here: its traits, its access name and its run.
    static const QList<ReportEntry> entries{
        {{"hourly-log", ReportPeriod::Day, {F::Pdf, F::Csv}, true, false, false},
         AccessName::HourlyLogs,
         runHourlyLog},
        {{"exceptions", ReportPeriod::Range, {F::Pdf, F::Csv}, false, false, false},
         AccessName::ExceptionReport,
         runExceptions},
        {{"monthly-log", ReportPeriod::Month, {F::Pdf, F::Csv}, true, false, false},
         AccessName::MonthlyLogs,
         runMonthlyLog},
        {{"hourly-graph", ReportPeriod::Day, {F::Pdf, F::Csv}, false, true, false},
         AccessName::HourlyGraphs,
         runHourlyGraph},
        {{"monthly-graph", ReportPeriod::Month, {F::Pdf, F::Csv}, false, true, false},
         AccessName::MonthlyGraphs,
         runMonthlyGraph},
        {{"readings", ReportPeriod::Now, {F::Json, F::Csv}, false, false, true},
         AccessName::SensorReadings,
         runReadings},
    };
    return entries;
}

QList<ReportTraits> reportTraits()
{
    QList<ReportTraits> traits;
    for (const ReportEntry& entry : reportCatalog())
        traits.append(entry.traits);
    return traits;
}

const ReportEntry* findReport(const QString& name)
{
    for (const ReportEntry& entry : reportCatalog())
        if (entry.traits.name == name)
            return &entry;
    return nullptr;
}

QStringList csvLine(const QString& department, const QString& sensorId, const QString& date,
                    const QStringList& cells)
{
    QStringList line{department, sensorId, date};
    for (const QString& cell : cells)
        line.append(cell.trimmed());
    return line;
}

} // namespace kelvra::cli
