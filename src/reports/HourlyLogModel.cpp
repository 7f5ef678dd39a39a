/*
 * Builds the hourly log grid from one day's stored observation text. Each hour gets a row with its
 * label, its temperature in the chosen unit, its humidity or "N/A", and that hour's exception
 * text. locateExceptions finds each hour's raw exception records according to the sensor type,
 * then fillHourlyLog formats them beside the readings. fillHourlyLog stops at the first stored
 * temperature that does not parse. The file also provides the log's captions, the day-stepping
 * counters, and the printed page's sensor values and location lines.
 */
#include "reports/HourlyLogModel.h"

#include "common/DecimalText.h"
#include "common/ExceptionRecord.h"
#include "common/NumberText.h"

namespace kelvra {

namespace {

constexpr QChar noBreakSpace{0x00A0};
const QString degree = QStringLiteral("°");

QString noBreakSpaces(int count)
{
    return QString(count, noBreakSpace);
}

bool isHumiditySensor(const QString& sensorType)
{
    return sensorType == kHumiditySensorType;
}

// "Temp was 25.3 at 10:30:15" for a "T"/"THS" record, the value in the shown unit; empty for
// a length this screen does not cut or a value that is not a number.
QString temperatureException(const QString& record, TemperatureUnit unit, QChar decimalSign)
{
    // Only records whose length fits between(10, 14) are cut; any other length gives empty text.
    const auto pieces = cutRecord(record, RecordLengths::between(10, 14));
    if (!pieces)
        return {};
    const std::optional<double> value = parseDecimal(pieces->value, decimalSign);
    if (!value)
        return {};
    return QStringLiteral("Temp was ") + formatOneDecimal(inUnit(*value, unit), decimalSign) +
           QStringLiteral(" at ") + pieces->time();
}

// A "TRH" temperature record: the value as stored in Celsius, or in Fahrenheit the converted
// value in the general format.
QString humiditySensorTemperature(const QString& record, TemperatureUnit unit, QChar decimalSign)
{
    const auto pieces = cutRecord(record, RecordLengths::between(10, 14));
    if (!pieces)
        return {};
    QString value = pieces->value.toString();
    // In Celsius the stored text is used unchanged, not rounded. Only Fahrenheit parses and
    // converts it, so only Fahrenheit can fail on a non-number.
    if (unit == TemperatureUnit::Fahrenheit) {
        const std::optional<double> celsius = parseDecimal(pieces->value, decimalSign);
        if (!celsius)
            return {};
        value = formatGeneral(toFahrenheit(*celsius), decimalSign);
    }
    return QStringLiteral("Temp was ") + value + QStringLiteral(" at ") + pieces->time();
}

QString humidityException(const QString& record)
{
    // Humidity records accept a minimum length one character shorter than temperature records.
    const auto pieces = cutRecord(record, RecordLengths::between(9, 14));
    if (!pieces)
        return {};
    return QStringLiteral("Humidity was ") + pieces->value.toString() + QStringLiteral("%") +
           QStringLiteral(" at ") + pieces->time();
}

QString joined(const QString& first, const QString& second)
{
    // If either side is empty, the other is returned alone; if both are present, they are joined
    // with " / ".
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QStringLiteral(" / ") + second;
}

} // namespace

QString HourlyLogOptions::key() const
{
    // Example: exceptions only in Fahrenheit gives "XF"; all hours in Celsius gives "-C".
    return QString(exceptionsOnly ? u'X' : u'-') + QChar(fahrenheit ? u'F' : u'C');
}

QString hourLabel(int hour)
{
    // %2d pads single-digit hours, so hour 7 and hour 17 take the same width.
    return QString::asprintf("   %2d :00", hour);
}

std::array<ExceptionSlots, kHoursPerDay> locateExceptions(QStringView obsData,
                                                          const QString& sensorType)
{
    std::array<ExceptionSlots, kHoursPerDay> records{};
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const QStringView raw = rawHourCell(obsData, hour);
        // Hour 0 carries the day text's leading part, which would lengthen it.
        const QStringView cell = hour == 0 ? withoutColonPrefix(raw) : raw;
        ExceptionSlots& slot = records[size_t(hour)];
        if (isHumiditySensor(sensorType)) {
            slot.temperature = markedRecord(cellPart(cell, 2), kTemperatureMark).toString();
            // Found after the humidity in every form, so a long cell with only a humidity
            // record keeps it.
            slot.humidity = humidityRecord(cell).toString();
            continue;
        }
        // For sensors other than TRH, the temperature record is part 3 of a cell longer than 14
        // and part 2 of a shorter one. A cell of exactly 14 characters records none.
        const qsizetype length = cell.size();
        if (length > 14)
            slot.temperature = cellPart(cell, 3).toString();
        else if (length < 14)
            slot.temperature = cellPart(cell, 2).toString();
    }
    return records;
}

bool isManualEntry(const QString& actionTaken)
{
    return actionTaken == QLatin1String("MANUAL ENTRY");
}

