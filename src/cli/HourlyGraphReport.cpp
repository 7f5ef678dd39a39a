/*
 * Builds the hourly graphs report for one day of a department. It loads the header and the sensor
 * list for printing, then one page per sensor through loadHourlyGraphsPrintPages. A callback sorts
 * out the sensors whose day is missing: a failed query ends the job as unreadable, while a missing
 * day only adds a message and keeps that sensor out of the CSV. When no page has its day, the
 * result is ExitNothing. Otherwise it draws the pages with printed charts and writes one CSV line
 * per hour for each sensor that has its day.
 */
#include "cli/ReportCatalog.h"
#include "cli/ReportStart.h"

#include "common/ChartPanel.h"
#include "common/DateText.h"
#include "common/PrintQueries.h"
#include "reports/HourlyGraphsLoader.h"
#include "reports/HourlyGraphsPage.h"

namespace kelvra::cli {

ReportResult runHourlyGraph(const ReportJob& job)
{
    const ReportRequest& request = job.request;
    const QString& department = request.department;
    DepartmentHeader header;
    if (auto end = loadReportHeader(job, ReportKind::HourlyGraphs, header))
        return *end;
    const std::optional<QList<ListedSensorRow>> sensors =
        loadListedSensors(job.ds, hourlyGraphsPrintListQuery(department, request.sensorId));
    if (auto end = refuseSensorList(sensors))
        return *end;

    // Both flags are inverted from the request: with noHumidity unset humidity is shown, and with
    // celsius unset the values are in Fahrenheit.
    const HourlyGraphsOptions options{!request.noHumidity, !request.celsius};
    const QChar decimalSign = job.formats.decimalSign();
    ReportResult result;
    QStringList withoutDay;
    QString failed;
    const QList<HourlyGraphsPageData> pages = loadHourlyGraphsPrintPages(
        job.ds, department, *sensors, dayKey(request.day), options, decimalSign,
        [&](const QString& sensorId, GraphDayLoad::Stage stage) {
            // The window prints an empty table for a day it could not read; a filed report
            // must not look like a day without readings.
            if (stage == GraphDayLoad::Stage::QueryFailed) {
                // Only the last failing sensor is kept, and returning false signals the failure to
                // the loader.
                failed = sensorId;
                return false;
            }
            withoutDay.append(sensorId);
            result.messages.append(sensorId + QStringLiteral(": SENSOR OBSERVATIONS NOT FOUND"));
            return true;
        });
    if (!failed.isEmpty())
        return ReportResult::unreadable(QStringLiteral("the day of sensor ") + failed);
    // The counts are compared, so the result is ExitNothing only when every page lacks its day.
    if (withoutDay.size() == pages.size()) {
        result.status = ExitNothing;
        return result;
    }

    const HourlyGraphsPrint print{
        job.formats.shortDate(request.day),
        footerText(ReportKind::HourlyGraphs, job.now, job.formats, header.user), decimalSign};
    result.drawPages = [header, print, pages](PrintCanvas& canvas) {
        drawHourlyGraphsPages(canvas, header, print, pages, paintPrintedChart);
    };
    result.csv.append({"department", "sensor", "date", "hour", "temperature", "humidity"});
    // The day is written in ISO form (yyyy-MM-dd) on every CSV line.
    const QString date = request.day.toString(Qt::ISODate);
    for (const HourlyGraphsPageData& page : pages) {
        if (withoutDay.contains(page.sensor.sensorId))
            continue;
        // The humidity column is filled only when the sensor has humidity and its page shows it.
        const bool humidity = page.sensor.hasHumidity() && page.humidityShown;
        // Each sensor that has its day gets kHoursPerDay CSV lines, one for each hour's cell of
        // page.table.
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            const HourGraphLine line = hourGraphLine(hour, page.table[size_t(hour)], humidity,
                                                     page.sensor.unit, decimalSign);
            result.csv.append(csvLine(department, page.sensor.sensorId, date,
                                      {line.hour, line.temperature, line.humidity}));
        }
    }
    return result;
}

} // namespace kelvra::cli
