/*
 * Prints one page per sensor of the hourly graphs report. Each page has a page top, the sensor
 * block and the chart, then a two-column hour table with the first twelve hours on the left and
 * the rest on the right. The manual-entry note and the footer follow. drawHourlyGraphsPages shares
 * one ReportPrinter across all pages and stops at the first page the device could not start.
 */
#include "reports/HourlyGraphsPage.h"

namespace kelvra {

namespace {

constexpr int hoursPerHalf = 12;

// Right-aligns the text so that it ends at x.
void drawEnding(PrintCanvas& canvas, int x, int y, const QString& text)
{
    canvas.drawText(x - canvas.textWidth(text), y, text);
}

} // namespace

bool drawHourlyGraphsPage(ReportPrinter& printer, PrintCanvas& canvas,
                          const HourlyGraphsPrint& print, const HourlyGraphsPageData& page,
                          const ChartPainter& chart)
{
    const PrintGeometry& g = printer.geometry();
    PageTop top;
    top.title = reportTitle(ReportKind::HourlyGraphs, page.sensor.type);
    top.subtitle = print.subtitle;
    top.subtitleGap = g.y(19);
    if (!printer.StartReportPage(top))
        return false;
    drawGraphSensorBlock(canvas, g, page.sensor);
    drawGraphChart(canvas, g, page.chart, chart);

    const bool trh = page.sensor.hasHumidity();
    PrintFont heading;
    heading.bold = true;
    heading.underline = true;
    canvas.setFont(heading);
    // The right column's headings sit 300 page units to the right of the left column's, matching
    // the offset of the hour rows below.
    for (const int left : {0, 300}) {
        canvas.drawText(g.x(100 + left), g.y(690), QStringLiteral("HOUR"));
        canvas.drawText(g.x(145 + left), g.y(690), QStringLiteral("TEMP"));
        if (trh)
            canvas.drawText(g.x(200 + left), g.y(690), QStringLiteral("%RH"));
    }
    canvas.setFont(PrintFont{});
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        // Example: hour 14 goes in the right column, third row, at y(705) + 2 * y(15).
        const int left = hour < hoursPerHalf ? 0 : 300;
        const int y = g.y(705) + (hour % hoursPerHalf) * g.y(15);
        const HourGraphLine line =
            hourGraphLine(hour, page.table[size_t(hour)], trh && page.humidityShown,
                          page.sensor.unit, print.decimalSign);
        drawEnding(canvas, g.x(115 + left), y, line.hour);
        if (!line.temperature.isEmpty())
            drawCentred(canvas, g.x(160 + left), y, line.temperature);
        if (!line.humidity.isEmpty())
            drawCentred(canvas, g.x(210 + left), y, line.humidity);
    }
    if (page.manualEntry) {
        canvas.drawText(g.x(200), g.y(800), QStringLiteral("MANUAL ENTRY ENTERED"));
        // The second note line is 100 device units lower; that offset is added without scaling
        // through g.
        canvas.drawText(g.x(200), g.y(800) + 100, QStringLiteral("ENTRY ACCOUNTS FOR DAY"));
    }
    drawGraphFooter(printer, canvas, print.footer);
    return true;
}

void drawHourlyGraphsPages(PrintCanvas& canvas, const DepartmentHeader& header,
                           const HourlyGraphsPrint& print, const QList<HourlyGraphsPageData>& pages,
                           const ChartPainter& chart)
{
    canvas.setFont(PrintFont{});
    ReportPrinter printer(canvas, header);
    for (const HourlyGraphsPageData& page : pages)
        if (!drawHourlyGraphsPage(printer, canvas, print, page, chart))
            return;
}

} // namespace kelvra
