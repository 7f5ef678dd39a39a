#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What one run of the report command asks for, read from its arguments. No database here.
namespace kelvra::cli {

enum class OutputFormat
{
    Pdf,
    Csv,
    Json
};

// Which period option a report takes.
enum class ReportPeriod
{
    Day,   // --day, default today
    Month, // --month, default this month
    Range, // --from and --to, default today to today
    Now    // none: the current readings
};

// The options a report accepts beyond the common ones.
struct ReportTraits
{
    QString name;
    ReportPeriod period = ReportPeriod::Day;
    QList<OutputFormat> formats;
    bool exceptionsOnly = false; // takes --exceptions-only
    bool humidity = false;       // takes --no-humidity
    bool zone = false;           // takes --tz and --fail-on-alarm
};

struct ReportRequest
{
    QString report;
    QString userId;
    QString department;
    QString sensorId; // empty: every active sensor of the department
    QDate day;        // Day; the first day of the month for Month
    QDate from;       // Range
    QDate to;
    QString settingsPath = QStringLiteral("Database/sensordb.db");
    bool celsius = false;
    bool exceptionsOnly = false;
    bool noHumidity = false;
    QString zone = QStringLiteral("EST");
    bool failOnAlarm = false;
    OutputFormat format = OutputFormat::Pdf;
    QString outputPath;  // "-" for standard output
    bool verify = false; // audit: check the whole chain instead of listing a period

    bool isAudit() const;

    bool toStandardOutput() const { return outputPath == QLatin1String("-"); }
};

// The audit trail's listing and check: not a report of the server, so not in the catalog.
inline const QString auditCommandName = QStringLiteral("audit");
// Both the listing and the check need the rights of the user administration.
inline const QString auditAccessName = QStringLiteral("USER ACCOUNTS");

struct ParsedArguments
{
    bool help = false;
    std::optional<ReportRequest> request;
    QString error; // why the arguments are not a request (bad usage)
};

// Reads the arguments after the program name. `reports` are the known reports; `today` fills
// the default periods.
ParsedArguments parseReportArguments(const QStringList& arguments,
                                     const QList<ReportTraits>& reports, QDate today);

// The whole --help text.
QString usageText();

} // namespace kelvra::cli
