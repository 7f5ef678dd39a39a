#pragma once

#include "data/BranchStatement.h"
#include "reports/DailySignoutModel.h"

#include <QString>

#include <optional>

namespace kelvra {

class Tds;

// Reads a sensor's row and its day from the server, as the daily sign-out's View does.
struct SignoutDayLoad
{
    enum class Stage
    {
        SensorQueryFailed, // or no branch configured
        NoSensor,
        DayQueryFailed,
        NoDay,
        Loaded
    };
    Stage stage = Stage::SensorQueryFailed;
    Branch branch = Branch::None;
    // The failed query's own text.
    QString error{};
    std::optional<SensorRow> sensor{};
    SignoutDayRow day{};
};

// The sensor's row is read first; the day is read only when the sensor exists.
SignoutDayLoad loadSignoutSensor(Tds& ds, const QString& department, const QString& sensorId);
void loadSignoutDay(Tds& ds, SignoutDayLoad& load, const QString& department,
                    const QString& sensorId, const QString& dayKey, bool signedOnly);

} // namespace kelvra
