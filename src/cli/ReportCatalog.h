#pragma once

#include "cli/ReportRequest.h"
#include "common/WorkstationFormats.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>

namespace kelvra {
class PrintCanvas;
class Tds;
} // namespace kelvra

// The reports of the command: each one small entry that loads through the screens' loaders and
// hands back its pages (drawn by the screens' page code) and its rows.
namespace kelvra::cli {

// What a report run is given.
struct ReportJob
{
    Tds& ds;
    const ReportRequest& request;
    WorkstationFormats formats;
    QDateTime now;
    QTimeZone zone;
    QString userName; // the signed-on user's name, for the footer
};

// Exit statuses of the command.
enum ExitStatus
{
    ExitWritten = 0,
    ExitUsage = 1,
    ExitRefused = 2,
    ExitUnreadable = 3,
    ExitNothing = 4,
    ExitAlarm = 5,
    ExitAuditBroken = 6, // audit --verify found a row that does not match
};

struct ReportResult
{
    int status = ExitWritten;                    // ExitWritten, ExitUnreadable or ExitNothing
    QStringList messages;                        // for standard error
    std::function<void(PrintCanvas&)> drawPages; // the PDF
    QList<QStringList> csv;                      // header line first
    QJsonDocument json;
    bool needsAttention = false; // readings: some sensor is not in range

    static ReportResult nothing(const QString& message);
    static ReportResult unreadable(const QString& error);
};

using ReportRun = std::function<ReportResult(const ReportJob&)>;

struct ReportEntry
{
    ReportTraits traits;
    QString accessName;
    // Empty while a report is not built in.
    ReportRun run;
};

// Every report the command knows, in the order the usage lists them.
const QList<ReportEntry>& reportCatalog();
QList<ReportTraits> reportTraits();
const ReportEntry* findReport(const QString& name);

// The reports (one file each).
ReportResult runHourlyLog(const ReportJob& job);
ReportResult runExceptions(const ReportJob& job);
ReportResult runMonthlyLog(const ReportJob& job);
ReportResult runHourlyGraph(const ReportJob& job);
ReportResult runMonthlyGraph(const ReportJob& job);
ReportResult runReadings(const ReportJob& job);

// What the report rows share: the department, the sensor and the date first, then the cells
// trimmed of the blanks that align them on the page.
QStringList csvLine(const QString& department, const QString& sensorId, const QString& date,
                    const QStringList& cells);

} // namespace kelvra::cli
