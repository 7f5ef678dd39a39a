/*
 * Turns one sensor's OBSERVATIONS rows of a month into a 31-entry day table, then turns that table
 * into the texts of each day row and the painted screen table. loadDayTable files each row under
 * the day read from its key and keeps the first exception marks found by firstException. dayLine
 * formats one entry for the screen or the print through monthlyExceptionText and shownAction, and
 * lengthsFor picks the record lengths for each output. monthlyScreenItems runs dayLine for all 31
 * days and lays the results out as painted items. The year, month and month-name helpers feed the
 * selection boxes and the printed subtitle, and every function works only on the values passed in.
 */
#include "reports/MonthlyLogModel.h"

#include "common/DecimalText.h"
#include "common/ExceptionRecord.h"
#include "common/FieldText.h"
#include "common/NumberText.h"
#include "common/ObservationText.h"
#include "reports/HourlyLogModel.h"

namespace kelvra {

namespace {

// Appended after temperature values and ranges wherever the unit is written.
const QString degree = QStringLiteral("°");

bool isHumiditySensor(QStringView sensorType)
{
    return sensorType == kHumiditySensorType;
}

struct Lengths
{
    RecordLengths single;      // "T" and "THS"
    RecordLengths temperature; // "TRH"
    RecordLengths humidity;    // "TRH"
};

// Both tables are built once, on the first call, and any output other than Screen gets the print
// lengths. The three slots follow Lengths: the single-value record, then the temperature and
// humidity records of a "TRH" sensor.
const Lengths& lengthsFor(MonthlyOutput output)
{
    static const Lengths screen{RecordLengths::between(10, 15), RecordLengths::between(10, 16),
                                RecordLengths::between(9, 15)};
    static const Lengths print{RecordLengths::between(9, 16), RecordLengths::between(9, 14),
                               RecordLengths::between(9, 14)};
    return output == MonthlyOutput::Screen ? screen : print;
}

// A number "0.0" in the unit shown; a text that is not a number as stored.
QString oneDecimalOrStored(QStringView text, std::optional<TemperatureUnit> unit, QChar decimalSign)
{
    // When parsing fails, the text comes back unchanged, so a stored value that is not a number
    // still shows. With no unit the number is only reformatted, and with one it goes through
    // inUnit first.
    const std::optional<double> value = parseDecimal(text, decimalSign);
    if (!value)
        return text.toString();
    return formatOneDecimal(unit ? inUnit(*value, *unit) : *value, decimalSign);
}

} // namespace

DayMarks firstException(QStringView obsData, QStringView sensorType)
{
    const bool humidity = isHumiditySensor(sensorType);
    // Cells are scanned in order, and the first cell that yields any mark ends the scan, so later
    // exceptions of the same day never show.
    for (const QStringView cell : hourCellsAfterLeadingPart(obsData)) {
        const qsizetype n = cell.size();
        if (humidity) {
            // A humidity cell keeps its humidity record in part 4 when it reaches
            // kLongHumidityCellLength and in part 3 otherwise. The temperature record is part 2
            // either way, and each record counts only when markedRecord finds its mark.
            const bool isLong = n >= kLongHumidityCellLength;
            DayMarks marks{markedRecord(cellPart(cell, 2), kTemperatureMark).toString(),
                           markedRecord(cellPart(cell, isLong ? 4 : 3), kHumidityMark).toString()};
            if (!marks.temperature.isEmpty() || !marks.humidity.isEmpty())
                return marks;
        } else if (n != 14) {
            // Other sensors skip any cell of exactly 14 characters. A longer cell reads part 3 and
            // a shorter one part 2, and an empty part moves the scan on to the next cell.
            const QStringView record = cellPart(cell, n > 14 ? 3 : 2);
            if (!record.isEmpty())
                return {record.toString(), {}};
        }
    }
    // When no cell has a record, both marks are empty, and DayObject::hasMark then treats the day
    // as having no exception.
    return {};
}

std::optional<int> tableDay(const QString& obsDate)
{
    // mid(6, 2) takes characters 7 and 8. A key shorter than 8 gives fewer than two characters and
    // is refused. "07" gives day 7, while "00" or "32" fall outside 1 to kMonthTableDays.
    const QString digits = obsDate.mid(6, 2);
    if (digits.size() != 2 || !digits[0].isDigit() || !digits[1].isDigit())
        return std::nullopt;
    const int day = digits.toInt();
    if (day < 1 || day > kMonthTableDays)
        return std::nullopt;
    return day;
}

DayTable loadDayTable(const QList<MonthRow>& rows, QStringView sensorType)
{
    DayTable table{};
    for (const MonthRow& row : rows) {
        const std::optional<int> day = tableDay(row.obsDate);
        if (!day)
            continue;
        // Every field is overwritten, so when two rows share a day, the later row in the list
        // wins. Days with no row keep the empty DayObject of the value-initialised table.
        DayObject& entry = table[size_t(*day - 1)];
        entry.average = row.average;
        const DayMarks marks = firstException(row.obsData, sensorType);
        entry.temperatureMark = marks.temperature;
        entry.humidityMark = marks.humidity;
        entry.action = row.action;
        entry.signer = row.signer;
    }
    return table;
}

QString monthlyExceptionText(const DayObject& day, QStringView sensorType, TemperatureUnit unit,
                             MonthlyOutput output, QChar decimalSign)
{
    const Lengths& lengths = lengthsFor(output);
    const QString at = QStringLiteral(" at ");
    // Any type other than the humidity type reads only temperatureMark with the single lengths and
    // shows the value at one decimal in the chosen unit.
    if (!isHumiditySensor(sensorType)) {
        if (day.temperatureMark.isEmpty())
            return {};
        const auto pieces = cutRecord(day.temperatureMark, lengths.single);
        // A mark that cutRecord cannot split gives no text at all rather than a partial one.
        if (!pieces)
            return {};
        return QStringLiteral("Temp was ") + oneDecimalOrStored(pieces->value, unit, decimalSign) +
               at + pieces->time();
    }
    std::optional<RecordPieces> temperature;
    std::optional<RecordPieces> humidity;
    // Each record is cut only when it still begins with its mark, the same rule firstException
    // applied.
    if (!markedRecord(day.temperatureMark, kTemperatureMark).isEmpty())
        temperature = cutRecord(day.temperatureMark, lengths.temperature);
    if (!markedRecord(day.humidityMark, kHumidityMark).isEmpty())
        humidity = cutRecord(day.humidityMark, lengths.humidity);

    QString temperatureValue;
    if (temperature) {
        // For the humidity type, a Celsius temperature stays as stored. Only Fahrenheit parses it,
        // converts it with toFahrenheit and writes it with formatGeneral, and a value that fails
        // to parse stays as stored.
        temperatureValue = temperature->value.toString();
        if (unit == TemperatureUnit::Fahrenheit)
            if (const auto celsius = parseDecimal(temperature->value, decimalSign))
                temperatureValue = formatGeneral(toFahrenheit(*celsius), decimalSign);
    }
    // With both records the text joins them as "Temp: v at t / Humidity: h% at t"; with only one,
    // the "was" form is used.
    if (temperature && humidity)
        return QStringLiteral("Temp: ") + temperatureValue + at + temperature->time() +
               QStringLiteral(" / ") + QStringLiteral("Humidity: ") + humidity->value.toString() +
               QStringLiteral("%") + at + humidity->time();
    if (temperature)
        return QStringLiteral("Temp was ") + temperatureValue + at + temperature->time();
    if (humidity)
        return QStringLiteral("Humidity was ") + humidity->value.toString() + QStringLiteral("%") +
               at + humidity->time();
    return {};
}

QString shownAction(const QString& action, MonthlyOutput output)
{
    if (output == MonthlyOutput::Screen)
        return action.size() > 25 ? action.left(47) : action;
    return action.size() > 20 ? action.left(33) : action;
}

DayLine dayLine(int day, const DayObject& entry, QStringView sensorType,
                const MonthlyLogOptions& options, MonthlyOutput output, QChar decimalSign)
{
    DayLine line;
    line.day = QString::number(day);
    // AVG_FOR_DAY is split on "^": field 1 holds the temperature and field 2 the humidity.
    const QStringView temperatureText = fieldView(entry.average, u'^', 1);
    const QString temperature =
        temperatureText.isEmpty()
            ? QString()
            : oneDecimalOrStored(temperatureText, options.unit(), decimalSign);
    // Only the day number is filled when the temperature field is empty, or when exceptionsOnly is
    // set and the day has no mark. showsValues then stays false, and both callers draw nothing
    // else for that row.
    if ((options.exceptionsOnly && !entry.hasMark()) || temperature.isEmpty())
        return line;
    line.showsValues = true;
    const bool print = output == MonthlyOutput::Print;
    line.temperature = print ? temperature + degree + unitLetter(options.unit()) : temperature;
    if (isHumiditySensor(sensorType)) {
        const QStringView humidityText = fieldView(entry.average, u'^', 2);
        // Humidity is reformatted at one decimal with no unit conversion. The print adds "%" only
        // to non-blank text, so a missing humidity prints nothing.
        line.humidity = oneDecimalOrStored(humidityText, std::nullopt, decimalSign);
        if (print && !line.humidity.trimmed().isEmpty())
            line.humidity += QStringLiteral("%");
    }
    line.exception = monthlyExceptionText(entry, sensorType, options.unit(), output, decimalSign);
    line.action = shownAction(entry.action, output);
    line.signer = entry.signer;
    return line;
}

MonthlySensor monthlySensor(const SensorRow& row, TemperatureUnit unit, QChar decimalSign)
{
    // The limits and unit letter come from SensorFacts for the chosen unit. humidityRange stays
    // empty unless the row has humidity limits.
    const SensorFacts facts = SensorFacts::fromRow(row, unit);
    MonthlySensor sensor{facts.type,
                         facts.location,
                         rangeText(facts.temperatureLimits, decimalSign) + degree +
                             facts.unitLetter(),
                         {}};
    if (facts.humidityLimits)
        sensor.humidityRange = rangeText(*facts.humidityLimits, decimalSign) + QStringLiteral("%");
    return sensor;
}

namespace {

// Keeps the first occurrence of each piece in input order, so dates given newest first produce
// years newest first. Month pieces are gathered across all years, so a month present in two years
// appears once. Empty pieces from short keys are dropped.
QStringList distinctPieces(const QStringList& obsDates, qsizetype from, qsizetype length)
{
    QStringList values;
    for (const QString& date : obsDates) {
        const QString value = date.mid(from, length);
        if (!value.isEmpty() && !values.contains(value))
            values.append(value);
    }
    return values;
}

} // namespace

QStringList yearList(const QStringList& obsDates)
{
    return distinctPieces(obsDates, 0, 4);
}

QStringList monthList(const QStringList& obsDates)
{
    return distinctPieces(obsDates, 4, 2);
}

QString printedMonthName(const QString& month)
{
    bool ok = false;
    // Text that does not parse as a number returns empty before the name list is consulted.
    // Otherwise the number selects a field of the "|"-separated names.
    const int number = month.toInt(&ok);
    if (!ok)
        return {};
    return GetField(QStringLiteral("JANUARY|FEBRUARY|MARCH|APRIL|MAY|JUNE|JULY|AUGUST|SEPTEMBER|"
                                   "OCTOBER|NOVEMBER|DECEMBER"),
                    u'|', number);
}

PaintedItem monthlyTableWipe()
{
    return PaintedItem::fill({0, 80}, {673, 600}, Qt::white);
}

PaintedItems monthlyScreenItems(const MonthlyScreenTable& table, QChar decimalSign,
                                QColor buttonFace)
{
    const QString font = QStringLiteral("Small Fonts");
    constexpr int captionPoints = 7;
    constexpr int rowPoints = 6;
    constexpr int captionLine = 18;
    constexpr int rowLine = 10;
    using Anchor = PaintedItem::Anchor;
    const bool humidity = isHumiditySensor(table.sensor.type);

    PaintedItems items;
    // The outer frame spans (5,85)-(679,425). The rule at y 100 closes the caption band, and the
    // rule at x 160 separates the sensor block from the day columns.
    items << PaintedItem::frame({5, 85}, {679, 425}) << PaintedItem::line({5, 100}, {679, 100})
          << PaintedItem::line({160, 100}, {160, 425});
    for (const int x : {190, 230, 270, 480, 650})
        items << PaintedItem::line({x, 100}, {x, 425}, buttonFace);
    // Row rules fall at 115, 125, … 415, which makes 31 lines spaced rowLine apart.
    for (int y = 115; y <= 415; y += rowLine)
        items << PaintedItem::line({160, y}, {679, y}, buttonFace);

    const auto caption = [&](int x, int y, const QString& text, Anchor anchor = Anchor::Left) {
        items << PaintedItem::textAt({x, y}, text, anchor, font, captionPoints);
    };
    // The sensor block starts on the caption row. A blank line follows the ID, and each line from
    // printedLocationLines takes its own row before TYPE and RANGE.
    int y = 87;
    caption(10, y, QStringLiteral("SENSOR ID: "));
    caption(70, y, table.sensorId);
    y += 2 * captionLine;
    caption(10, y, QStringLiteral("LOCATION: "));
    for (const QString& part : printedLocationLines(table.sensor.location)) {
        caption(70, y, part);
        y += captionLine;
    }
    caption(10, y, QStringLiteral("TYPE: "));
    caption(70, y, table.sensor.type);
    y += captionLine;
    caption(10, y, QStringLiteral("RANGE: "));
    caption(70, y, table.sensor.range);
    if (humidity) {
        y += captionLine;
        caption(10, y, QStringLiteral("%RH RANGE: "));
        caption(70, y, table.sensor.humidityRange);
    }
    caption(180, 87, QStringLiteral("DAY"), Anchor::CentredOn);
    caption(210, 87, QStringLiteral("TEMP"), Anchor::CentredOn);
    // The RH% caption and its column appear only for the humidity type.
    if (humidity)
        caption(250 - 4, 87, QStringLiteral("RH%"), Anchor::CentredOn);
    caption(290, 87, QStringLiteral("EXCEPTION"));
    caption(500, 87, QStringLiteral("ACTION TAKEN"));
    caption(670, 87, QStringLiteral("BY"), Anchor::EndingAt);

    const auto cell = [&](int x, int rowY, const QString& text, Anchor anchor) {
        // Empty texts add no item, so a row paints only the fields it fills.
        if (!text.isEmpty())
            items << PaintedItem::textAt({x, rowY}, text, anchor, font, rowPoints);
    };
    for (int day = 1; day <= kMonthTableDays; ++day) {
        const DayLine line = dayLine(day, table.days[size_t(day - 1)], table.sensor.type,
                                     table.options, MonthlyOutput::Screen, decimalSign);
        // Day 1 sits at y 105 and day 31 at y 405.
        const int rowY = 105 + rowLine * (day - 1);
        cell(180, rowY, line.day, Anchor::CentredOn);
        if (!line.showsValues)
            continue;
        cell(210, rowY, line.temperature, Anchor::CentredOn);
        if (humidity)
            cell(250 - 4, rowY, line.humidity, Anchor::CentredOn);
        cell(275, rowY, line.exception, Anchor::Left);
        cell(500, rowY, line.action, Anchor::Left);
        cell(670, rowY, line.signer, Anchor::EndingAt);
    }
    return items;
}

} // namespace kelvra
