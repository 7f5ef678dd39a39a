#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvra {

// A SENSORS row as View reads it: NULL texts empty, NULL numbers 0; numbers stored as
// numbers arrive as the text the workstation writes for them.
struct SensorRecord
{
    QString sensorId;
    QString sensorType;
    QString location;
    QString factoryId;
    QString activeCode;
    double expectedValue = 0.0;
    double maxDeviation = 0.0;
    QString calibOffset;
    double rhExpected = 0.0;
    double rhMaxDeviation = 0.0;
    QString rhCalib;
    QString thsRange;
    bool active = false;
    bool alarm = false;
    bool audible = false;
    bool email = false;
    bool phone = false;
    QString alarmFreq;
    QString changed;
    // Columns the table does not have (an older layout).
    QStringList missingColumns;
};

// What View could not do, by the number of its message.
struct SensorFailure
{
    int code = 0;
    QString error;
};

// Every field of the window after View of one sensor.
struct SensorShown
{
    QString s1, s3, s4, s5, s6, s7, s8;
    // Filled and shown for "TRH" only; the other types leave these boxes hidden.
    bool humidityRows = false;
    QString s11, s12, s13;
    QString F1, F2, F3;
    bool active = false;
    bool alarm = false;
    bool audible = false;
    bool email = false;
    bool phone = false;
    QString alarmFreq;
    QString d1;
    // In the order View meets them; View fills every field regardless.
    QList<SensorFailure> failures;
};

// The fields after a reset (Clear View, the end of the list, activation).
struct SensorReset
{
    QString s8;
    QString s13;
    QString mirror;    // F1, F2 and F3
    QString alarmFreq; // also shown by a stored "af"
};
SensorReset sensorReset();

SensorShown showSensor(const SensorRecord& record, QChar decimalSign);

// The Fahrenheit mirror of a shown "value° C" text: the value x 1.8 + 32 (an offset without
// the 32), "0.0", then "° F". An offset of exactly "0" mirrors as "0° F". Empty when the value
// is not a number; `error` then says why.
QString rangeMirror(const QString& shown, QChar decimalSign, QString* error);
QString offsetMirror(const QString& shown, QChar decimalSign, QString* error);

// The text of a numbered message: its heading followed directly by the error's text.
QString sensorSetupMessage(int code, const QString& error);

// The window's hints (lines joined by CR LF) and pop-up texts (lines joined by CR), by control.
QString sensorSetupHint(const QString& control);
QString sensorSetupPopup(const QString& control);
// The controls that carry a pop-up and the event that shows it.
QStringList sensorSetupPopupControls();

} // namespace kelvra
