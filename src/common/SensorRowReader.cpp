/*
 * Reads one sensor's SENSORS row through a screen's statement and reports whether the query
 * failed, found nothing or loaded a row. readSensorRow does the column reading for the current
 * row, and loadSensorRow closes the dataset in every case.
 */
#include "common/SensorRowReader.h"

#include "data/BranchStatement.h"
#include "data/DataAccess.h"
#include "data/Tds.h"

namespace kelvra {

SensorRow readSensorRow(Dataset& rows)
{
    SensorRow row;
    row.type = ReadField(rows, QStringLiteral("SENSOR_TYPE")).asText();
    row.location = ReadField(rows, QStringLiteral("LOCATION")).asText();
    row.expectedValue = ReadField(rows, QStringLiteral("EXPECTED_VALUE")).asDouble();
    row.maxDeviation = ReadField(rows, QStringLiteral("MAX_DEVIATION")).asDouble();
    // Humidity columns are read only for "TRH"; other types keep 0 in those fields.
    if (row.type == kHumiditySensorType) {
        row.rhExpected = ReadField(rows, QStringLiteral("RH_EXPECTED")).asDouble();
        row.rhMaxDeviation = ReadField(rows, QStringLiteral("RH_MAX_DEV")).asDouble();
    }
    return row;
}

SensorRowLoad loadSensorRow(Tds& ds, const BranchStatement& statement)
{
    SensorRowLoad load;
    const BranchOutcome opened = ds.open(ds.AdoView, statement);
    Dataset& rows = opened.rows();
    // On failure the stage stays QueryFailed and no sensor is set.
    if (opened.ok()) {
        // Only the first row is read, even when the statement returns several.
        load.stage = AtEnd(rows) ? SensorRowLoad::Stage::NoSensor : SensorRowLoad::Stage::Loaded;
        if (!AtEnd(rows))
            load.sensor = readSensorRow(rows);
    }
    CloseSql(rows);
    return load;
}

} // namespace kelvra
