/*
 * Runs the command from end to end. It parses the arguments, answers --help or a usage error, then
 * checks and opens the settings database before handing off to a report run or an audit run. Both
 * runs first sign the user on for the needed access name. A report then opens the server, runs its
 * catalog entry and writes the PDF, CSV or JSON; an audit verifies the trail's chain or writes the
 * rows of a period. Every run that passes the settings check ends by appending one trail row with
 * its arguments and exit status.
 */
#include "cli/ReportProgram.h"

#include "cli/ReportCatalog.h"
#include "cli/ReportOutput.h"
#include "cli/ReportSignOn.h"
#include "common/Clock.h"
#include "common/PrintJob.h"
#include "data/AuditExport.h"
#include "data/AuditTrail.h"
#include "data/Tdf.h"
#include "data/Tds.h"

#include <QFileInfo>
#include <QTextStream>
#include <QTimeZone>

#include <iostream>
#include <string>

namespace kelvra::cli {

namespace {

void say(std::FILE* errors, const QString& text)
{
    QString lines = text;
    // CR LF and a lone CR both become LF, so a multi-line message prints one line per line. One
    // newline is added and the stream is flushed at once.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    std::fputs(lines.toLocal8Bit().constData(), errors);
    std::fputc('\n', errors);
    std::fflush(errors);
}

// KELVRA_PASSWORD, else the first line of standard input.
QString readPassword()
{
    if (qEnvironmentVariableIsSet("KELVRA_PASSWORD"))
        return qEnvironmentVariable("KELVRA_PASSWORD");
    std::string line;
    // At the end of input with no line, the password is empty, and the sign-on decides what that
    // means.
    if (!std::getline(std::cin, line))
        return {};
    // A line ended by CR LF loses its CR, so a password piped from a CRLF file still matches.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

std::optional<QString> writeResult(const ReportRequest& request, const ReportResult& result)
{
    switch (request.format) {
    case OutputFormat::Pdf:
        // The PDF writer gets the temporary path and draws the result's pages into it.
        return writeAtomically(request.outputPath, [&result](const QString& path) {
            return writePdfFile(path, result.drawPages);
        });
    case OutputFormat::Csv:
        return writeBytesAtomically(request.outputPath, csvText(result.csv));
    case OutputFormat::Json:
        return writeBytesAtomically(request.outputPath,
                                    result.json.toJson(QJsonDocument::Indented));
    }
    // Reached only for a format value outside the three cases.
    return QStringLiteral("No output was chosen.");
}

ExitStatus refusal(std::FILE* errors, const ReportSignOn& signOn)
{
    say(errors, signOn.message);
    // Exit 3 when the sign-on could not read its data; exit 2 for every other refusal.
    return signOn.outcome == ReportSignOn::Outcome::Unreadable ? ExitUnreadable : ExitRefused;
}

// A report of the server: sign on with its access name, read it and write the file.
int runReport(const ReportRequest& request, const ReportEntry& entry, Tdf& df, AuditTrail& audit,
              const Clock& clock, const QDateTime& now, std::FILE* errors)
{
    // Sign-on comes before the server is opened, so a refused user never reaches the server.
    const ReportSignOn signOn =
        signOnForReport(df, audit, clock, request.userId, readPassword(), entry.accessName);
    if (signOn.outcome != ReportSignOn::Outcome::Granted)
        return refusal(errors, signOn);

    QStringList serverErrors;
    // Connection errors are collected by the callback and shown only when no branch is configured;
    // if there are none, a fixed message is used.
    Tds ds(df, [&serverErrors](const QString& text) { serverErrors.append(text); });
    if (ds.branch() == Branch::None) {
        say(errors, serverErrors.isEmpty() ? QStringLiteral("No server database is configured")
                                           : serverErrors.join(u'\n'));
        return ExitUnreadable;
    }

    const ReportJob job{ds,  request,          WorkstationFormats::fromSystem(),
                        now, clock.timeZone(), signOn.userName};
    const ReportResult result = entry.run(job);
    for (const QString& message : result.messages)
        say(errors, message);
    // Results with exit 3 or 4 return here with their messages already said and no file written.
    if (result.status != ExitWritten)
        return result.status;
    if (const std::optional<QString> why = writeResult(request, result)) {
        say(errors, *why);
        return ExitUnreadable;
    }
    // The alarm status is given only after the file was written, so --fail-on-alarm still writes
    // the readings.
    return request.failOnAlarm && result.needsAttention ? ExitAlarm : ExitWritten;
}

// The audit trail: the rows of a period of the workstation's days, or the check of the chain.
int runAudit(const ReportRequest& request, Tdf& df, AuditTrail& audit, const Clock& clock,
             std::FILE* errors)
{
    const ReportSignOn signOn =
        signOnForReport(df, audit, clock, request.userId, readPassword(), auditAccessName);
    if (signOn.outcome != ReportSignOn::Outcome::Granted)
        return refusal(errors, signOn);

    if (request.verify) {
        const AuditCheck check = audit.verify();
        if (!check.readable) {
            say(errors, check.message());
            return ExitUnreadable;
        }
        if (!check.intact) {
            say(errors, check.message());
            return ExitAuditBroken;
        }
        // The message of an intact chain goes to standard output, not to the error stream.
        std::fputs((check.message() + u'\n').toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        return ExitWritten;
    }

    const QTimeZone zone = clock.timeZone();
    // The period covers whole days in the workstation's zone, from midnight of --from up to
    // midnight after --to. A --from equal to --to gives that one day. The bounds are then
    // converted to UTC for the query.
    const QDateTime from(request.from, QTime(0, 0), zone);
    const QDateTime to(request.to.addDays(1), QTime(0, 0), zone);
    QList<AuditRow> rows;
    if (const SqlOutcome read = audit.list(from.toUTC(), to.toUTC(), &rows); !read) {
        say(errors, QStringLiteral("The audit trail could not be read: ") + read.error());
        return ExitUnreadable;
    }
    if (rows.isEmpty()) {
        say(errors, QStringLiteral("NO AUDIT RECORDS FOUND"));
        return ExitNothing;
    }
    // Any format other than JSON writes CSV; the parser allows only CSV and JSON for audit.
    const QByteArray text = request.format == OutputFormat::Json ? auditJson(rows) : auditCsv(rows);
    if (const std::optional<QString> why = writeBytesAtomically(request.outputPath, text)) {
        say(errors, *why);
        return ExitUnreadable;
    }
    return ExitWritten;
}

} // namespace

int runReportProgram(const QStringList& arguments, std::FILE* errors)
{
    SystemClock clock;
    const QDateTime now = clock.now();
    const ParsedArguments parsed = parseReportArguments(arguments, reportTraits(), now.date());
    if (parsed.help) {
        std::fputs(usageText().toLocal8Bit().constData(), stdout);
        return ExitWritten;
    }
    if (!parsed.request) {
        say(errors, QStringLiteral("kelvra-report: ") + parsed.error + QStringLiteral("\n"));
        std::fputs(usageText().toLocal8Bit().constData(), errors);
        return ExitUsage;
    }
    const ReportRequest& request = *parsed.request;
    // audit has no catalog entry; a null entry later selects runAudit.
    const ReportEntry* entry = request.isAudit() ? nullptr : findReport(request.report);
    // An entry without a run is known to the parser but not built in. That is a usage error (exit
    // 1), found before any database is touched.
    if (entry && !entry->run) {
        say(errors,
            QStringLiteral("kelvra-report: %1 is not available in this build").arg(request.report));
        return ExitUsage;
    }

    // The settings database is read, never created, by a report run.
    const QFileInfo settings(request.settingsPath);
    // A missing path or a folder fails isFile, and a file without read permission fails
    // isReadable; either gives exit 3.
    if (!settings.isFile() || !settings.isReadable()) {
        say(errors, QStringLiteral("The settings database %1 cannot be read.")
                        .arg(settings.absoluteFilePath()));
        return ExitUnreadable;
    }
    Tdf df(request.settingsPath);
    if (const SqlOutcome opened = df.openLocalDatabase(); !opened) {
        say(errors, QStringLiteral("The settings database %1 cannot be read: %2")
                        .arg(settings.absoluteFilePath(), opened.error()));
        return ExitUnreadable;
    }

    AuditTrail audit(df, clock);
    const int status = entry ? runReport(request, *entry, df, audit, clock, now, errors)
                             : runAudit(request, df, audit, clock, errors);
    // Every run that reached the settings is recorded, refused ones too; the arguments never
    // hold the password. The report is already written: a trail that cannot be written is
    // said, not turned into a failed run.
    if (const SqlOutcome recorded = audit.append(
            {request.userId, AuditEvent::reportRun, reportRunDetails(arguments, status)});
        !recorded)
        say(errors, QStringLiteral("The audit trail could not be written: ") + recorded.error());
    return status;
}

} // namespace kelvra::cli
