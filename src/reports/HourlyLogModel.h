#pragma once

#include "common/ObservationText.h"
#include "common/SensorFacts.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The hourly log of one sensor's day, without widgets or database: the exception locator,
// the 4 × 24 grid, the captions, the day counters and what a printed page holds.
namespace kelvra {

inline constexpr int kHourlyLogColumns = 4;
inline constexpr int kHourlyLogColumnWidth = 57;
inline constexpr int kHourlyLogExceptionColumnWidth = 390;
inline constexpr int kHourlyLogRowHeight = 19;

using HourlyLogRow = std::array<QString, kHourlyLogColumns>;
using HourlyLogRows = std::array<HourlyLogRow, kHoursPerDay>;

struct HourlyLogOptions
{
    bool exceptionsOnly = false;
    bool fahrenheit = false;

    TemperatureUnit unit() const
    {
        return fahrenheit ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius;
    }
    // Part of the key the grid was loaded for.
    QString key() const;
};

// The temperature and humidity exception records found for one hour (empty when none).
struct ExceptionSlots
{
    QString temperature;
    QString humidity;

    bool any() const { return !temperature.isEmpty() || !humidity.isEmpty(); }
};

// "   %2d :00": three blanks, the hour right-aligned in two characters, " :00".
QString hourLabel(int hour);

// Which parts of each hour's cell hold exception records. The cell is measured as stored,
// except hour 0, which is measured without the day text's leading part.
std::array<ExceptionSlots, kHoursPerDay> locateExceptions(QStringView obsData,
                                                          const QString& sensorType);

// The exact mark of a day entered by hand.
bool isManualEntry(const QString& actionTaken);

struct HourlyLogGrid
{
    HourlyLogRows rows{};
    // The hour whose reading could not be read: the filling stopped there and the screen
    // says "PLEASE CHECK BACK LATER"; none when every hour was filled.
    std::optional<int> failedAtHour{};
};

// The grid of a day. Every hour shows its label; the other columns only when the hour has
// a reading (and, with "Exceptions Only", an exception record).
HourlyLogGrid fillHourlyLog(QStringView obsData, const QString& sensorType, bool manualEntry,
                            const HourlyLogOptions& options, QChar decimalSign);

// The captions above the grid for a sensor.
struct HourlyLogCaptions
{
    QString location1;
    QString location2;
    QString temperatureRange;
    QString humidityRange;
    // "Temp" for "T" and "TRH"; none keeps the caption as it is ("THS").
    std::optional<QString> typeCaption;
};

HourlyLogCaptions hourlyLogCaptions(const SensorFacts& sensor, QChar decimalSign);

// "Day +" and "Day --" move their own two counters; a day picked on the calendar does not.
class DayCounters
{
public:
    explicit DayCounters(QDate today) : m_forward(today), m_back(today) {}
    // The day to show, or none when the counter went past today (it stays advanced).
    std::optional<QDate> plusDay(QDate today);
    QDate minusDay();
    // Both counters at the day shown, so stepping starts from it.
    void showing(QDate day)
    {
        m_forward = day;
        m_back = day;
    }

private:
    QDate m_forward;
    QDate m_back;
};

// What one printed page of the hourly log holds besides the department block.
struct HourlyLogPageData
{
    QString sensorId;
    QString location;
    QString type;
    QString range;         // "2.0 to 8.0°C"
    QString humidityRange; // "40.0 to 60.0%", empty for sensors without humidity
    // Empty rows for a blank form.
    std::optional<HourlyLogRows> rows{};
};

HourlyLogPageData hourlyLogPageData(const QString& sensorId, const SensorFacts& sensor,
                                    QChar decimalSign);

// The location on the printed page: 15 to 28 characters on two lines (14 and the rest), 29 to
// 40 on three lines of 14, any other length on one line.
QStringList printedLocationLines(const QString& location);

// What the hourly grid was loaded for: a printed page of the same key prints the grid.
struct HourlyViewKey
{
    QString department;
    QString sensorId;
    QString day;
    QString options;

    friend bool operator==(const HourlyViewKey&, const HourlyViewKey&) = default;
};

} // namespace kelvra
