/*
 * Turns a month of daily rows into chart points and printed day lines for the monthly graphs.
 * plotMonth starts from the same reset chart the loader shows for an unread month. It narrows the
 * left axis to the sensor's limits and adds one coloured point per readable day average.
 * monthGraphDayLine formats one stored day entry for the table under the chart.
 */
#include "reports/MonthlyGraphsModel.h"

#include "common/DecimalText.h"
#include "common/FieldText.h"
#include "common/NumberText.h"
#include "common/TextSymbols.h"

namespace kelvra {

ChartPlot monthlyChartReset(const QString& leftTitle)
{
    ChartPlot plot;
    plot.right = {0, 100, 2, QString::fromUtf8(kRightAxisTitle)};
    plot.bottom = {1, 31, 1, QStringLiteral("Day of the Month")};
    plot.left = {-300, 300, 1, leftTitle};
    return plot;
}

MonthlyGraphsMonth plotMonth(const QList<MonthRow>& rows, const SensorFacts& sensor,
                             const MonthlyGraphsOptions& options, QChar decimalSign)
{
    MonthlyGraphsMonth month;
    month.plot = monthlyChartReset(observationAxisTitle(sensor.unitLetter()));
    // Limits of 2.0 to 8.0, for example, give a left axis of -8.0 to 18.0.
    month.plot.left.min = sensor.temperatureLimits.low - 10.0;
    month.plot.left.max = sensor.temperatureLimits.high + 10.0;
    month.days = loadDayTable(rows, sensor.type);
    const bool trh = sensor.hasHumidity();
    for (const MonthRow& row : rows) {
        // Rows without a usable day number are skipped, so no point falls outside the bottom axis.
        const std::optional<int> day = tableDay(row.obsDate);
        if (!day)
            continue;
        // The average holds temperature and humidity separated by '^'. The temperature is read as
        // Celsius and converted to the shown unit before the range check.
        const QString temperature = GetField(row.average, u'^', 1);
        if (!temperature.isEmpty()) {
            if (const std::optional<double> celsius = parseDecimal(temperature, decimalSign)) {
                const double value = sensor.shown(*celsius);
                const bool within =
                    rangePosition(value, sensor.temperatureLimits) == RangePosition::Within;
                month.plot.temperature.append(
                    {double(*day), value, within ? kChartGreen : kChartRed});
            }
        }
        if (!trh)
            continue;
        const QString humidity = GetField(row.average, u'^', 2);
        if (humidity.isEmpty())
            continue;
        // Any humidity found switches the right axis step from 2 to 1, even when "Humidity" is
        // unticked and no humidity point is added.
        month.plot.right = {0, 100, 1, QString::fromUtf8(kRightAxisTitle)};
        if (!options.humidity)
            continue;
        if (const std::optional<double> value = parseDecimal(humidity, decimalSign)) {
            // Humidity is compared with its limits as stored, with no unit conversion.
            const bool within =
                rangePosition(*value, *sensor.humidityLimits) == RangePosition::Within;
            month.plot.humidity.append({double(*day), *value, within ? kChartBlue : kChartRed});
        }
    }
    return month;
}

MonthGraphDayLine monthGraphDayLine(int day, const DayObject& entry, bool humidity,
                                    TemperatureUnit unit, QChar decimalSign)
{
    MonthGraphDayLine line;
    line.day = QString::number(day);
    // An average that is not a number prints blank, never as 0 (32.0°F).
    if (const std::optional<double> celsius =
            parseDecimal(GetField(entry.average, u'^', 1), decimalSign))
        line.temperature =
            formatOneDecimal(inUnit(*celsius, unit), decimalSign) + kDegreeSign + unitLetter(unit);
    if (humidity) {
        const QString stored = GetField(entry.average, u'^', 2);
        // A humidity made only of blanks prints blank; any other value keeps its stored text, so
        // "45.3" becomes "45.3%".
        if (!trimmedOfBlanks(stored).isEmpty())
            line.humidity = stored + QStringLiteral("%");
    }
    line.signer = entry.signer;
    return line;
}

QString graphMonthName(const QString& month)
{
    bool ok = false;
    const int number = month.toInt(&ok);
    // Text that is not a whole number from 1 to 12, such as "13" or "Jan", gives no name.
    if (!ok || number < 1 || number > 12)
        return {};
    // GetField counts fields from 1, so "03" gives the third name.
    return GetField(QStringLiteral("JANUARY|FEBUARY|MARCH|APRIL|MAY|JUNE|JULY|AUGUST|SEPTEMBER|"
                                   "OCTOBER|NOVEMBER|DECEMBER"),
                    u'|', number);
}

} // namespace kelvra
