#pragma once

#include "common/ChartPlot.h"
#include "common/SensorFacts.h"
#include "reports/MonthlyLogModel.h"

#include <QChar>
#include <QList>
#include <QString>

// The monthly graph of one sensor, without widgets or database: one point per day of the
// month's averages, and the day table a printed page shows.
namespace kelvra {

struct MonthlyGraphsOptions
{
    bool humidity = true;   // "Humidity"
    bool fahrenheit = true; // "Fahrenheit"

    TemperatureUnit unit() const
    {
        return fahrenheit ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius;
    }
    friend bool operator==(const MonthlyGraphsOptions&, const MonthlyGraphsOptions&) = default;
};

// The chart reset: both series emptied, right axis 0 to 100 by 2, bottom 1 to 31 by 1 "Day of
// the Month", left -300 to 300 by 1 under `leftTitle`.
ChartPlot monthlyChartReset(const QString& leftTitle);
inline constexpr const char* kMonthlyLeftAxisTitle = "Observation";

struct MonthlyGraphsMonth
{
    ChartPlot plot;
    DayTable days{};
};

// The left axis from 10 below the low limit to 10 above the high one in the shown unit; a
// point per day with a temperature that reads as a number, red outside the range and green
// within; for "TRH" with "Humidity" ticked a point per day with a humidity, red outside its
// range and blue within. Rows whose day is not 1 to 31 are left out.
MonthlyGraphsMonth plotMonth(const QList<MonthRow>& rows, const SensorFacts& sensor,
                             const MonthlyGraphsOptions& options, QChar decimalSign);

// One row of the printed day table; every text blank when the day has none.
struct MonthGraphDayLine
{
    QString day;
    QString temperature; // "0.0" + "°" + the unit letter
    QString humidity;    // as stored + "%" ("TRH")
    QString signer;

    friend bool operator==(const MonthGraphDayLine&, const MonthGraphDayLine&) = default;
};

MonthGraphDayLine monthGraphDayLine(int day, const DayObject& entry, bool humidity,
                                    TemperatureUnit unit, QChar decimalSign);

// "JANUARY", "FEBUARY" … "DECEMBER" for the month box's text, as the graph pages spell them;
// empty for any other text.
QString graphMonthName(const QString& month);

} // namespace kelvra
