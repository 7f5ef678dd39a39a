#include "common/SensorRowReader.h"

#include "data/DataAccess.h"

namespace kelvra {

SensorRow readSensorRow(Dataset& rows)
{
    SensorRow row;
    row.type = ReadField(rows, QStringLiteral("SENSOR_TYPE")).asText();
    row.location = ReadField(rows, QStringLiteral("LOCATION")).asText();
    row.expectedValue = ReadField(rows, QStringLiteral("EXPECTED_VALUE")).asDouble();
    row.maxDeviation = ReadField(rows, QStringLiteral("MAX_DEVIATION")).asDouble();
    if (row.type == kHumiditySensorType) {
        row.rhExpected = ReadField(rows, QStringLiteral("RH_EXPECTED")).asDouble();
        row.rhMaxDeviation = ReadField(rows, QStringLiteral("RH_MAX_DEV")).asDouble();
    }
    return row;
}

} // namespace kelvra
