#pragma once

#include "common/PaintedItems.h"
#include "common/SensorFacts.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The monthly log of one sensor, without widgets or database: the day table and its first
// exceptions, the texts of a day row, the year and month lists and the painted table.
namespace kelvra {

inline constexpr int kMonthTableDays = 31;

// One day of the table; every text empty for a day without a row.
struct DayObject
{
    QString average;         // AVG_FOR_DAY: temperature "^" humidity
    QString temperatureMark; // the day's first temperature exception record
    QString humidityMark;    // its humidity exception record ("TRH")
    QString action;          // ACTION_TAKEN
    QString signer;          // ACCEPTED_BY

    bool hasMark() const { return !temperatureMark.isEmpty() || !humidityMark.isEmpty(); }
    friend bool operator==(const DayObject&, const DayObject&) = default;
};

using DayTable = std::array<DayObject, kMonthTableDays>;

// The columns of one OBSERVATIONS row that the monthly log reads.
struct MonthRow
{
    QString obsDate;
    QString average;
    QString obsData;
    QString action;
    QString signer;
};

// The first exception records of a day text: the scan stops at the first hour cell that
// yields a mark. "TRH" records count only when they begin with their mark, for the screen
// as for the print, so both show the same day.
struct DayMarks
{
    QString temperature;
    QString humidity;
};
DayMarks firstException(QStringView obsData, QStringView sensorType);

// Characters 7 and 8 of the day key as a day of the table; none outside 1 to 31.
std::optional<int> tableDay(const QString& obsDate);

// The table of a month: every entry emptied, then one per row; rows whose day is not in the
// table are left out.
DayTable loadDayTable(const QList<MonthRow>& rows, QStringView sensorType);

// Where a day row is shown: the screen and the print decode different record lengths, cut
// the action differently and write the units.
enum class MonthlyOutput
{
    Screen,
    Print
};

struct MonthlyLogOptions
{
    bool exceptionsOnly = false;
    bool fahrenheit = false;

    TemperatureUnit unit() const
    {
        return fahrenheit ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius;
    }
};

// The exception text of a day from its marks; empty when there is nothing to show.
QString monthlyExceptionText(const DayObject& day, QStringView sensorType, TemperatureUnit unit,
                             MonthlyOutput output, QChar decimalSign);

// The action as a row shows it: the screen cuts it to 47 characters when it is longer than
// 25, the print to 33 when longer than 20.
QString shownAction(const QString& action, MonthlyOutput output);

// What one day row shows. `showsValues` is false for a row with its day number only.
struct DayLine
{
    QString day;
    bool showsValues = false;
    QString temperature; // the print adds "°" and the unit letter
    QString humidity;    // "TRH" only; the print adds "%" to a non-blank one
    QString exception;
    QString action;
    QString signer;
};

DayLine dayLine(int day, const DayObject& entry, QStringView sensorType,
                const MonthlyLogOptions& options, MonthlyOutput output, QChar decimalSign);

// The sensor values of the window and of a printed page.
struct MonthlySensor
{
    QString type;
    QString location;
    QString range;         // "35.6 to 46.4°F"
    QString humidityRange; // "40.0 to 60.0%"; empty for sensors without humidity
};

MonthlySensor monthlySensor(const SensorRow& row, TemperatureUnit unit, QChar decimalSign);

// The year list (characters 1 to 4) and month list (5 and 6) of the department's distinct
// observation days, in the order given (newest first), each value once.
QStringList yearList(const QStringList& obsDates);
QStringList monthList(const QStringList& obsDates);

// "JANUARY" ... "DECEMBER" for the month box's text; empty for any other.
QString printedMonthName(const QString& month);

// The painted table of the screen as it was drawn: the sensor box's text, the sensor values
// of the last View, its day table and the boxes' ticks at the time of drawing.
struct MonthlyScreenTable
{
    QString sensorId;
    MonthlySensor sensor;
    DayTable days{};
    MonthlyLogOptions options;
};

// The wipe of the table area: (0,80)-(673,600) white.
PaintedItem monthlyTableWipe();
// The frame, rules, sensor block, captions and the 31 day rows.
// Light rules in `buttonFace`, the palette's button colour.
PaintedItems monthlyScreenItems(const MonthlyScreenTable& table, QChar decimalSign,
                                QColor buttonFace);

} // namespace kelvra
