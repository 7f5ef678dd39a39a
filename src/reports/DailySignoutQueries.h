#pragma once

#include "data/BranchStatement.h"

#include <QString>

// The statements of the daily sign-out.
namespace kelvra {

// The sensor's row.
BranchStatement signoutSensorQuery(const QString& department, const QString& sensorId);
// The day's OBSERVATIONS row for a day key "yyyymmdd"; with `signedOnly` only a day that
// has been signed out.
BranchStatement signoutDayQuery(const QString& department, const QString& sensorId,
                                const QString& dayKey, bool signedOnly);

} // namespace kelvra