HourlyLogGrid fillHourlyLog(QStringView obsData, const QString& sensorType, bool manualEntry,
                            const HourlyLogOptions& options, QChar decimalSign)
{
    HourlyLogGrid grid;
    const auto records = locateExceptions(obsData, sensorType);
    const TemperatureUnit unit = options.unit();
    const bool humidity = isHumiditySensor(sensorType);
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const QStringView cell = hourCell(obsData, hour);
        const ExceptionSlots& slot = records[size_t(hour)];
        QString temperature;
        // An hour without a stored temperature keeps empty text, so nothing but its label is
        // shown.
        if (const QStringView stored = temperatureText(cell); !stored.isEmpty()) {
            const std::optional<double> celsius = parseDecimal(stored, decimalSign);
            // A stored temperature that is not a number ends the grid at that hour. Later rows
            // stay default, and failedAtHour names the hour where it stopped.
            if (!celsius) {
                grid.failedAtHour = hour;
                return grid;
            }
            temperature = noBreakSpaces(3) + formatOneDecimal(inUnit(*celsius, unit), decimalSign) +
                          degree + unitLetter(unit);
        }
        HourlyLogRow& row = grid.rows[size_t(hour)];
        row[0] = hourLabel(hour);
        // With exceptionsOnly, an hour's values appear only when slot.any() reports a record for
        // it.
        const bool shows = !temperature.isEmpty() && (!options.exceptionsOnly || slot.any());
        if (shows) {
            row[1] = temperature;
            if (!humidity) {
                row[2] = noBreakSpaces(5) + QStringLiteral("N/A");
                if (!slot.temperature.isEmpty())
                    row[3] = temperatureException(slot.temperature, unit, decimalSign);
            } else {
                // The humidity reading is taken from part 3 instead of part 2 when a temperature
                // record was found in part 2.
                const QStringView reading = cellPart(cell, slot.temperature.isEmpty() ? 2 : 3);
                if (!reading.isEmpty())
                    row[2] = noBreakSpaces(4) + reading.toString() + QStringLiteral("%");
                const QString temperatureRecord =
                    slot.temperature.isEmpty()
                        ? QString()
                        : humiditySensorTemperature(slot.temperature, unit, decimalSign);
                const QString humidityRecord =
                    slot.humidity.isEmpty() ? QString() : humidityException(slot.humidity);
                row[3] = joined(temperatureRecord, humidityRecord);
            }
        }
        // This runs after every hour's row is written. Rows 7 and 8 therefore end with the note in
        // column 3, replacing their own exception text, unless an unparsed temperature returned
        // first.
        if (manualEntry) {
            grid.rows[7][3] = QStringLiteral("MANUAL ENTRY ENTERED.");
            grid.rows[8][3] = QStringLiteral("ENTRY ACCOUNTS FOR THE DAY");
        }
    }
    return grid;
}

HourlyLogCaptions hourlyLogCaptions(const SensorFacts& sensor, QChar decimalSign)
{
    HourlyLogCaptions captions;
    const LocationCaption location = locationCaption(sensor.location);
    captions.location1 = location.line1;
    captions.location2 = location.line2;
    captions.temperatureRange = sensor.temperatureRangeCaption(decimalSign);
    captions.humidityRange = sensor.humidityRangeCaption(decimalSign);
    // Only T and TRH sensors get the "Temp" type caption; other types leave it empty.
    if (sensor.type == QLatin1String("T") || sensor.type == kHumiditySensorType)
        captions.typeCaption = QStringLiteral("Temp");
    return captions;
}

std::optional<QDate> DayCounters::plusDay(QDate today)
{
    // The counters stay in step. A successful forward step sets back to forward, and minusDay sets
    // forward to back. A step past today returns none and leaves back where it was.
    m_forward = m_forward.addDays(1);
    if (m_forward > today)
        return std::nullopt;
    m_back = m_forward;
    return m_forward;
}

QDate DayCounters::minusDay()
{
    m_back = m_back.addDays(-1);
    m_forward = m_back;
    return m_back;
}

HourlyLogPageData hourlyLogPageData(const QString& sensorId, const SensorFacts& sensor,
                                    QChar decimalSign)
{
    HourlyLogPageData page;
    page.sensorId = sensorId;
    page.location = sensor.location;
    page.type = sensor.type;
    // The range text is followed by the degree sign and the sensor's unit letter; the humidity
    // range, when there is one, ends with "%".
    page.range = rangeText(sensor.temperatureLimits, decimalSign) + degree + sensor.unitLetter();
    if (sensor.humidityLimits)
        page.humidityRange = rangeText(*sensor.humidityLimits, decimalSign) + QStringLiteral("%");
    return page;
}

QStringList printedLocationLines(const QString& location)
{
    const qsizetype length = location.size();
    // Example: a 20-character location prints as lines of 14 and 6 characters, and a 35-character
    // one as 14, 14 and 7. Locations under 15 or over 40 characters stay on one line.
    if (length >= 15 && length <= 28)
        return {location.left(14), location.mid(14)};
    if (length >= 29 && length <= 40)
        return {location.left(14), location.mid(14, 14), location.mid(28)};
    return {location};
}

} // namespace kelvra
