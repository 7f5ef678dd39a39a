/*
 * Builds the hourly log report for one day of a department. It loads the header and the sensors
 * for printing, then fills one page per sensor through loadHourlyPageRows. A failed sensor or day
 * query ends the job as unreadable. A missing sensor record or a missing day adds a message but
 * still keeps the page. When no page has rows, the result is ExitNothing. Otherwise it draws the
 * pages, and its CSV holds every row of every page that has rows, behind the department, sensor
 * and date columns.
 */
#include "cli/ReportCatalog.h"
#include "cli/ReportStart.h"

#include "common/DateText.h"
#include "common/PrintQueries.h"
#include "reports/HourlyLogLoader.h"
#include "reports/HourlyLogPage.h"

namespace kelvra::cli {

ReportResult runHourlyLog(const ReportJob& job)
{
    const ReportRequest& request = job.request;
    const QString& department = request.department;
    DepartmentHeader header;
    if (auto end = loadReportHeader(job, ReportKind::HourlyLog, header))
        return *end;
    const std::optional<QList<ListedSensorRow>> sensors =
        loadHourlyPrintSensors(job.ds, department, request.sensorId);
    if (auto end = refuseSensorList(sensors))
        return *end;

    // exceptionsOnly goes both into the loader options and into the print header. The unit is
    // Fahrenheit unless celsius is requested.
    const HourlyLogOptions options{request.exceptionsOnly, !request.celsius};
    const QChar decimalSign = job.formats.decimalSign();
    ReportResult result;
    QList<HourlyLogPageData> pages;
    for (const ListedSensorRow& listed : *sensors) {
        // Each page starts from the listed row's sensor facts, in the chosen unit, and only then
        // receives the day's rows.
        HourlyLogPageData page = hourlyLogPageData(
            listed.sensorId, SensorFacts::fromRow(listed.row, options.unit()), decimalSign);
        using Stage = HourlyDayLoad::Stage;
        const Stage stage =
            loadHourlyPageRows(job.ds, department, dayKey(request.day), options, decimalSign, page);
        if (stage == Stage::SensorQueryFailed || stage == Stage::DayQueryFailed)
            return ReportResult::unreadable(QStringLiteral("the day of sensor ") + listed.sensorId);
        if (stage == Stage::NoSensor)
            result.messages.append(listed.sensorId + QStringLiteral(": SENSOR RECORD NOT FOUND"));
        else if (stage == Stage::NoDay)
            result.messages.append(listed.sensorId +
                                   QStringLiteral(": SENSOR OBSERVATIONS NOT FOUND"));
        // Pages of sensors with no record or no day are appended too, so they are still drawn.
        pages.append(std::move(page));
    }
    // ExitNothing is returned only when not a single page received rows.
    if (std::none_of(pages.cbegin(), pages.cend(),
                     [](const HourlyLogPageData& page) { return page.rows.has_value(); })) {
        result.status = ExitNothing;
        return result;
    }

    const HourlyLogPrint print{request.day, request.exceptionsOnly,
                               footerText(ReportKind::HourlyLog, job.now, job.formats, header.user),
                               job.formats.dateSeparator()};
    result.drawPages = [header, print, pages](PrintCanvas& canvas) {
        drawHourlyLogPages(canvas, header, print, pages);
    };
    result.csv.append(
        {"department", "sensor", "date", "hour", "temperature", "humidity", "exception"});
    const QString date = request.day.toString(Qt::ISODate);
    for (const HourlyLogPageData& page : pages) {
        if (!page.rows)
            continue;
        // The cells of each row become the CSV columns after the date, in the row's own order.
        for (const HourlyLogRow& row : *page.rows)
            result.csv.append(
                csvLine(department, page.sensorId, date, QStringList(row.begin(), row.end())));
    }
    return result;
}

} // namespace kelvra::cli
