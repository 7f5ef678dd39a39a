/*
 * Parses the command's arguments into one ReportRequest. The first argument names the report, or
 * audit, and the rest are options checked against that report's traits. Flags stand alone, value
 * options take the next argument, and each option may appear once. Any inconsistency ends in a
 * ParsedArguments that carries only an error text. After the loop, the required options, the
 * output format and the period options are checked, and dates not given default to today or this
 * month. usageText is the help printed for --help and after a usage error.
 */
#include "cli/ReportRequest.h"

#include <QRegularExpression>

namespace kelvra::cli {

namespace {

std::optional<QDate> isoDay(const QString& text)
{
    // The shape check demands exactly four, two and two digits. fromString then rejects dates that
    // do not exist, such as month 13 or the 31st of a 30-day month.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional(day) : std::nullopt;
}

std::optional<QDate> isoMonth(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    // Appending "-01" turns a month into its first day, so only the year and month are checked;
    // month 00 or 13 fails.
    const QDate day = QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? std::optional(day) : std::nullopt;
}

QString formatName(OutputFormat format)
{
    // The option's spelling, used only in the "does not write" error.
    switch (format) {
    case OutputFormat::Pdf:
        return QStringLiteral("--pdf");
    case OutputFormat::Csv:
        return QStringLiteral("--csv");
    case OutputFormat::Json:
        return QStringLiteral("--json");
    }
    return {};
}

// audit --from --to (--csv | --json), or audit --verify.
const ReportTraits& auditTraits()
{
    // Only the name, the Range period and the CSV and JSON formats are given; the other traits
    // keep their default values.
    static const ReportTraits traits{
        auditCommandName, ReportPeriod::Range, {OutputFormat::Csv, OutputFormat::Json}};
    return traits;
}

} // namespace

bool ReportRequest::isAudit() const
{
    // audit is told apart only by its name, which parseReportArguments copies from the traits.
    return report == auditCommandName;
}

ParsedArguments parseReportArguments(const QStringList& arguments,
                                     const QList<ReportTraits>& reports, QDate today)
{
    ParsedArguments parsed;
    // Each failure returns a copy with the error set and no request, so callers test the request
    // to tell success from failure.
    const auto fail = [&parsed](const QString& why) {
        parsed.error = why;
        parsed.request.reset();
        return parsed;
    };
    // --help or -h anywhere wins over every other argument, even invalid ones.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        parsed.help = true;
        return parsed;
    }
    if (arguments.isEmpty())
        return fail(QStringLiteral("no report named"));

    const ReportTraits* traits = nullptr;
    // audit has its own traits, outside the catalog list passed in.
    if (arguments.first() == auditCommandName)
        traits = &auditTraits();
    for (const ReportTraits& known : reports)
        if (known.name == arguments.first())
            traits = &known;
    if (!traits)
        return fail(QStringLiteral("unknown report \"%1\"").arg(arguments.first()));

