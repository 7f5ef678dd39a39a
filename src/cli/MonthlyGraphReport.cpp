/*
 * Builds the monthly graphs report for the month of the requested day. It loads the header and the
 * sensor list for printing. A chosen sensor must first have observations in that month, as the
 * window requires. Pages are then loaded per sensor with a callback that ends the job on a failed
 * query and, for a month without rows, adds a message and keeps the sensor out of the CSV. The
 * pages are drawn with printed charts, and the CSV holds one line for each day the month has, per
 * sensor with rows.
 */
#include "cli/ReportCatalog.h"
#include "cli/ReportStart.h"

#include "common/ChartPanel.h"
#include "common/PrintQueries.h"
#include "reports/MonthlyGraphsLoader.h"
#include "reports/MonthlyGraphsPage.h"
#include "reports/MonthlyGraphsQueries.h"

namespace kelvra::cli {

ReportResult runMonthlyGraph(const ReportJob& job)
{
    const ReportRequest& request = job.request;
    const QString& department = request.department;
    DepartmentHeader header;
    if (auto end = loadReportHeader(job, ReportKind::MonthlyGraphs, header))
        return *end;
    const std::optional<QList<ListedSensorRow>> sensors =
        loadListedSensors(job.ds, monthlyGraphsPrintListQuery(department, request.sensorId));
    if (auto end = refuseSensorList(sensors))
        return *end;

    // Year and month are zero-padded (month 3 becomes "03"), and year + month is the month key
    // that every month query uses.
    const QString year = QString::number(request.day.year()).rightJustified(4, u'0');
    const QString month = QString::number(request.day.month()).rightJustified(2, u'0');
    // As the window: a chosen sensor must have observations in the month.
    if (!request.sensorId.isEmpty()) {
        const MonthLoad chosen = loadMonth(job.ds, department, request.sensorId, year + month);
        if (chosen.stage == MonthLoad::Stage::QueryFailed)
            return ReportResult::unreadable(QStringLiteral("the month of sensor ") +
                                            request.sensorId);
        // When a chosen sensor has no rows in the month, the whole report ends as nothing before
        // any page is loaded.
        if (chosen.stage == MonthLoad::Stage::NoRows)
            return ReportResult::nothing(QStringLiteral("NOTHING TO PRINT"));
    }

    const MonthlyGraphsOptions options{!request.noHumidity, !request.celsius};
    const QChar decimalSign = job.formats.decimalSign();
    ReportResult result;
    QStringList withoutRows;
    QString failed;
    const QList<MonthlyGraphsPageData> pages = loadMonthlyGraphsPrintPages(
        job.ds, department, *sensors, year + month, options, decimalSign,
        [&](const QString& sensorId, MonthLoad::Stage stage) {
            // The window prints an empty table for a month it could not read; a filed report
            // must not look like a month without readings.
            if (stage == MonthLoad::Stage::QueryFailed) {
                // Only the last failing sensor is kept, and returning false signals the failure to
                // the loader.
                failed = sensorId;
                return false;
            }
            withoutRows.append(sensorId);
            result.messages.append(sensorId + QStringLiteral(": SENSOR OBSERVATIONS NOT FOUND"));
            return true;
        });
    if (!failed.isEmpty())
        return ReportResult::unreadable(QStringLiteral("the month of sensor ") + failed);
    // The result is ExitNothing only when every page's sensor lacks rows for the month.
    if (withoutRows.size() == pages.size()) {
        result.status = ExitNothing;
        return result;
    }

    const MonthlyGraphsPrint print{
        year, month, footerText(ReportKind::MonthlyGraphs, job.now, job.formats, header.user),
        decimalSign};
    result.drawPages = [header, print, pages](PrintCanvas& canvas) {
        drawMonthlyGraphsPages(canvas, header, print, pages, paintPrintedChart);
    };
    result.csv.append({"department", "sensor", "date", "day", "temperature", "humidity", "signer"});
    // Only the month's real days become CSV lines: a 30-day month gives 30 lines per sensor and
    // leaves out page.days[30].
    const int daysInMonth = request.day.daysInMonth();
    for (const MonthlyGraphsPageData& page : pages) {
        if (withoutRows.contains(page.sensor.sensorId))
            continue;
        // The printed table has 31 rows; a day the month does not have holds nothing.
        for (int day = 1; day <= daysInMonth; ++day) {
            // Day d reads page.days[d - 1], so day 1 uses index 0.
            const MonthGraphDayLine line =
                monthGraphDayLine(day, page.days[size_t(day - 1)], page.sensor.hasHumidity(),
                                  page.sensor.unit, decimalSign);
            // A date is built for each day so that every line carries its own ISO date rather than
            // the requested day.
            const QDate date(request.day.year(), request.day.month(), day);
            result.csv.append(csvLine(department, page.sensor.sensorId, date.toString(Qt::ISODate),
                                      {line.day, line.temperature, line.humidity, line.signer}));
        }
    }
    return result;
}

} // namespace kelvra::cli
