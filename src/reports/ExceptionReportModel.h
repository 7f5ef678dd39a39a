#pragma once

#include "common/SensorFacts.h"
#include "data/BranchStatement.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// What the exception report shows and prints, from the rows of SENSORS and CALL_EVENT.
namespace kelvra {

// The CALL_EVENT columns the report reads (NULL reads as an empty text).
struct CallEvent
{
    QString date;
    QString time;
    QString actual;
    QString alarmMethod;
    QString who;
    QString phoneNumber;
    QString actionTaken;
};

inline constexpr int kExceptionColumns = 8;
// Rows of the grid beyond the events.
inline constexpr int kExceptionSpareRows = 10;
inline constexpr int kExceptionRowsPerPage = 41;

using ExceptionRow = std::array<QString, kExceptionColumns>;

// The stored text of a sensor that stopped reporting, degree sign and unit included.
QString notCommunicatingText();

// The Observed column: ACTUAL with its temperature in °F when the box is ticked, by the
// length rules of each sensor type; the not-communicating text without its unit. A value
// that is not a number leaves ACTUAL as stored.
QString observedText(const QString& actual, const QString& sensorType, bool fahrenheit,
                     QChar decimalSign);

ExceptionRow exceptionRow(const CallEvent& event, const QString& sensorType, bool fahrenheit,
                          QChar decimalSign);
QList<ExceptionRow> exceptionRows(const QList<CallEvent>& events, const QString& sensorType,
                                  bool fahrenheit, QChar decimalSign);

// "Exceptions Found: " + " " + count.
QString exceptionsCaption(int count);
// The grid holds the events and ten empty rows after them.
inline int exceptionGridRows(int eventCount)
{
    return eventCount + kExceptionSpareRows;
}

// "Loc: " + the location, cut after 20 characters with "-" and the next 20 on the second label.
struct LocationCaptions
{
    QString first;
    QString second;
};
LocationCaptions locationCaptions(const QString& location);

// The box a failed query of View shows: an error box on SQL Server, nothing on MySQL.
enum class ExceptionQuery
{
    Sensor, // "Error 100"
    Events, // "Error 101"
};
std::optional<QString> queryFailureMessage(ExceptionQuery query, Branch branch,
                                           const QString& error);

// What the window's View needs of one sensor's row.
struct ExceptionSensor
{
    QString id;
    SensorRow row;
};

// What a printed page set shows of its sensor.
struct PrintedSensor
{
    QString id;
    QString location; // the first 16 characters
    QString type;
    QString range;         // "#.#" limits, "°" and the unit letter
    QString humidityRange; // empty for sensors without humidity
};
// A limit in "#.#", where 0 prints as "0".
QString printedLimit(double value, QChar decimalSign);
PrintedSensor printedSensor(const ExceptionSensor& sensor, bool fahrenheit, QChar decimalSign);

// The pages a sensor's rows need: 41 rows a page, at least one page.
int exceptionPagesNeeded(int rowCount);

// One sensor's pages: its header values, its rows and the first day of the range.
struct ExceptionPageSet
{
    PrintedSensor sensor;
    QList<ExceptionRow> rows;
    QDate firstDay;
};

// What the grid was loaded for; a printed page of the same key prints the grid.
struct ExceptionViewKey
{
    QString department;
    QString sensorId;
    QDate first;
    QDate last;
    bool fahrenheit = false;

    friend bool operator==(const ExceptionViewKey&, const ExceptionViewKey&) = default;
};

} // namespace kelvra