    ReportRequest request;
    request.report = traits->name;
    std::optional<QString> day, month, from, to;
    std::optional<OutputFormat> format;
    QStringList seen;
    const bool audit = request.isAudit();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        // Only option names are recorded, not their values, since each value is skipped by the ++i
        // below. So repeating any option fails, while two different output options pass here and
        // are caught later.
        if (seen.contains(option))
            return fail(QStringLiteral("%1 given twice").arg(option));
        seen.append(option);
        // The five flags take no value; each is refused unless the report's traits, or audit for
        // --verify, allow it.
        const bool flag =
            option == QLatin1String("--celsius") || option == QLatin1String("--exceptions-only") ||
            option == QLatin1String("--no-humidity") ||
            option == QLatin1String("--fail-on-alarm") || option == QLatin1String("--verify");
        if (flag) {
            if (option == QLatin1String("--verify")) {
                if (!audit)
                    return fail(QStringLiteral("%1 does not take --verify").arg(traits->name));
                request.verify = true;
            } else if (option == QLatin1String("--celsius")) {
                if (audit)
                    return fail(QStringLiteral("audit does not take --celsius"));
                request.celsius = true;
            } else if (option == QLatin1String("--exceptions-only")) {
                if (!traits->exceptionsOnly)
                    return fail(
                        QStringLiteral("%1 does not take --exceptions-only").arg(traits->name));
                request.exceptionsOnly = true;
            } else if (option == QLatin1String("--no-humidity")) {
                if (!traits->humidity)
                    return fail(QStringLiteral("%1 does not take --no-humidity").arg(traits->name));
                request.noHumidity = true;
            } else {
                // --fail-on-alarm is gated on the same zone trait as --tz, so only a report with
                // that trait accepts it.
                if (!traits->zone)
                    return fail(
                        QStringLiteral("%1 does not take --fail-on-alarm").arg(traits->name));
                request.failOnAlarm = true;
            }
            continue;
        }
        // The value is taken before the option name is checked, so an unknown option as the last
        // argument is reported as needing a value rather than as unknown.
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("%1 needs a value").arg(option));
        const QString value = arguments[++i];
        if (option == QLatin1String("--user"))
            request.userId = value;
        else if (option == QLatin1String("--dept"))
            request.department = value;
        else if (option == QLatin1String("--sensor"))
            request.sensorId = value;
        else if (option == QLatin1String("--settings"))
            request.settingsPath = value;
        else if (option == QLatin1String("--day"))
            day = value;
        else if (option == QLatin1String("--month"))
            month = value;
        else if (option == QLatin1String("--from"))
            from = value;
        else if (option == QLatin1String("--to"))
            to = value;
        else if (option == QLatin1String("--tz")) {
            if (!traits->zone)
                return fail(QStringLiteral("%1 does not take --tz").arg(traits->name));
            // Only these four names are accepted, and the value is stored as given.
            static const QStringList zones{"EST", "CST", "MST", "PST"};
            if (!zones.contains(value))
                return fail(QStringLiteral("--tz takes EST, CST, MST or PST"));
            request.zone = value;
        } else if (option == QLatin1String("--pdf") || option == QLatin1String("--csv") ||
                   option == QLatin1String("--json")) {
            // The seen check catches the same output option twice; this check catches two
            // different ones, such as --pdf with --csv.
            if (format)
                return fail(QStringLiteral("one output only: --pdf, --csv or --json"));
            format = option == QLatin1String("--pdf")   ? OutputFormat::Pdf
                     : option == QLatin1String("--csv") ? OutputFormat::Csv
                                                        : OutputFormat::Json;
            // An empty file name is refused; "-" passes and later means standard output.
            if (value.isEmpty())
                return fail(QStringLiteral("%1 needs a file name or -").arg(option));
            request.outputPath = value;
        } else
            return fail(QStringLiteral("unknown option %1").arg(option));
    }

    // --user is required by every command, audit included.
    if (request.userId.isEmpty())
        return fail(QStringLiteral("--user is required"));
    if (audit) {
        // The trail is the workstation's, not a department's.
        if (!request.department.isEmpty() || !request.sensorId.isEmpty())
            return fail(QStringLiteral("audit takes no --dept and no --sensor"));
        // --verify excludes --from, --to and any output, because the check only prints its result.
        if (request.verify && (format || from || to))
            return fail(QStringLiteral("audit --verify takes no period and no output"));
    } else if (request.department.isEmpty())
        return fail(QStringLiteral("--dept is required"));
    // With --verify no format is stored, and request.format keeps its default.
    if (!request.verify) {
        if (!format)
            return fail(QStringLiteral("an output is required: --pdf, --csv or --json FILE"));
        // The format must be one the report lists, so readings and audit both refuse --pdf.
        if (!traits->formats.contains(*format))
            return fail(
                QStringLiteral("%1 does not write %2").arg(traits->name, formatName(*format)));
        request.format = *format;
    }

    const bool takesDay = traits->period == ReportPeriod::Day;
    const bool takesMonth = traits->period == ReportPeriod::Month;
    const bool takesRange = traits->period == ReportPeriod::Range;
    // A report whose period is Now, such as readings, takes none of the period options.
    if ((day && !takesDay) || (month && !takesMonth) || ((from || to) && !takesRange))
        return fail(QStringLiteral("%1 does not take that period option").arg(traits->name));
    // Defaults are set before the period options are read, so a missing option leaves today; they
    // are set for every report, even one that does not use them.
    request.day = today;
    request.from = today;
    request.to = today;
    if (day) {
        const std::optional<QDate> parsedDay = isoDay(*day);
        if (!parsedDay)
            return fail(QStringLiteral("--day takes YYYY-MM-DD"));
        request.day = *parsedDay;
    }
    // A monthly report defaults to the first of the current month, which --month then replaces;
    // day reports keep today or --day.
    if (takesMonth)
        request.day = QDate(today.year(), today.month(), 1);
    if (month) {
        const std::optional<QDate> parsedMonth = isoMonth(*month);
        if (!parsedMonth)
            return fail(QStringLiteral("--month takes YYYY-MM"));
        request.day = *parsedMonth;
    }
    if (from) {
        const std::optional<QDate> parsedFrom = isoDay(*from);
        if (!parsedFrom)
            return fail(QStringLiteral("--from takes YYYY-MM-DD"));
        request.from = *parsedFrom;
    }
    if (to) {
        const std::optional<QDate> parsedTo = isoDay(*to);
        if (!parsedTo)
            return fail(QStringLiteral("--to takes YYYY-MM-DD"));
        request.to = *parsedTo;
    }
    // Checked for every report with the defaults in place, so a --from later than today without a
    // --to fails.
    if (request.from > request.to)
        return fail(QStringLiteral("--from is after --to"));
    parsed.request = request;
    return parsed;
}

