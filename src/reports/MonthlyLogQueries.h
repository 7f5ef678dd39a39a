#pragma once

#include "data/BranchStatement.h"

#include <QString>

// The statements of the monthly log report.
namespace kelvra {

// The department's distinct observation days, newest first (the year and month lists).
BranchStatement monthlyDaysQuery(const QString& department);
// The sensor's row; MySQL names the table "Sensors" and writes " AND DEPT = ".
BranchStatement monthlySensorQuery(const QString& department, const QString& sensorId);
// The sensor's OBSERVATIONS rows of a month key "yyyymm", in day order.
BranchStatement monthlyMonthQuery(const QString& department, const QString& sensorId,
                                  const QString& monthKey);
// The sensors a print prints: the chosen one, or every active one when none is chosen.
BranchStatement monthlyPrintListQuery(const QString& department, const QString& sensorId);

} // namespace kelvra
