/*
 * Turns a stored sensor record into the texts of the sensor setup screen. It derives the
 * Fahrenheit mirrors of the Celsius fields and collects numbered failures without stopping the
 * fill. It also formats those failures as error texts and holds fixed hint and popup texts, looked
 * up by control name.
 */
#include "setup/SensorSetupModel.h"

#include "common/DecimalText.h"
#include "common/FieldText.h"
#include "common/NumberText.h"
#include "common/SensorLimits.h"
#include "common/TextSymbols.h"
#include "data/DataAccess.h"

#include <QHash>

#include <optional>

namespace kelvra {

namespace {

// These unit suffixes follow every Celsius and Fahrenheit text built here.
const QString degreeC = QString(kDegreeSign) + QStringLiteral(" C");
const QString degreeF = QString(kDegreeSign) + QStringLiteral(" F");

// The message a workstation gives for a text that is not a number.
QString notANumber(const QString& text)
{
    return QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value");
}

// Only field 1 of the text, split at the degree sign, is parsed with the given decimal sign. The
// error is written only when the caller passes somewhere to put it.
std::optional<double> valueBeforeDegree(const QString& shown, QChar decimalSign, QString* error)
{
    const QString part = GetField(shown, kDegreeSign, 1);
    const std::optional<double> value = parseDecimal(part, decimalSign);
    if (!value && error)
        *error = notANumber(part);
    return value;
}

QString joined(std::initializer_list<const char*> lines, const char* separator)
{
    QStringList texts;
    for (const char* line : lines)
        texts << QString::fromUtf8(line);
    return texts.join(QString::fromLatin1(separator));
}

// Hints join their lines with CR LF, while popups use CR alone.
QString hint(std::initializer_list<const char*> lines)
{
    return joined(lines, "\r\n");
}

QString popup(std::initializer_list<const char*> lines)
{
    return joined(lines, "\r");
}

// This text is shared by the reset values and by showSensor's alarm frequency.
const QString& freqImmediately()
{
    static const QString text = QStringLiteral("0 = Immediately on Exception");
    return text;
}

} // namespace

// Gives the texts fields return to on reset: zero Celsius, zero percent, the Fahrenheit unit
// alone, and the immediate-alarm frequency.
SensorReset sensorReset()
{
    return {QStringLiteral("0") + degreeC, QStringLiteral("0%"), degreeF, freqImmediately()};
}

// Goes through toFahrenheit, unlike offsetMirror, which only scales. A text that does not parse
// yields empty text.
QString rangeMirror(const QString& shown, QChar decimalSign, QString* error)
{
    const std::optional<double> value = valueBeforeDegree(shown, decimalSign, error);
    if (!value)
        return {};
    return formatOneDecimal(toFahrenheit(*value), decimalSign) + degreeF;
}

QString offsetMirror(const QString& shown, QChar decimalSign, QString* error)
{
    // An exact "0" skips parsing, so the reset text mirrors without depending on the decimal sign.
    // "0.0" still goes through parsing.
    if (GetField(shown, kDegreeSign, 1) == QLatin1String("0"))
        return QStringLiteral("0") + degreeF;
    const std::optional<double> value = valueBeforeDegree(shown, decimalSign, error);
    if (!value)
        return {};
    // An offset is a difference of temperatures, so it is scaled by 1.8 with nothing added. For
    // example, "2.5° C" gives 4.5 and then "4.5° F".
    return formatOneDecimal(*value * 1.8, decimalSign) + degreeF;
}

SensorShown showSensor(const SensorRecord& record, QChar decimalSign)
{
    SensorShown shown;
    // The columns up to CALIB_OFFSET are read together; a missing one is reported once.
    static const QStringList firstColumns{"SENSOR_ID",     "SENSOR_TYPE", "LOCATION",
                                          "FACTORY_ID",    "ACTIVE_CODE", "EXPECTED_VALUE",
                                          "MAX_DEVIATION", "CALIB_OFFSET"};
    // Only the first missing column of this group is reported, under 211. A missing column outside
    // the group adds no failure here.
    for (const QString& column : firstColumns) {
        if (record.missingColumns.contains(column, Qt::CaseInsensitive)) {
            shown.failures.append({211, missingFieldError(column)});
            break;
        }
    }

    shown.s1 = record.sensorId;
    shown.s3 = record.sensorType;
    shown.s4 = record.location;
    shown.s5 = record.factoryId + record.activeCode;
    // The shown high and low limits come from the expected value and the allowed deviation, each
    // with one decimal and the Celsius unit.
    const Limits limits = limitsAround(record.expectedValue, record.maxDeviation);
    shown.s6 = formatOneDecimal(limits.high, decimalSign) + degreeC;
    shown.s7 = formatOneDecimal(limits.low, decimalSign) + degreeC;
    shown.s8 = record.calibOffset + degreeC;
    // Only TRH sensors fill the humidity fields. For other types, s11 to s13 keep their default
    // empty text.
    shown.humidityRows = record.sensorType == QLatin1String("TRH");
    if (shown.humidityRows) {
        const Limits humidity = limitsAround(record.rhExpected, record.rhMaxDeviation);
        shown.s11 = formatOneDecimal(humidity.high, decimalSign) + QStringLiteral(" %");
        shown.s12 = formatOneDecimal(humidity.low, decimalSign) + QStringLiteral(" %");
        shown.s13 = record.rhCalib + QStringLiteral(" %");
    }
    // A THS range must read as a whole number after blanks are trimmed. A failure adds 212, but
    // the fill goes on.
    if (record.sensorType == QLatin1String("THS") && !record.thsRange.isEmpty()) {
        bool whole = false;
        (void)trimmedOfBlanks(record.thsRange).toInt(&whole);
        if (!whole)
            shown.failures.append({212, QStringLiteral("'") + record.thsRange +
                                            QStringLiteral("' is not a valid integer value")});
    }

    QString error;
    // The high mirror's failure is reported alone under 215, and error is then cleared for reuse.
    shown.F1 = rangeMirror(shown.s6, decimalSign, &error);
    if (!error.isEmpty())
        shown.failures.append({215, error});
    // A mirror that cannot be computed shows the unit alone, never another sensor's value.
    if (shown.F1.isEmpty())
        shown.F1 = degreeF;
    error.clear();
    // The low mirror and the offset share one 216 failure, and the low mirror's error is chosen
    // when both fail.
    shown.F2 = rangeMirror(shown.s7, decimalSign, &error);
    if (shown.F2.isEmpty())
        shown.F2 = degreeF;
    QString offsetError;
    shown.F3 = offsetMirror(shown.s8, decimalSign, &offsetError);
    if (shown.F3.isEmpty())
        shown.F3 = degreeF;
    if (!error.isEmpty())
        shown.failures.append({216, error});
    else if (!offsetError.isEmpty())
        shown.failures.append({216, offsetError});

    shown.active = record.active;
    shown.alarm = record.alarm;
    shown.audible = record.audible;
    shown.email = record.email;
    // A stored "af" is shown as the immediate-alarm text; any other value is shown as stored.
    shown.alarmFreq =
        record.alarmFreq == QLatin1String("af") ? freqImmediately() : record.alarmFreq;
    shown.phone = record.phone;
    shown.d1 = record.changed;
    return shown;
}

QString sensorSetupMessage(int code, const QString& error)
{
    // The later numbers carry a blank after the colon.
    const bool blank = code == 215 || code == 216 || code == 223 || code == 226;
    return QStringLiteral("ERROR ") + QString::number(code) +
           (blank ? QStringLiteral(": ") : QStringLiteral(":")) + error;
}

QString sensorSetupHint(const QString& control)
{
    // The tables are built on first use and reused after that. A control with no entry gets an
    // empty string from value.
    static const QString offset = hint(
        {"       ENTER IN CALIBRATION OFFSET      ", "IF READING IS NOT EQUAL TO YOUR STANDARD"});
    // This note is added after a CR LF to the audible, phone and e-mail hints.
    static const QString callList = "NOTE YOU MUST ENTER INFORMATION IN THE ALARM CALL LIST SCREEN";
    static const QHash<QString, QString> hints{
        {"s1", hint({"           TYPE IN SENSOR ID               ",
                     "FORMAT SHOULD BE IN SEQUENTIAL ORDER: 00-99"})},
        {"status_box", hint({"CHECK BOX IF SENSOR IS ACTIVE", " AND YOU WANT DATA COLLECTED "})},
        {"s3", hint({"            LOCATE TYPE ID ON SENSOR.             ",
                     "T = AMBIENT; TRH = TEMP&HUMIDITY; THS = THERMISTOR"})},
        {"s4", "1-40 CHARACTERS"},
        {"s5", "22 CHAR ID FOUND ON SENSOR"},
        {"s6", "TYPE IN HIGH RANGE FOR TEMPERATURE"},
        {"s7", "TYPE IN LOW RANGE FOR TEMPERATURE"},
        {"s8", offset},
        {"F1", "HIGH RANGE VALUE YOU TYPED CONVERTED TO FAHRENHEIT"},
        {"F2", "LOW RANGE VALUE YOU TYPED CONVERTED TO FAHRENHEIT"},
        {"F3", "OFFSET VALUE YOU TYPED CONVERTED TO FAHRENHEIT"},
        {"s11", "TYPE IN HUMIDITY HIGH RANGE"},
        {"s12", "TYPE IN HUMIDITY LOW RANGE"},
        {"s13", offset},
        {"alarm_box", hint({"    CHECK OFF IF YOU WANT THIS SENSOR    ",
                            "        TO ALARM ON AN EXCEPTION         ",
                            "   NOTE THAT INITIAL SETUP OF SENSORS    ",
                            "TAKES 10-15 MINUTES TO REACH DESIRED TEMP"})},
        {"audible_box",
         QStringLiteral("       WOULD LIKE YOUR COMPUTER SPEAKER TO ALERT YOU?        \r\n") +
             callList},
        {"phone_box",
         QStringLiteral("        WOULD YOU LIKE TO BE NOTIFIED VIA PHONE?             \r\n") +
             callList},
        {"email_box",
         QStringLiteral("          WOULD YOU LIKE AN EMAIL NOTIFICATION?              \r\n") +
             callList},
        {"Alarm_freq",
         hint({"          TYPE IN ALARM FREQUENCY IN MINUTES, ie 120 = 2 HOURS                ",
               "                0 = IMMEDIATELY ON FIRST EXCEPTION                            ",
               "IF EXCEPTION IS READ AGAIN IN THE TIME FRAME YOU SPECIFY THEN ALARM WILL OCCUR"})},
        {"Button1", "TOGGLE THROUGH ENTERED SENSORS FORWARDS"},
        {"Button2", "TOGGLE THROUGH ENTERED SENSORS BACKWARDS"},
        {"SpeedButton2", "OUTPUTS SENSOR INFORMATION IN FIELDS"},
        {"SpeedButton5", "CLEARS ALL FIELDS"},
        {"SpeedButton7", "EXIT THIS SCREEN"},
    };
    return hints.value(control);
}

QString sensorSetupPopup(const QString& control)
{
    // The popup texts break lines with CR only and cover the same controls that
    // sensorSetupPopupControls lists.
    static const QHash<QString, QString> popups{
        {"s1", popup({"TYPE IN A UNIQUE ID FROM 00-99", "FOR THE SENSOR YOU ARE ENTERING"})},
        {"s3", popup({"TYPE IN THE SENSOR TYPE OF THE SENSOR YOU ARE ENTERING",
                      "TYPE CAN BE FOUND ON THE SENSOR (T, TRH, or THS)"})},
        {"s4",
         popup({"TYPE IN THE LOCATION OF WHERE YOU ARE", "PLACING THE SENSOR YOU ARE ENTERING"})},
        {"s5", popup({"TYPE IN THE 22 CHARACTERS FOUND", "ON THE SENSOR YOU ARE ENTERING"})},
        {"s6", popup({"SETS THE HIGH RANGE FOR", "ENVIRONMENT BEING MONITORED IN °C"})},
        {"s7", popup({"SETS THE LOW RANGE FOR", "ENVIRONMENT BEING MONITORED IN °C"})},
        {"s8", popup({"IF YOUR SENSOR IS NOT EQUAL TO A NIST STANDARD",
                      "THEN USE THIS BOX TO ENTER IN OFFSET IN °C",
                      "IF YOUR SENSOR READING IS BELOW THE NIST STANDARD",
                      "THEN ENTER IN A NEGATIVE NUMBER"})},
        {"F1", popup({"CONVERTS THE TEMPERATURE YOU TYPED", "IN THE TEMP HIGH RANGE BOX TO °F"})},
        {"F2", popup({"CONVERTS THE TEMPERATURE YOU TYPED", "IN THE TEMP LOW RANGE BOX TO °F"})},
        {"F3",
         popup({"CONVERTS THE TEMP CALIBRATION YOU TYPED", "IN THE CALIBRATION OFFSET BOX TO °F"})},
        {"s11", popup({"SETS THE HIGH RANGE FOR", "THE HUMIDITY BEING MONITORED"})},
        {"s12", popup({"SETS THE LOW RANGE FOR", "THE HUMIDITY BEING MONITORED"})},
        {"s13", popup({"IF YOUR SENSOR IS NOT EQUAL TO A NIST STANDARD",
                       "THEN USE THIS BOX TO ENTER IN OFFSET",
                       "IF YOUR SENSOR READING IS BELOW THE NIST STANDARD",
                       "THEN ENTER IN A NEGATIVE NUMBER"})},
        {"Label17",
         popup({"CHECK BOX IF YOU WANT TO ACTIVATE SENSOR", "AND SEND READINGS TO DATABASE"})},
        {"Label15", popup({"CHECK HERE IF YOU WANT THIS SENSOR",
                           "TO ACTIVATE ALARM WHEN AN OUT OF RANGE VALUE IS DETECTED"})},
        {"Alarm_freq", popup({"ENTER IN THE NUMBER OF MINUTES YOU WANT ALARM TO WAIT",
                              "IF ANOTHER OUT OF RANGE VALUE IS READ",
                              "i.e. IF USER TYPES IN 0 THEN SENSOR WILL ALARM",
                              "IMMEDIATELY WHEN AN OUT OF RANGE VALUE IS READ",
                              "IF USER ENTERS IN 120 THEN SENSOR WILL ALARM IF FIRST OCCURNECE",
                              "OF AN OUT OF RANGE VALUE OCCURED 120 MINUTES BEFORE THE MOST",
                              "RECENT OUT OF RANGE VALUE READ"})},
    };
    return popups.value(control);
}

QStringList sensorSetupPopupControls()
{
    // Each name listed here has an entry in the popup table, and the list keeps a fixed order.
    return {"s1", "s3", "s4",  "s5",  "s6",  "s7",      "s8",      "F1",
            "F2", "F3", "s11", "s12", "s13", "Label17", "Label15", "Alarm_freq"};
}

} // namespace kelvra
