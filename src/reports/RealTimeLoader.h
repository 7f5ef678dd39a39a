#pragma once

#include "reports/RealTimeModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kelvra {
class Tds;
}

// Fills the rows of the real-time model from the server, one statement at a time.
namespace kelvra::realtime {

// The department's active sensors in SENSOR_ID order; none when a query could not be opened.
// On MySQL, `idsLoaded` runs between the ID list and the per-sensor queries.
std::optional<QList<ListedSensor>> loadSensorLists(Tds& ds, const QString& department,
                                                   const std::function<void()>& idsLoaded = {});

// One sensor's row and today's row; none when a query could not be opened.
std::optional<SensorReadout> loadReadout(Tds& ds, const QString& department,
                                         const QString& sensorId, const QString& dayKey);

// A whole refresh: each sensor in turn until the refresh ends; `beforeSensor` runs with the
// sensor's place in the list before its rows are read.
void runRefresh(Tds& ds, const QString& department, RealTimeRefresh& refresh,
                const std::function<void(int)>& beforeSensor = {});

} // namespace kelvra::realtime
