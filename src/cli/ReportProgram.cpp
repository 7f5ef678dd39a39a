#include "cli/ReportProgram.h"

#include "cli/ReportCatalog.h"
#include "cli/ReportOutput.h"
#include "cli/ReportSignOn.h"
#include "common/Clock.h"
#include "common/PrintJob.h"
#include "data/Tdf.h"
#include "data/Tds.h"

#include <QFileInfo>
#include <QTextStream>

#include <iostream>
#include <string>

namespace kelvra::cli {

namespace {

void say(std::FILE* errors, const QString& text)
{
    QString lines = text;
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
    if (!std::getline(std::cin, line))
        return {};
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

std::optional<QString> writeResult(const ReportRequest& request, const ReportResult& result)
{
    switch (request.format) {
    case OutputFormat::Pdf:
        return writeAtomically(request.outputPath, [&result](const QString& path) {
            return writePdfFile(path, result.drawPages);
        });
    case OutputFormat::Csv:
        return writeBytesAtomically(request.outputPath, csvText(result.csv));
    case OutputFormat::Json:
        return writeBytesAtomically(request.outputPath,
                                    result.json.toJson(QJsonDocument::Indented));
    }
    return QStringLiteral("No output was chosen.");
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
    const ReportEntry& entry = *findReport(request.report);
    if (!entry.run) {
        say(errors,
            QStringLiteral("kelvra-report: %1 is not available in this build").arg(request.report));
        return ExitUsage;
    }

    // The settings database is read, never created, by a report run.
    const QFileInfo settings(request.settingsPath);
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

    const ReportSignOn signOn =
        signOnForReport(df, request.userId, readPassword(), entry.accessName);
    if (signOn.outcome != ReportSignOn::Outcome::Granted) {
        say(errors, signOn.message);
        return signOn.outcome == ReportSignOn::Outcome::Unreadable ? ExitUnreadable : ExitRefused;
    }

    QStringList serverErrors;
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
    if (result.status != ExitWritten)
        return result.status;
    if (const std::optional<QString> why = writeResult(request, result)) {
        say(errors, *why);
        return ExitUnreadable;
    }
    return request.failOnAlarm && result.needsAttention ? ExitAlarm : ExitWritten;
}

} // namespace kelvra::cli
