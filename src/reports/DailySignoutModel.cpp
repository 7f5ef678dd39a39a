/*
 * Turns a sensor's stored day into what the daily sign-out paints and shows. signoutLines cuts the
 * observation text into 24 hour cells and builds an hour label, reading, humidity and exception
 * text for each. signoutListTexts places those texts at fixed columns and rows. signoutSensorView
 * and signoutDayFields fill the captions and fields from the sensor's row and the day's row.
 * Values are read as Celsius and turned into the shown unit only for display.
 */
#include "reports/DailySignoutModel.h"

#include "common/DecimalText.h"
#include "common/ExceptionRecord.h"
#include "common/NumberText.h"
#include "common/TextSymbols.h"

namespace kelvra {

namespace {

// The record lengths this screen cuts.
constexpr RecordLengths kTemperatureLengthsTrh{11, 12, 13};
constexpr RecordLengths kTemperatureLengthsT{10, 11, 12, 13};
// Long and short humidity cells cut their records with different length sets; signoutException
// picks one with isLongHumidityCell.
constexpr RecordLengths kHumidityLengthsLong{9, 10, 11, 12};
constexpr RecordLengths kHumidityLengthsShort{11, 12};

bool hasDegreeSign(const QString& sensorType)
{
    // Only "T" and "THS" get "°" after the reading, so a "TRH" reading shows without it.
    return sensorType == QLatin1String("T") || sensorType == QLatin1String("THS");
}

// A temperature exception value in the shown unit, "0.0"; one that is no number as stored.
QString temperatureValue(QStringView value, TemperatureUnit unit, QChar decimalSign)
{
    // A value that does not parse comes back unchanged, so an odd record still shows as stored.
    const std::optional<double> celsius = parseDecimal(value, decimalSign);
    if (!celsius)
        return value.toString();
    return formatOneDecimal(inUnit(*celsius, unit), decimalSign);
}

} // namespace

QString signoutHourLabel(int hour)
{
    // The width 2 pads with spaces: hour 7 gives " 7 :00" and hour 13 gives "13 :00".
    return QStringLiteral("%1 :00").arg(hour, 2);
}

QString signoutValue(QStringView cell, const QString& sensorType, TemperatureUnit unit,
                     QChar decimalSign)
{
    // A cell without a readable reading gives an empty value, which signoutListTexts then does not
    // paint.
    const std::optional<double> celsius = temperatureReading(cell, decimalSign);
    if (!celsius)
        return {};
    QString text = formatOneDecimalOrEmpty(inUnit(*celsius, unit), decimalSign);
    // "#.#" writes nothing for a real reading of 0.0.
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (hasDegreeSign(sensorType))
        text += kDegreeSign;
    return text;
}

QString signoutHumidity(QStringView cell, const QString& sensorType)
{
    if (sensorType != kHumiditySensorType)
        return {};
    const QStringView humidity = humidityReading(cell);
    return humidity.isEmpty() ? QString() : humidity.toString() + QLatin1Char('%');
}

QString signoutException(QStringView cell, const QString& sensorType, TemperatureUnit unit,
                         QChar decimalSign)
{
    QStringView temperature;
    QStringView humidity;
    RecordLengths humidityLengths;
    if (sensorType == kHumiditySensorType) {
        // For "TRH" the temperature record is looked for in part 2 of the cell; every other type
        // looks in part 3.
        temperature = markedRecord(cellPart(cell, 2), kTemperatureMark);
        // Found by what the parts hold, so a long cell without a temperature record still
        // shows its humidity record; the lengths cut still follow the cell's length.
        humidity = humidityRecord(cell);
        humidityLengths = isLongHumidityCell(cell) ? kHumidityLengthsLong : kHumidityLengthsShort;
    } else {
        temperature = markedRecord(cellPart(cell, 3), kTemperatureMark);
    }
    // Having both records switches to the short labels "T was" and "RH was", joined by "/", giving
    // "T was … at …/RH was …% at …".
    const bool both = !temperature.isEmpty() && !humidity.isEmpty();
    const QString at = QStringLiteral(" at ");
    QString text;
    if (!temperature.isEmpty()) {
        const RecordLengths lengths =
            sensorType == kHumiditySensorType ? kTemperatureLengthsTrh : kTemperatureLengthsT;
        if (const std::optional<RecordPieces> pieces = cutRecord(temperature, lengths))
            text = (both ? QStringLiteral("T was ") : QStringLiteral("Temp was ")) +
                   temperatureValue(pieces->value, unit, decimalSign) + at + pieces->time();
        else // a length this screen does not cut: the exception still shows, as stored
            text = QStringLiteral("Temp record ") + temperature.toString();
    }
    // Humidity stays empty for any type but "TRH", so humidityLengths is used only on the path
    // that set it.
    if (!humidity.isEmpty()) {
        if (both)
            text += QLatin1Char('/');
        if (const std::optional<RecordPieces> pieces = cutRecord(humidity, humidityLengths))
            text += (both ? QStringLiteral("RH was ") : QStringLiteral("Humidity was ")) +
                    pieces->value.toString() + QStringLiteral("%") + at + pieces->time();
        else
            text += QStringLiteral("RH record ") + humidity.toString();
    }
    return text;
}

SignoutLines signoutLines(QStringView obsData, const QString& sensorType, TemperatureUnit unit,
                          QChar decimalSign)
{
    const HourCells cells = hourCells(obsData);
    SignoutLines lines;
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        // hourCells gives one cell per hour, indexed 0 to 23 as the line's hour.
        const QStringView cell = cells[size_t(hour)];
        lines[size_t(hour)] = {signoutHourLabel(hour),
                               signoutValue(cell, sensorType, unit, decimalSign),
                               signoutHumidity(cell, sensorType),
                               signoutException(cell, sensorType, unit, decimalSign)};
    }
    return lines;
}

