/*
 * Formats the exception report from SENSORS and CALL_EVENT rows. observedText rewrites ACTUAL to
 * Fahrenheit under per-type length rules, and exceptionRow builds the eight grid columns from one
 * event. The rest builds the count and location captions, the error box text for a failed query,
 * the printed sensor header and the page count.
 */
#include "reports/ExceptionReportModel.h"

#include "common/DecimalText.h"
#include "common/FieldText.h"
#include "common/NumberText.h"

namespace kelvra {

namespace {

const QChar degree(u'°');

} // namespace

QString notCommunicatingText()
{
    return QStringLiteral("SENSOR NOT COMMUNICATING - CHECK SENSOR°C");
}

QString observedText(const QString& actual, const QString& sensorType, bool fahrenheit,
                     QChar decimalSign)
{
    const QString notCommunicating = notCommunicatingText();
    QString text = actual;
    // The label is the text before the first ":"; only the not-communicating text is compared
    // whole here, since it has no ":".
    const QString label = GetField(text, u':', 1);
    if (fahrenheit && label != notCommunicating) {
        const bool humidity = sensorType == kHumiditySensorType;
        const qsizetype length = text.size();
        // "TRH" texts of 27 characters or of 24 and fewer are never converted.
        const bool converts = !humidity || length == 25 || length == 26 || length >= 28;
        const std::optional<double> celsius =
            converts ? parseDecimal(GetField(GetField(text, u':', 2), degree, 1), decimalSign)
                     : std::nullopt;
        // With a label L and 30.0 read as Celsius, head is "L: 86.0°", and a non-"TRH" text
        // becomes "L: 86.0°F".
        if (celsius) {
            const QString head = label + QStringLiteral(": ") +
                                 formatOneDecimal(toFahrenheit(*celsius), decimalSign) + degree;
            if (!humidity) {
                text = head + QLatin1Char('F');
            } else if (length <= 26) {
                if (label.startsWith(QLatin1Char('T')))
                    text = head + QLatin1Char('F');
            } else {
                // Rebuilt from "F an" and the text between the first and second "n", which
                // keeps the humidity part after "and".
                const QString rest = GetField(text, u'n', 2);
                // Without a second "n" the rest is empty and the text ends with "F" after the
                // degree sign.
                text =
                    head + (rest.isEmpty() ? QStringLiteral("F") : QStringLiteral("F an") + rest);
            }
        }
    }
    // The not-communicating text loses everything from its "°", leaving "SENSOR NOT COMMUNICATING
    // - CHECK SENSOR".
    if (GetField(text, u':', 1) == notCommunicating)
        text = GetField(GetField(text, u':', 1), degree, 1);
    return text;
}

ExceptionRow exceptionRow(const CallEvent& event, const QString& sensorType, bool fahrenheit,
                          QChar decimalSign)
{
    // The eight columns are date, time, observed, method, who, phone, action and who again; an
    // empty alarm method shows "Violation Detection".
    return {event.date,
            event.time,
            observedText(event.actual, sensorType, fahrenheit, decimalSign),
            event.alarmMethod.isEmpty() ? QStringLiteral("Violation Detection") : event.alarmMethod,
            event.who,
            event.phoneNumber,
            event.actionTaken,
            event.who};
}

QList<ExceptionRow> exceptionRows(const QList<CallEvent>& events, const QString& sensorType,
                                  bool fahrenheit, QChar decimalSign)
{
    QList<ExceptionRow> rows;
    rows.reserve(events.size());
    for (const CallEvent& event : events)
        rows.append(exceptionRow(event, sensorType, fahrenheit, decimalSign));
    return rows;
}

QString exceptionsCaption(int count)
{
    // The extra " " gives two spaces before the count, so 3 shows as "Exceptions Found:  3".
    return QStringLiteral("Exceptions Found: ") + QStringLiteral(" ") + QString::number(count);
}

LocationCaptions locationCaptions(const QString& location)
{
    // Up to 20 characters fit on one line. A 25-character location gives its first 20 plus "-" and
    // then the last 5, and characters past 40 are not shown.
    if (location.size() < 21)
        return {QStringLiteral("Loc: ") + location, {}};
    return {QStringLiteral("Loc: ") + location.left(20) + QLatin1Char('-'), location.mid(20, 20)};
}

std::optional<QString> queryFailureMessage(ExceptionQuery query, Branch branch,
                                           const QString& error)
{
    // Only the ADO branch gets a message; MySQL and None give nothing.
    if (branch != Branch::Ado)
        return std::nullopt;
    return (query == ExceptionQuery::Sensor ? QStringLiteral("Error 100: ")
                                            : QStringLiteral("Error 101: ")) +
           QStringLiteral("Querying Data From Server: ") + error;
}

QString printedLimit(double value, QChar decimalSign)
{
    const QString text = formatOneDecimalOrEmpty(value, decimalSign);
    // An empty result from the "#.#" format prints as "0" instead.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

PrintedSensor printedSensor(const ExceptionSensor& sensor, bool fahrenheit, QChar decimalSign)
{
    const SensorFacts facts = SensorFacts::fromRow(
        sensor.row, fahrenheit ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius);
    // The location is cut to its first 16 characters; both ranges are filled in below.
    PrintedSensor printed{sensor.id, sensor.row.location.left(16), sensor.row.type, {}, {}};
    printed.range =
        printedLimit(facts.temperatureLimits.low, decimalSign) + QStringLiteral(" to ") +
        printedLimit(facts.temperatureLimits.high, decimalSign) + degree + facts.unitLetter();
    if (facts.humidityLimits)
        printed.humidityRange =
            printedLimit(facts.humidityLimits->low, decimalSign) + QStringLiteral(" to ") +
            printedLimit(facts.humidityLimits->high, decimalSign) + QLatin1Char('%');
    return printed;
}

int exceptionPagesNeeded(int rowCount)
{
    // This rounds up at 41 rows a page: 0 rows give 1 page, 41 give 1 and 42 give 2.
    return std::max(1, (rowCount + kExceptionRowsPerPage - 1) / kExceptionRowsPerPage);
}

} // namespace kelvra
