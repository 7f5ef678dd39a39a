/*
 * Produces the current readings of a department's sensors. It picks the listed sensors (one by id,
 * or all), runs a real-time refresh over them, and turns each read tile into a JSON object and a
 * CSV line built from the same rounded numbers. The refresh's end state either stops the run (a
 * failed query) or only adds a message. A run with no read tiles ends with exit status 4.
 * needsAttention is raised when any read tile is out of range or its humidity is outside its
 * scale, which --fail-on-alarm turns into exit 5.
 */
#include "cli/ReportCatalog.h"

#include "data/Tds.h"
#include "reports/RealTimeHour.h"
#include "reports/RealTimeLoader.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace kelvra::cli {

using namespace realtime;

namespace {

// NotRead falls out of the switch and yields an empty string.
QString stateName(TileState state)
{
    switch (state) {
    case TileState::InRange:
        return QStringLiteral("in-range");
    case TileState::Below:
        return QStringLiteral("below");
    case TileState::Above:
        return QStringLiteral("above");
    case TileState::NoReading:
        return QStringLiteral("no-reading");
    case TileState::ProbeFault:
        return QStringLiteral("probe-error");
    case TileState::NoCurrentRead:
        return QStringLiteral("no-current-read");
    case TileState::NotRead:
        break;
    }
    return {};
}

// Limits come from a unit conversion: no float noise in the output.
QJsonValue number(std::optional<double> value)
{
    if (!value)
        return QJsonValue::Null;
    // Rounded to four decimal places, so a converted limit such as 35.600000000000001 is written
    // as 35.6; a missing value becomes JSON null.
    return std::round(*value * 10000.0) / 10000.0;
}

QString csvNumber(const QJsonValue& value)
{
    // Null, a missing value, gives an empty cell. Otherwise the number gets up to 12 significant
    // digits, so 35.6 stays "35.6" without trailing zeros.
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 12);
}

QString timeText(const RealTimeTile& tile)
{
    static const QString prefix = QStringLiteral("Time: ");
    const QString& text = tile.timeLabel.text;
    // Removes the "Time: " label, so "Time: 10:15" becomes "10:15"; text without the label is kept
    // as it is.
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

bool humidityOutOfRange(const RealTimeTile& tile)
{
    // False without a humidity reading or without a humidity scale; a value equal to a bound
    // counts as in range.
    return tile.humidity && tile.humidityScale &&
           (*tile.humidity < tile.humidityScale->low || *tile.humidity > tile.humidityScale->high);
}

} // namespace

ReportResult runReadings(const ReportJob& job)
{
    const ReportRequest& request = job.request;
    const std::optional<QList<ListedSensor>> sensors = loadSensorLists(job.ds, request.department);
    if (!sensors)
        return ReportResult::unreadable(QStringLiteral("the sensor list"));
    QList<ListedSensor> chosen;
    for (const ListedSensor& sensor : *sensors)
        if (request.sensorId.isEmpty() || sensor.id == request.sensorId)
            chosen.append(sensor);
    if (chosen.isEmpty())
        return ReportResult::nothing(kSensorRecordsNotFound.toString());

    RefreshSettings settings;
    settings.branch = job.ds.branch();
    settings.fahrenheit = !request.celsius;
    settings.now = job.now;
    settings.workstationZone = workstationZoneLetter(job.zone);
    settings.chosenZone = request.zone;
    settings.decimalSign = job.formats.decimalSign();
    RealTimeRefresh refresh(chosen, settings);
    runRefresh(job.ds, request.department, refresh);
    ReportResult result;
    // Only a failed query stops the run. The other two ends add a message and still write whatever
    // tiles were read.
    switch (refresh.end()) {
    case RefreshEnd::QueryFailed:
        return ReportResult::unreadable(QStringLiteral("the readings"));
    case RefreshEnd::SensorRecordsNotFound:
        result.messages.append(kSensorRecordsNotFound.toString());
        break;
    case RefreshEnd::CheckBackLater:
        result.messages.append(kCheckBackLater.toString());
        break;
    case RefreshEnd::Complete:
        break;
    }

    QJsonArray rows;
    result.csv.append({"department", "sensor", "location", "type", "unit", "temperature",
                       "humidity", "low", "high", "humidity low", "humidity high", "state",
                       "time"});
    for (const RealTimeTile& tile : refresh.tiles()) {
        // Tiles that were never read produce neither a JSON row nor a CSV line.
        if (!tile.isRead())
            continue;
        const QString time = timeText(tile);
        const QJsonValue humidityLow =
            tile.humidityScale ? number(tile.humidityScale->low) : QJsonValue(QJsonValue::Null);
        const QJsonValue humidityHigh =
            tile.humidityScale ? number(tile.humidityScale->high) : QJsonValue(QJsonValue::Null);
        const QJsonObject row{
            {"sensor", tile.sensor.id},
            {"location", tile.locationLabel.text},
            {"type", tile.sensor.type},
            {"unit", QString(tile.unitLetter)},
            {"temperature", number(tile.temperature)},
            {"humidity", number(tile.humidity)},
            {"low", number(tile.temperatureScale.low)},
            {"high", number(tile.temperatureScale.high)},
            {"humidityLow", humidityLow},
            {"humidityHigh", humidityHigh},
            {"state", stateName(tile.state)},
            {"time", time.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(time)},
        };
        rows.append(row);
        // The CSV numbers are taken back out of the JSON row, so both outputs carry the same
        // four-decimal rounding.
        result.csv.append(
            {request.department, tile.sensor.id, tile.locationLabel.text, tile.sensor.type,
             QString(tile.unitLetter), csvNumber(row["temperature"]), csvNumber(row["humidity"]),
             csvNumber(row["low"]), csvNumber(row["high"]), csvNumber(row["humidityLow"]),
             csvNumber(row["humidityHigh"]), stateName(tile.state), time});
        // Once one tile sets it, it stays set for the rest of the loop.
        result.needsAttention =
            result.needsAttention || tile.state != TileState::InRange || humidityOutOfRange(tile);
    }
    // With no read tile no file is written; the messages gathered from the refresh end are kept.
    if (rows.isEmpty()) {
        result.status = ExitNothing;
        return result;
    }
    result.json = QJsonDocument(QJsonObject{{"department", request.department}, {"sensors", rows}});
    return result;
}

} // namespace kelvra::cli
