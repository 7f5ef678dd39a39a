#pragma once

#include "common/SensorFacts.h"
#include "data/BranchStatement.h"
#include "reports/HourlyLogModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kelvra {

class Tds;

// Reads what the hourly log shows from the server: a sensor's row and its day, and the
// sensors a print prints.
struct HourlyDayLoad
{
    enum class Stage
    {
        SensorQueryFailed, // or no branch configured
        NoSensor,
        DayQueryFailed,
        NoDay,
        Loaded
    };
    Stage stage = Stage::SensorQueryFailed;
    Branch branch = Branch::None;
    std::optional<SensorRow> sensor{};
    QString obsData{};
    QString actionTaken{};
};

HourlyDayLoad loadHourlyDay(Tds& ds, const QString& department, const QString& sensorId,
                            const QString& dayKey);

struct ListedSensorRow
{
    QString sensorId;
    SensorRow row;
};

// One printed page per listed sensor, each read by `loadOne` (a result with `page` and
// `stage`). `unloaded` runs for a sensor whose period did not load (its page stays, empty);
// the pages end there, none returned, when it answers false.
template <typename LoadOne, typename Stage>
auto loadSensorPages(const QList<ListedSensorRow>& sensors, LoadOne loadOne, Stage loaded,
                     const std::function<bool(const QString& sensorId, Stage stage)>& unloaded)
{
    QList<decltype(loadOne(sensors.front()).page)> pages;
    for (const ListedSensorRow& listed : sensors) {
        auto load = loadOne(listed);
        if (load.stage != loaded && unloaded && !unloaded(listed.sensorId, load.stage))
            return decltype(pages){};
        pages.append(std::move(load.page));
    }
    return pages;
}

// A print list read whole in SENSOR_ID order before any sensor's data is read; none when
// its query could not be opened.
std::optional<QList<ListedSensorRow>> loadListedSensors(Tds& ds, const BranchStatement& list);

// The print list in SENSOR_ID order; none when its query could not be opened.
std::optional<QList<ListedSensorRow>> loadHourlyPrintSensors(Tds& ds, const QString& department,
                                                             const QString& sensorId);

// A printed page's rows from the sensor's own day, read as View reads it; the page keeps no
// rows unless the day was loaded. Returns how far the load got.
HourlyDayLoad::Stage loadHourlyPageRows(Tds& ds, const QString& department, const QString& dayKey,
                                        const HourlyLogOptions& options, QChar decimalSign,
                                        HourlyLogPageData& page);

} // namespace kelvra
