/*
 * Builds the monthly temperature log of a department. It loads the header and the chosen sensors,
 * then one page of days per sensor for the requested month. It returns a deferred drawing of those
 * pages and one CSV row per sensor per day. Sensors whose month has no rows are reported as
 * messages and left out of the CSV, and a failed query on any sensor ends the run as unreadable.
 */
#include "cli/ReportCatalog.h"
#include "cli/ReportStart.h"

#include "common/PrintQueries.h"
#include "reports/MonthlyLogLoader.h"
#include "reports/MonthlyLogPage.h"

namespace kelvra::cli {

ReportResult runMonthlyLog(const ReportJob& job)
{
    const ReportRequest& request = job.request;
    const QString& department = request.department;
    DepartmentHeader header;
    // Each loader hands back a ready result when the run must stop there, so the header and the
    // sensor list are both checked before any month is read.
    if (auto end = loadReportHeader(job, ReportKind::MonthlyLog, header))
        return *end;
    const std::optional<QList<ListedSensorRow>> sensors =
        loadMonthlyPrintSensors(job.ds, department, request.sensorId);
    if (auto end = refuseSensorList(sensors))
        return *end;

    const MonthlyLogOptions options{request.exceptionsOnly, !request.celsius};
    const QChar decimalSign = job.formats.decimalSign();
    // Both parts are zero-padded and joined as the month key; month 3 gives "03", so the key is
    // always six digits.
    const QString year = QString::number(request.day.year()).rightJustified(4, u'0');
    const QString month = QString::number(request.day.month()).rightJustified(2, u'0');
    ReportResult result;
    QStringList withoutRows;
    QString failed;
    // The callback remembers a sensor whose query failed and answers false. A sensor with no rows
    // is noted, gets its own message and answers true.
    const QList<MonthlyLogPageData> pages = loadMonthlyPrintPages(
        job.ds, department, *sensors, year + month, options.unit(), decimalSign,
        [&](const QString& sensorId, MonthLoad::Stage stage) {
            if (stage == MonthLoad::Stage::QueryFailed) {
                failed = sensorId;
                return false;
            }
            withoutRows.append(sensorId);
            result.messages.append(
                sensorId + QStringLiteral(": SENSOR OBSERVATIONS NOT FOUND OR NO EXCEPTION"));
            return true;
        });
    if (!failed.isEmpty())
        return ReportResult::unreadable(QStringLiteral("the month of sensor ") + failed);
    // The pages include the sensors without rows, so equal counts mean no sensor has anything to
    // print: exit status 4 with the collected messages and no file.
    if (withoutRows.size() == pages.size()) {
        result.status = ExitNothing;
        return result;
    }

    const MonthlyLogPrint print{
        year, month, options, footerText(ReportKind::MonthlyLog, job.now, job.formats, header.user),
        decimalSign};
    // The lambda keeps its own copies of the header, print settings and pages, because the PDF is
    // drawn only later, when the result is written.
    result.drawPages = [header, print, pages](PrintCanvas& canvas) {
        drawMonthlyLogPages(canvas, header, print, pages);
    };
    result.csv.append({"department", "sensor", "date", "day", "temperature", "humidity",
                       "exception", "action", "signer"});
    const int daysInMonth = request.day.daysInMonth();
    for (const MonthlyLogPageData& page : pages) {
        if (withoutRows.contains(page.sensorId))
            continue;
        // The printed table has 31 rows; a day the month does not have holds nothing.
        for (int day = 1; day <= daysInMonth; ++day) {
            const DayLine line = dayLine(day, page.days[size_t(day - 1)], page.sensor.type, options,
                                         MonthlyOutput::Print, decimalSign);
            // A row whose values are hidden still gets five empty cells, so every CSV line has the
            // nine columns of the header.
            QStringList cells{line.day};
            if (line.showsValues)
                cells << line.temperature << line.humidity << line.exception << line.action
                      << line.signer;
            else
                cells << QString() << QString() << QString() << QString() << QString();
            const QDate date(request.day.year(), request.day.month(), day);
            result.csv.append(
                csvLine(department, page.sensorId, date.toString(Qt::ISODate), cells));
        }
    }
    return result;
}

} // namespace kelvra::cli
