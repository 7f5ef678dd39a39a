#pragma once

#include "data/BranchStatement.h"

#include <QString>

// The statements of the monthly graphs. The sensor is read as the hourly graphs read it
// (graphSensorQuery) and the month as the monthly log reads it (monthlyMonthQuery).
namespace kelvra {

// The sensors a print prints: the chosen one, or every active one when none is chosen. On
// MySQL the monthly log's lines, so that a MySQL installation prints at all.
BranchStatement monthlyGraphsPrintListQuery(const QString& department, const QString& sensorId);

} // namespace kelvra
