/*
 * Builds the sensor summary printed on a graph page and draws that page's parts: a sensor block
 * with its scale, the chart in a fixed rectangle, and the footer with an out-of-range caption.
 * graphSensor turns SensorFacts into range texts; the draw functions each take their positions
 * from the PrintGeometry.
 */
#include "reports/GraphPage.h"

#include "common/TextSymbols.h"

namespace kelvra {

GraphSensor graphSensor(const QString& sensorId, const SensorFacts& sensor, QChar decimalSign)
{
    GraphSensor page;
    page.sensorId = sensorId;
    page.location = sensor.location;
    page.type = sensor.type;
    page.unit = sensor.unit;
    // Temperature range text followed by the degree sign and the unit's letter.
    page.range =
        rangeText(sensor.temperatureLimits, decimalSign) + kDegreeSign + sensor.unitLetter();
    // Without humidity limits, humidityRange keeps its default value, and that value is what
    // prints beside "%RH RANGE:".
    if (sensor.humidityLimits)
        page.humidityRange = rangeText(*sensor.humidityLimits, decimalSign) + QStringLiteral("%");
    return page;
}

void drawGraphSensorBlock(PrintCanvas& canvas, const PrintGeometry& g, const GraphSensor& sensor)
{
    const int line = g.lineHeight();
    int y = g.y(200);
    canvas.drawText(g.x(100), y, QStringLiteral("SENSOR ID:"));
    canvas.drawText(g.x(200), y, sensor.sensorId);
    canvas.drawText(g.x(500), y, QStringLiteral("LOCATION:"));
    canvas.drawText(g.x(590), y, sensor.location);
    y += line;
    canvas.drawText(g.x(100), y, QStringLiteral("SENSOR TYPE:"));
    canvas.drawText(g.x(200), y, sensor.type);
    canvas.drawText(g.x(300), y, QStringLiteral("RANGE:"));
    canvas.drawText(g.x(370), y, sensor.range);
    canvas.drawText(g.x(500), y, QStringLiteral("%RH RANGE:"));
    canvas.drawText(g.x(590), y, sensor.humidityRange);
    y += line;
    canvas.drawLine(g.x(100), y, g.x(700), y);
    const QString scale = sensor.unit == TemperatureUnit::Fahrenheit ? QStringLiteral("FAHRENHEIT")
                                                                     : QStringLiteral("CELSIUS");
    // The scale line is drawn at y(250), below the block's rule.
    canvas.drawText(g.x(100), g.y(250), QStringLiteral("SCALE: ") + kDegreeSign + scale);
}

void drawGraphChart(PrintCanvas& canvas, const PrintGeometry& g, const ChartPlot& plot,
                    const ChartPainter& painter)
{
    // The chart fills x(100) to x(700) and y(270) to y(670).
    const QRect rect(QPoint(g.x(100), g.y(270)), QPoint(g.x(700), g.y(670)));
    canvas.drawPicture(rect, [&plot, &painter](QPainter& p, const QRectF& target) {
        // With no painter set, the picture is drawn empty.
        if (painter)
            painter(p, target, plot);
    });
}

void drawGraphFooter(ReportPrinter& printer, PrintCanvas& canvas, const QString& footer)
{
    const PrintGeometry& g = printer.geometry();
    const int footerY = g.y(1000);
    printer.PrintFooter(footer, footerY);
    // The caption is centred on x(570) using the footer's width, and placed 130 device units above
    // the footer line, an offset the geometry does not scale.
    const int footerX = g.x(570) - canvas.textWidth(footer) / 2;
    canvas.drawText(footerX, footerY - 130, QString::fromUtf8(kOutOfRangeCaption));
}

} // namespace kelvra
