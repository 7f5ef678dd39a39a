#pragma once

#include "data/BranchStatement.h"

#include <QString>

namespace kelvra {

// The sensor row that View shows.
BranchStatement sensorRecord(const QString& sensorId, const QString& department);

} // namespace kelvra
