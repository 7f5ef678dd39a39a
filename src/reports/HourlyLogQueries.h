#pragma once

#include "data/BranchStatement.h"

#include <QString>

// The statements of the hourly log report.
namespace kelvra {

// The sensor's row; on SQL Server nothing separates the sensor's closing quote from "And".
BranchStatement hourlySensorQuery(const QString& department, const QString& sensorId);
// The day's OBSERVATIONS row for a day key "yyyymmdd".
BranchStatement hourlyDayQuery(const QString& department, const QString& sensorId,
                               const QString& dayKey);
// The sensors a print prints: the chosen one, or every active one when none is chosen.
BranchStatement hourlyPrintListQuery(const QString& department, const QString& sensorId);

} // namespace kelvra
