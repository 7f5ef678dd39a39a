/*
 * Reads the exception report's data through Tds: one sensor's row, a sensor's call events over a
 * date range, the sensors a print covers, and a page set that joins a printed header to its event
 * rows. Each loader opens a branch statement, keeps the failure and usually the error, reads rows
 * until the end and closes the dataset on every path.
 */
#include "reports/ExceptionReportLoader.h"

#include "common/PrintQueries.h"
#include "data/DataAccess.h"
#include "data/Tds.h"
#include "reports/ExceptionReportQueries.h"

namespace kelvra {

namespace {

QString text(const Dataset& rows, const char* column)
{
    // asText turns a NULL column into an empty text.
    return ReadField(rows, QString::fromLatin1(column)).asText();
}

} // namespace

SensorRow sensorRowOf(const Dataset& rows)
{
    SensorRow row;
    row.type = text(rows, "SENSOR_TYPE");
    row.location = text(rows, "LOCATION");
    row.expectedValue = ReadField(rows, QStringLiteral("EXPECTED_VALUE")).asDouble();
    row.maxDeviation = ReadField(rows, QStringLiteral("MAX_DEVIATION")).asDouble();
    // The humidity limits are read only for "TRH"; other types keep SensorRow's defaults for them.
    if (row.type == kHumiditySensorType) {
        row.rhExpected = ReadField(rows, QStringLiteral("RH_EXPECTED")).asDouble();
        row.rhMaxDeviation = ReadField(rows, QStringLiteral("RH_MAX_DEV")).asDouble();
    }
    return row;
}

SensorLookup loadExceptionSensor(Tds& ds, const QString& department, const QString& sensorId)
{
    SensorLookup lookup;
    const BranchOutcome opened = ds.open(ds.AdoView, exceptionSensorQuery(department, sensorId));
    lookup.branch = opened.branch();
    Dataset& rows = opened.rows();
    // On failure the status stays at its default Failed, with the error kept.
    if (!opened.ok()) {
        lookup.error = opened.error();
        CloseSql(rows);
        return lookup;
    }
    if (AtEnd(rows)) {
        lookup.status = SensorLookup::Status::NotFound;
    } else {
        lookup.status = SensorLookup::Status::Found;
        lookup.row = sensorRowOf(rows);
    }
    CloseSql(rows);
    return lookup;
}

EventLoad loadCallEvents(Tds& ds, const QString& department, const QString& sensorId, QDate first,
                         QDate last, QChar dateSeparator)
{
    EventLoad load;
    // Events are appended in the order of the statements and their rows; a failing statement
    // returns at once, keeping the events already read.
    for (const BranchStatement& statement :
         exceptionEventQueries(department, sensorId, first, last, dateSeparator)) {
        const BranchOutcome opened = ds.open(ds.AdoView, statement);
        // The branch is overwritten for each statement, so it holds the last statement opened.
        load.branch = opened.branch();
        Dataset& rows = opened.rows();
        if (!opened.ok()) {
            load.failed = true;
            load.error = opened.error();
            CloseSql(rows);
            return load;
        }
        for (; !AtEnd(rows); NextRow(rows))
            load.events.append({text(rows, "DATE"), text(rows, "TIME"), text(rows, "ACTUAL"),
                                text(rows, "ALARM_METHOD"), text(rows, "WHO"),
                                text(rows, "PHONE_NUMBER"), text(rows, "ACTION_TAKEN")});
        CloseSql(rows);
    }
    return load;
}

PrintSensorsLoad loadPrintSensors(Tds& ds, const QString& department, const QString& sensorId)
{
    PrintSensorsLoad load;
    // This uses AdoQuery rather than AdoView, and a failure sets only `failed`, with no error text
    // or branch kept.
    const BranchOutcome opened =
        ds.open(ds.AdoQuery, printSensorsQuery(ReportKind::ExceptionReport, department, sensorId));
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        load.failed = true;
        CloseSql(rows);
        return load;
    }
    for (; !AtEnd(rows); NextRow(rows))
        load.sensors.append({text(rows, "SENSOR_ID"), sensorRowOf(rows)});
    CloseSql(rows);
    return load;
}

ExceptionPageSet loadExceptionPageSet(Tds& ds, const QString& department,
                                      const ExceptionSensor& sensor, QDate first, QDate last,
                                      bool fahrenheit, QChar decimalSign, QChar dateSeparator,
                                      EventLoad* events)
{
    // The header is built before the events load, so it does not depend on the load succeeding.
    ExceptionPageSet set{printedSensor(sensor, fahrenheit, decimalSign), {}, first};
    const EventLoad load = loadCallEvents(ds, department, sensor.id, first, last, dateSeparator);
    // The rows come from whatever events the load holds; `failed` is not checked here and reaches
    // the caller only through `events`.
    set.rows = exceptionRows(load.events, sensor.row.type, fahrenheit, decimalSign);
    if (events)
        *events = load;
    return set;
}

} // namespace kelvra
