#pragma once

#include "common/ChartPlot.h"
#include "common/ObservationText.h"
#include "common/SensorFacts.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The hourly graph of one sensor's day, without widgets or database: the axes, the points
// of each hour and their colours, and the hour table a printed page shows.
namespace kelvra {

struct HourlyGraphsOptions
{
    bool humidity = true;   // "Humidity"
    bool fahrenheit = true; // "Fahrenheit"

    TemperatureUnit unit() const
    {
        return fahrenheit ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius;
    }
    friend bool operator==(const HourlyGraphsOptions&, const HourlyGraphsOptions&) = default;
};

// The axis reset: bottom 0 to 23 by 1 "Hour", right 0 to 100 by 2, left by 1 from -40 to
// 230 (°F) or 110 (°C) with the unit's title. The points stay as they are.
void resetHourlyAxes(ChartPlot& plot, TemperatureUnit unit);
ChartPlot hourlyAxisReset(TemperatureUnit unit);

// The humidity of an hour's "TRH" cell: the screen's length rule first (part 2 of a cell
// shorter than 20 characters; of a longer one part 3 and, past 22, part 4, each without
// what precedes an "@" and from the first "-" on), then the cell's humidity reading when the
// rule gives nothing that reads as a number. None when neither does.
std::optional<double> hourlyHumidity(QStringView cell, QChar decimalSign);

// One hour of the printed table: the temperature in the shown unit and the humidity as
// stored; an hour without a readable temperature has no entry.
struct HourEntry
{
    std::optional<double> temperature{};
    QString humidity{};

    bool isEmpty() const { return !temperature.has_value(); }
    friend bool operator==(const HourEntry&, const HourEntry&) = default;
};

using HourTable = std::array<HourEntry, kHoursPerDay>;

// The entry as the table keeps it: the temperature, or temperature "^" humidity, each as
// its shortest exact decimal text; empty for an hour without one.
QString hourEntryText(const HourEntry& entry, QChar decimalSign);

// One row of the printed hour table: the hour, the temperature "0.0" + "°" + the unit letter,
// the humidity as stored + "%" when `humidity` (a "TRH" sensor with "Humidity" ticked); every
// value blank for an hour without one.
struct HourGraphLine
{
    QString hour;
    QString temperature;
    QString humidity;

    friend bool operator==(const HourGraphLine&, const HourGraphLine&) = default;
};

HourGraphLine hourGraphLine(int hour, const HourEntry& entry, bool humidity, TemperatureUnit unit,
                            QChar decimalSign);

// A day as View draws it and a page prints it.
struct HourlyGraphsDay
{
    ChartPlot plot;
    HourTable table{};
    bool manualEntry = false;
};

// The axes around the sensor's limits (10 below the low, 10 above the high, in the shown
// unit), one temperature point per hour whose reading can be read, red outside the range and
// green within; with "Humidity" ticked, a humidity point per "TRH" hour whose humidity can be
// read, red outside its range and blue within. The table holds the same hours.
HourlyGraphsDay plotHourlyDay(QStringView obsData, const QString& actionTaken,
                              const SensorFacts& sensor, const HourlyGraphsOptions& options,
                              QChar decimalSign);

// "Location: " and the location, on the chart.
QString chartLocationCaption(const QString& location);

} // namespace kelvra
