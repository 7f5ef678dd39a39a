#pragma once

#include "reports/ExceptionReportModel.h"

#include <QList>

namespace kelvra {

class Dataset;
class Tds;

// The SENSORS columns of the current row.
SensorRow sensorRowOf(const Dataset& rows);

struct SensorLookup
{
    enum class Status
    {
        Found,
        NotFound,
        Failed,
    };
    Status status = Status::Failed;
    Branch branch = Branch::None;
    QString error;
    SensorRow row;
};
SensorLookup loadExceptionSensor(Tds& ds, const QString& department, const QString& sensorId);

// A sensor's events of a range, newest first; the first failing year ends the load.
struct EventLoad
{
    bool failed = false;
    Branch branch = Branch::None;
    QString error;
    QList<CallEvent> events;
};
EventLoad loadCallEvents(Tds& ds, const QString& department, const QString& sensorId, QDate first,
                         QDate last, QChar dateSeparator);

// The sensors a print prints: the chosen one, or every active sensor of the department.
struct PrintSensorsLoad
{
    bool failed = false;
    QList<ExceptionSensor> sensors;
};
PrintSensorsLoad loadPrintSensors(Tds& ds, const QString& department, const QString& sensorId);

// A sensor's printed pages with its own events of the range, loaded as View loads them; a
// failed load gives the pages without rows. `events` receives the load when given.
ExceptionPageSet loadExceptionPageSet(Tds& ds, const QString& department,
                                      const ExceptionSensor& sensor, QDate first, QDate last,
                                      bool fahrenheit, QChar decimalSign, QChar dateSeparator,
                                      EventLoad* events = nullptr);

} // namespace kelvra
