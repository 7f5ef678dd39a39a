#pragma once

#include "common/ObservationText.h"
#include "common/PaintedText.h"
#include "common/SensorFacts.h"

#include <QChar>
#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The daily sign-out of one sensor's day, without widgets or database: the 24 lines of the
// painted list, where each text goes, the captions and the day's fields.
namespace kelvra {

// The list is painted on the window itself: a white, black-framed rectangle (corners as the
// original gives them, right and bottom outside), erased with the button colour over a
// slightly larger area.
inline constexpr QRect kSignoutListArea{QPoint(10, 110), QPoint(349, 364)};
inline constexpr QRect kSignoutEraseArea{QPoint(0, 110), QPoint(359, 374)};
inline constexpr int kSignoutFirstLineY = 115;
inline constexpr int kSignoutLinePitch = 10;
inline constexpr int kSignoutHourEndX = 45;
inline constexpr int kSignoutValueX = 70;
inline constexpr int kSignoutHumidityX = 120;
inline constexpr int kSignoutExceptionX = 260;
// The list's font: "Small Fonts", 7 points.
inline constexpr int kSignoutListPoints = 7;

struct SignoutLine
{
    QString hour;
    QString value;
    QString humidity;
    QString exception;

    friend bool operator==(const SignoutLine&, const SignoutLine&) = default;
};

using SignoutLines = std::array<SignoutLine, kHoursPerDay>;

// "%2d :00".
QString signoutHourLabel(int hour);

// The reading "#.#" in the shown unit, "°" after it for "T" and "THS". A reading that rounds
// to nothing shows "0"; an hour without a readable reading shows nothing.
QString signoutValue(QStringView cell, const QString& sensorType, TemperatureUnit unit,
                     QChar decimalSign);
// "TRH" only: the humidity as stored with "%" after it; empty without one.
QString signoutHumidity(QStringView cell, const QString& sensorType);
// The hour's exception text: "Temp was …", "Humidity was …% at …" or both as "T was …/RH
// was …". A record of a length this screen does not cut still shows, as stored, after
// "Temp record " or "RH record ".
QString signoutException(QStringView cell, const QString& sensorType, TemperatureUnit unit,
                         QChar decimalSign);

// The 24 lines of a day text (hour cells found by the colon step).
SignoutLines signoutLines(QStringView obsData, const QString& sensorType, TemperatureUnit unit,
                          QChar decimalSign);

// Every text the list paints, placed by its top-left corner; `width` measures a text in the
// list's font. Empty texts are not painted.
using TextWidth = std::function<int(const QString&)>;
QList<PaintedText> signoutListTexts(const SignoutLines& lines, const TextWidth& width);

// The captions that a sensor's row sets.
struct SignoutSensorView
{
    QString location1;
    QString location2;
    QString temperatureRange;
    QString humidityRange; // empty unless "TRH"
    // "Temp" for "T" and "TRH"; none keeps the caption as it is.
    std::optional<QString> typeCaption;
    // "TRH": the humidity range, heading, average and its label are shown; for other types
    // they are emptied and hidden.
    bool showsHumidity = false;
};

SignoutSensorView signoutSensorView(const SensorFacts& sensor, QChar decimalSign);

// The OBSERVATIONS columns the window reads.
struct SignoutDayRow
{
    QString averages; // AVG_FOR_DAY
    QString obsData;
    QString actionTaken;
    QString acceptedBy;
    QString signTime;
};

// What the day's fields show.
struct SignoutDayFields
{
    QString averageTemperature; // s5
    QString averageHumidity;    // s6
    QString action;             // s4
    bool isSigned = false;
    QString by;
    QString time;
};

SignoutDayFields signoutDayFields(const SignoutDayRow& row, TemperatureUnit unit,
                                  QChar decimalSign);

} // namespace kelvra