QList<PaintedText> signoutListTexts(const SignoutLines& lines, const TextWidth& width)
{
    QList<PaintedText> texts;
    const auto place = [&](int x, TextAnchor anchor, int y, const QString& text) {
        if (!text.isEmpty())
            texts.append({QPoint(anchoredLeft(x, anchor, width(text)), y), text});
    };
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const SignoutLine& line = lines[size_t(hour)];
        // Lines are 10 pixels apart from y 115: hour 0 sits at 115 and hour 23 at 345, inside the
        // list area that ends at 364.
        const int y = kSignoutFirstLineY + kSignoutLinePitch * hour;
        // The hour label ends at x 45, so its right edge lines up; the other three texts are
        // centred on their columns.
        place(kSignoutHourEndX, TextAnchor::EndingAt, y, line.hour);
        place(kSignoutValueX, TextAnchor::CentredOn, y, line.value);
        place(kSignoutHumidityX, TextAnchor::CentredOn, y, line.humidity);
        place(kSignoutExceptionX, TextAnchor::CentredOn, y, line.exception);
    }
    return texts;
}

SignoutSensorView signoutSensorView(const SensorFacts& sensor, QChar decimalSign)
{
    SignoutSensorView view;
    const LocationCaption location = locationCaption(sensor.location);
    view.location1 = location.line1;
    view.location2 = location.line2;
    view.temperatureRange = sensor.temperatureRangeCaption(decimalSign);
    // Only "TRH" fills humidityRange; other types leave it empty for the window to hide.
    view.showsHumidity = sensor.type == kHumiditySensorType;
    if (view.showsHumidity)
        view.humidityRange = sensor.humidityRangeCaption(decimalSign);
    // "THS" and other types get no typeCaption, so the window keeps its caption as it is.
    if (sensor.type == QLatin1String("T") || view.showsHumidity)
        view.typeCaption = QStringLiteral("Temp");
    return view;
}

SignoutDayFields signoutDayFields(const SignoutDayRow& row, TemperatureUnit unit, QChar decimalSign)
{
    SignoutDayFields fields;
    // Part 1 of AVG_FOR_DAY is the average temperature and part 2 the humidity; only the
    // temperature is converted, and only for Fahrenheit.
    fields.averageTemperature = cellPart(row.averages, 1).toString();
    if (unit == TemperatureUnit::Fahrenheit && !fields.averageTemperature.isEmpty()) {
        // An average that is no number stays as stored.
        if (const std::optional<double> celsius =
                parseDecimal(fields.averageTemperature, decimalSign))
            fields.averageTemperature = formatOneDecimal(toFahrenheit(*celsius), decimalSign);
    }
    fields.averageHumidity = cellPart(row.averages, 2).toString();
    fields.action = trimmedOfBlanks(row.actionTaken);
    // Any non-empty ACCEPTED_BY counts as signed, so a text of blanks is signed with an empty "by"
    // after trimming.
    fields.isSigned = !row.acceptedBy.isEmpty();
    if (fields.isSigned) {
        fields.by = trimmedOfBlanks(row.acceptedBy);
        fields.time = row.signTime;
    }
    return fields;
}

} // namespace kelvra
