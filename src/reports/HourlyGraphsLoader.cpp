#include "reports/HourlyGraphsLoader.h"

#include "common/SensorRowReader.h"
#include "data/DataAccess.h"
#include "data/Tds.h"

namespace kelvra {

GraphSensorLoad loadGraphSensor(Tds& ds, const QString& department, const QString& sensorId)
{
    GraphSensorLoad load;
    const BranchOutcome opened = ds.open(ds.AdoView, graphSensorQuery(department, sensorId));
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        CloseSql(rows);
        return load;
    }
    if (AtEnd(rows)) {
        load.stage = GraphSensorLoad::Stage::NoSensor;
    } else {
        load.stage = GraphSensorLoad::Stage::Loaded;
        load.sensor = readSensorRow(rows);
    }
    CloseSql(rows);
    return load;
}

GraphDayLoad loadGraphDay(Tds& ds, const QString& department, const QString& sensorId,
                          const QString& dayKey, HourlyGraphsRead read)
{
    GraphDayLoad load;
    const BranchOutcome opened =
        ds.open(ds.AdoView, hourlyGraphsDayQuery(department, sensorId, dayKey, read));
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        CloseSql(rows);
        return load;
    }
    if (AtEnd(rows)) {
        load.stage = GraphDayLoad::Stage::NoDay;
    } else {
        load.stage = GraphDayLoad::Stage::Loaded;
        load.obsData = ReadField(rows, QStringLiteral("OBS_DATA")).asText();
        load.actionTaken = ReadField(rows, QStringLiteral("ACTION_TAKEN")).asText();
    }
    CloseSql(rows);
    return load;
}

std::optional<QList<ListedSensorRow>> loadListedSensors(Tds& ds, const BranchStatement& list)
{
    const BranchOutcome opened = ds.open(ds.AdoQuery, list);
    Dataset& rows = opened.rows();
    if (!opened.ok()) {
        CloseSql(rows);
        return std::nullopt;
    }
    QList<ListedSensorRow> sensors;
    for (; !AtEnd(rows); NextRow(rows))
        sensors.append(
            {ReadField(rows, QStringLiteral("SENSOR_ID")).asText(), readSensorRow(rows)});
    CloseSql(rows);
    return sensors;
}

} // namespace kelvra
