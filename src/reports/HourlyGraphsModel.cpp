/*
 * Builds the hourly graph of one sensor's day from its stored observation text: axis ranges,
 * coloured temperature and humidity points per hour, and the hour table a printed page shows.
 * plotHourlyDay starts from resetHourlyAxes, then narrows the left axis around the sensor's
 * limits. It walks the hour cells, reading temperatures with temperatureReading and humidity with
 * hourlyHumidity. hourEntryText and hourGraphLine format one table entry, as kept and as printed.
 */
#include "reports/HourlyGraphsModel.h"

#include "common/DecimalText.h"
#include "common/NumberText.h"
#include "common/TextSymbols.h"
#include "reports/HourlyLogModel.h"

namespace kelvra {

namespace {

// These are the cell-length thresholds of hourlyHumidity. Below 20 characters part 2 is read;
// above 20, part 3; above 22, part 4 replaces part 3. A cell of exactly 20 characters matches none
// of these rules and goes straight to the fallback.
constexpr qsizetype shortCellLength = 20;
constexpr qsizetype longCellLength = 22;

// A humidity record's value: what follows an "@", up to the first "-".
QStringView recordValue(QStringView part)
{
    const qsizetype at = part.indexOf(u'@');
    if (at >= 0)
        part = part.mid(at + 1);
    const qsizetype dash = part.indexOf(u'-');
    if (dash >= 0)
        part = part.left(dash);
    return part;
}

} // namespace

void resetHourlyAxes(ChartPlot& plot, TemperatureUnit unit)
{
    plot.bottom = {0, 23, 1, QStringLiteral("Hour")};
    plot.right = {0, 100, 2, QString::fromUtf8(kRightAxisTitle)};
    const bool fahrenheit = unit == TemperatureUnit::Fahrenheit;
    // The minimum of -40 is the same in both units; only the top changes, 230 for Fahrenheit and
    // 110 for Celsius.
    plot.left = {-40, fahrenheit ? 230.0 : 110.0, 1, observationAxisTitle(unitLetter(unit))};
}

ChartPlot hourlyAxisReset(TemperatureUnit unit)
{
    ChartPlot plot;
    resetHourlyAxes(plot, unit);
    return plot;
}

std::optional<double> hourlyHumidity(QStringView cell, QChar decimalSign)
{
    std::optional<double> humidity;
    // Later rules overwrite earlier ones. For a 23-character cell, part 3 is parsed first, then a
    // non-empty part 4 replaces it, even if part 4 does not parse.
    if (cell.size() < shortCellLength) {
        const QStringView second = cellPart(cell, 2);
        if (!second.isEmpty())
            humidity = parseDecimal(second, decimalSign);
    }
    if (cell.size() > shortCellLength) {
        const QStringView third = cellPart(cell, 3);
        if (!third.isEmpty())
            humidity = parseDecimal(recordValue(third), decimalSign);
    }
    if (cell.size() > longCellLength) {
        const QStringView fourth = cellPart(cell, 4);
        if (!fourth.isEmpty())
            humidity = parseDecimal(recordValue(fourth), decimalSign);
    }
    // The fallback also runs when the length rule found a part that did not parse as a number.
    if (!humidity) {
        const QStringView reading = humidityReading(cell);
        if (!reading.isEmpty())
            humidity = parseDecimal(reading, decimalSign);
    }
    return humidity;
}

QString hourEntryText(const HourEntry& entry, QChar decimalSign)
{
    // An hour with humidity but no temperature gives empty text, which matches HourEntry::isEmpty.
    if (!entry.temperature)
        return {};
    QString text = formatGeneral(*entry.temperature, decimalSign);
    if (!entry.humidity.isEmpty())
        text += kPartSeparator + entry.humidity;
    return text;
}

HourGraphLine hourGraphLine(int hour, const HourEntry& entry, bool humidity, TemperatureUnit unit,
                            QChar decimalSign)
{
    HourGraphLine line;
    line.hour = QString::number(hour);
    if (entry.temperature)
        line.temperature =
            formatOneDecimal(*entry.temperature, decimalSign) + kDegreeSign + unitLetter(unit);
    if (humidity && !entry.humidity.isEmpty())
        line.humidity = entry.humidity + QStringLiteral("%");
    return line;
}

HourlyGraphsDay plotHourlyDay(QStringView obsData, const QString& actionTaken,
                              const SensorFacts& sensor, const HourlyGraphsOptions& options,
                              QChar decimalSign)
{
    HourlyGraphsDay day;
    resetHourlyAxes(day.plot, sensor.unit);
    // Example: limits 35.6 to 46.4 give a left axis from 25.6 to 56.4, stepping by 1.
    day.plot.left.max = sensor.temperatureLimits.high + 10.0;
    day.plot.left.min = sensor.temperatureLimits.low - 10.0;
    day.plot.left.increment = 1;
    day.manualEntry = isManualEntry(actionTaken);
    const bool trh = sensor.hasHumidity();
    // Only a TRH sensor's right axis steps by 1 instead of the reset's 2.
    if (trh)
        day.plot.right = {0, 100, 1, QString::fromUtf8(kRightAxisTitle)};
    // humidityLimits is dereferenced only when this is true. It therefore relies on every TRH
    // sensor carrying humidity limits.
    const bool plotsHumidity = trh && options.humidity;

    const HourCells cells = hourCells(obsData);
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const QStringView cell = cells[size_t(hour)];
        // An empty cell leaves its hour without points and with an empty table entry.
        if (cell.isEmpty())
            continue;
        if (const std::optional<double> celsius = temperatureReading(cell, decimalSign)) {
            // The reading is taken as Celsius. shown converts it to the sensor's unit before the
            // range test, so points, limits and table all use the same unit.
            const double value = sensor.shown(*celsius);
            const bool within =
                rangePosition(value, sensor.temperatureLimits) == RangePosition::Within;
            day.plot.temperature.append({double(hour), value, within ? kChartGreen : kChartRed});
            HourEntry& entry = day.table[size_t(hour)];
            entry.temperature = value;
            if (plotsHumidity)
                entry.humidity = humidityReading(cell).toString();
        }
        // A humidity point can be plotted for an hour whose temperature did not read, even though
        // the table has no entry for that hour.
        if (plotsHumidity) {
            if (const std::optional<double> humidity = hourlyHumidity(cell, decimalSign)) {
                const bool within =
                    rangePosition(*humidity, *sensor.humidityLimits) == RangePosition::Within;
                day.plot.humidity.append(
                    {double(hour), *humidity, within ? kChartBlue : kChartRed});
            }
        }
    }
    return day;
}

QString chartLocationCaption(const QString& location)
{
    return QStringLiteral("Location: ") + location;
}

} // namespace kelvra
