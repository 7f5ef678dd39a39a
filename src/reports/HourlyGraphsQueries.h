#pragma once

#include "data/BranchStatement.h"

#include <QString>

// The statements of the hourly graphs; the monthly graphs read their sensor the same way.
namespace kelvra {

// The sensor's row.
BranchStatement graphSensorQuery(const QString& department, const QString& sensorId);

// Which statement reads a day: View writes " Where OBS_DATE =" without a blank before the
// quote, the print's reload with one.
enum class HourlyGraphsRead
{
    View,
    Print
};

// The day's OBSERVATIONS row for a day key "yyyymmdd".
BranchStatement hourlyGraphsDayQuery(const QString& department, const QString& sensorId,
                                     const QString& dayKey, HourlyGraphsRead read);
// The sensors a print prints: the chosen one, or every active one when none is chosen.
BranchStatement hourlyGraphsPrintListQuery(const QString& department, const QString& sensorId);

} // namespace kelvra
