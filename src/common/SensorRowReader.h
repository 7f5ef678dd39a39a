#pragma once

#include "common/SensorFacts.h"

#include <optional>

namespace kelvra {

class Dataset;
class Tds;
struct BranchStatement;

// The SENSORS columns of the current row that the readers of observations use; the humidity
// limits only for "TRH" sensors.
SensorRow readSensorRow(Dataset& rows);

// One sensor's SENSORS row, read by a screen's own statement.
struct SensorRowLoad
{
    enum class Stage
    {
        QueryFailed, // or no branch configured
        NoSensor,
        Loaded
    };
    Stage stage = Stage::QueryFailed;
    std::optional<SensorRow> sensor{};
};

SensorRowLoad loadSensorRow(Tds& ds, const BranchStatement& statement);

} // namespace kelvra