QString usageText()
{
    // The text is fixed: it reads neither the catalog nor the parser, so a new report, option or
    // exit status needs a line here as well.
    return QStringLiteral(
        "Usage: kelvra-report REPORT --user ID --dept NAME [--sensor ID] [period] [options]\n"
        "                     (--pdf FILE | --csv FILE | --json FILE)\n"
        "       kelvra-report audit --user ID [--from YYYY-MM-DD --to YYYY-MM-DD]\n"
        "                     (--csv FILE | --json FILE)\n"
        "       kelvra-report audit --user ID --verify\n"
        "\n"
        "Writes a report of the monitoring server without a window: the same pages as the\n"
        "report windows print, or their rows as CSV, or the current readings.\n"
        "\n"
        "REPORT\n"
        "  hourly-log      the daily temperature log, one page per sensor (--pdf, --csv)\n"
        "  exceptions      the detailed exception report (--pdf, --csv)\n"
        "  monthly-log     the monthly temperature log, one page per sensor (--pdf, --csv)\n"
        "  hourly-graph    the hourly temperature graph (--pdf, --csv)\n"
        "  monthly-graph   the monthly temperature graph (--pdf, --csv)\n"
        "  readings        the current reading of every active sensor (--json, --csv)\n"
        "\n"
        "Period\n"
        "  --day YYYY-MM-DD    hourly-log, hourly-graph (default today)\n"
        "  --month YYYY-MM     monthly-log, monthly-graph (default this month)\n"
        "  --from YYYY-MM-DD --to YYYY-MM-DD\n"
        "                      exceptions (default today to today)\n"
        "\n"
        "Options\n"
        "  --user ID           (required) a program user of the local USERS table; the password\n"
        "                      is read from the environment variable KELVRA_PASSWORD, else from\n"
        "                      the first line of standard input\n"
        "  --dept NAME         (required) the department\n"
        "  --sensor ID         one sensor; without it every active sensor of the department\n"
        "  --settings FILE     the local settings database (default Database/sensordb.db in\n"
        "                      the working folder); the server connection is read from it\n"
        "  --celsius           temperatures in Celsius (default: Fahrenheit)\n"
        "  --exceptions-only   hourly-log, monthly-log: only the exceptions\n"
        "  --no-humidity       hourly-graph, monthly-graph: without the humidity\n"
        "  --tz EST|CST|MST|PST\n"
        "                      readings: the time zone of the real-time screen (default EST)\n"
        "  --fail-on-alarm     readings: exit 5 when a sensor is out of range, has no reading\n"
        "                      or is faulted\n"
        "  --pdf FILE          the printed pages (Letter, 600 dpi)\n"
        "  --csv FILE          the printed table rows as CSV (RFC 4180, UTF-8, a header line)\n"
        "  --json FILE         readings as JSON\n"
        "  --help              this text\n"
        "\n"
        "FILE may be - for standard output. A file is written completely or not at all.\n"
        "The user must be active, sign on with the password and hold the report's access name\n"
        "(HOURLY LOGS, EXCEPTION REPORT, MONTHLY LOGS, HOURLY GRAPHS, MONTHLY GRAPHS,\n"
        "SENSOR READINGS). Five failed sign-ons in a row lock the user ID for 15 minutes, in\n"
        "the command as in the window.\n"
        "\n"
        "Audit trail (access name USER ACCOUNTS, for the listing and the check alike)\n"
        "  audit --from YYYY-MM-DD --to YYYY-MM-DD (--csv FILE | --json FILE)\n"
        "                      the trail's rows of those days of the workstation's time zone\n"
        "                      (default today to today); no --dept\n"
        "  audit --verify      checks the whole chain against its head and prints the result\n"
        "Every run of the command is recorded in the trail with its arguments and exit status.\n"
        "\n"
        "Exit status\n"
        "  0  written (messages about sensors without data go to standard error)\n"
        "  1  bad usage\n"
        "  2  sign-on refused (a locked user ID too) or access not authorized\n"
        "  3  the server or the settings could not be read, or the file could not be written\n"
        "  4  nothing to report (e.g. NO SENSOR RECORDS FOUND, REGISTRATION FILE NOT FOUND,\n"
        "     NO AUDIT RECORDS FOUND)\n"
        "  5  readings with --fail-on-alarm: some sensor needs attention\n"
        "  6  audit --verify: the trail does not match; the first row that does not is named\n");
}

} // namespace kelvra::cli
