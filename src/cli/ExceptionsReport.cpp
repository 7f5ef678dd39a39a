/*
 * Builds the exception report for one department from a report job. It loads the department
 * header, then the sensor list for printing (one sensor or all of them), then each sensor's page
 * set of events between the requested dates. The result carries a callback that draws the pages
 * and the CSV rows. A failed read ends the job as unreadable, an empty sensor list ends it as
 * nothing, and when no sensor has any event the result has ExitNothing and keeps its per-sensor
 * messages.
 */
#include "cli/ReportCatalog.h"
#include "cli/ReportStart.h"

#include "common/PrintQueries.h"
#include "reports/ExceptionReportLoader.h"
#include "reports/ExceptionReportPage.h"

namespace kelvra::cli {

ReportResult runExceptions(const ReportJob& job)
{
    const ReportRequest& request = job.request;
    const QString& department = request.department;
    DepartmentHeader header;
    // A non-empty return from loadReportHeader is the job's end, and it is passed straight back.
    if (auto end = loadReportHeader(job, ReportKind::ExceptionReport, header))
        return *end;
    const PrintSensorsLoad sensors = loadPrintSensors(job.ds, department, request.sensorId);
    if (sensors.failed)
        return ReportResult::unreadable(QStringLiteral("the sensor list"));
    if (sensors.sensors.isEmpty())
        return ReportResult::nothing(QStringLiteral("NO SENSOR RECORDS FOUND"));

    const bool fahrenheit = !request.celsius;
    const QChar decimalSign = job.formats.decimalSign();
    const QChar dateSeparator = job.formats.dateSeparator();
    ReportResult result;
    QList<ExceptionPageSet> sets;
    bool anyEvents = false;
    for (const ExceptionSensor& sensor : sensors.sensors) {
        EventLoad events;
        sets.append(loadExceptionPageSet(job.ds, department, sensor, request.from, request.to,
                                         fahrenheit, decimalSign, dateSeparator, &events));
        // The first sensor whose events cannot be read stops the whole report. When the loader
        // gives no error text, the message names that sensor instead.
        if (events.failed)
            return ReportResult::unreadable(
                events.error.isEmpty() ? QStringLiteral("the events of sensor ") + sensor.id
                                       : events.error);
        // A sensor without events still keeps its page set in sets; it only adds a message.
        if (events.events.isEmpty())
            result.messages.append(sensor.id + QStringLiteral(": NO EXCEPTIONS FOR THIS SENSOR"));
        anyEvents = anyEvents || !events.events.isEmpty();
    }
    if (!anyEvents) {
        result.status = ExitNothing;
        return result;
    }

    const QString footer =
        footerText(ReportKind::ExceptionReport, job.now, job.formats, header.user);
    // The lambda captures everything by value, so the drawing callback stays valid after this
    // function returns.
    result.drawPages = [header, sets, footer, dateSeparator](PrintCanvas& canvas) {
        drawExceptionReportPages(canvas, header, sets, footer, dateSeparator);
    };
    result.csv.append({"department", "sensor", "date", "time", "observed", "alarm method",
                       "answered/called", "phone/email", "action taken", "by"});
    for (const ExceptionPageSet& set : sets)
        for (const ExceptionRow& row : set.rows) {
            // Each CSV line is the department and the sensor id, followed by the row's cells with
            // spaces trimmed.
            QStringList line{department, set.sensor.id};
            for (const QString& cell : row)
                line.append(cell.trimmed());
            result.csv.append(line);
        }
    return result;
}

} // namespace kelvra::cli
