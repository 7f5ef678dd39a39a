#pragma once

#include "common/SensorFacts.h"

namespace kelvra {

class Dataset;

// The SENSORS columns of the current row that the readers of observations use; the humidity
// limits only for "TRH" sensors.
SensorRow readSensorRow(Dataset& rows);

} // namespace kelvra
