#pragma once

#include "common/ChartPlot.h"
#include "common/PrintFrame.h"
#include "common/SensorFacts.h"

#include <QRectF>

#include <functional>

class QPainter;

// What the printed pages of the two graph reports share: the sensor block, the scale line,
// the chart's rectangle and the footer with the legend caption.
namespace kelvra {

// Draws a chart for a plot stretched into a rectangle of the page (the chart panel's
// renderChart; tests may record instead).
using ChartPainter = std::function<void(QPainter&, const QRectF&, const ChartPlot&)>;

// The sensor values of a graph page.
struct GraphSensor
{
    QString sensorId;
    QString location;
    QString type;
    QString range;         // "35.6 to 46.4°F"
    QString humidityRange; // "40.0 to 60.0%"; empty for sensors without humidity
    TemperatureUnit unit = TemperatureUnit::Celsius;

    bool hasHumidity() const { return type == kHumiditySensorType; }
    friend bool operator==(const GraphSensor&, const GraphSensor&) = default;
};

GraphSensor graphSensor(const QString& sensorId, const SensorFacts& sensor, QChar decimalSign);

// "Red = Out of Range Value", the legend caption on the chart and under a printed page.
inline constexpr const char* kOutOfRangeCaption = "Red = Out of Range Value";

// The sensor block at 2.00 in, its rule, and the scale line at 2.50 in.
void drawGraphSensorBlock(PrintCanvas& canvas, const PrintGeometry& g, const GraphSensor& sensor);
// The chart stretched into (1.00 in, 2.70 in)-(7.00 in, 6.70 in).
void drawGraphChart(PrintCanvas& canvas, const PrintGeometry& g, const ChartPlot& plot,
                    const ChartPainter& painter);
// The footer at 10.00 in, then the legend caption at its x, 130 dots higher.
void drawGraphFooter(ReportPrinter& printer, PrintCanvas& canvas, const QString& footer);

} // namespace kelvra
