/*
 * Prints the monthly graphs, one page per sensor. Each page has a top with the month name and
 * year, the shared sensor block and chart, a two-half table of the month's days, and the footer.
 * drawMonthlyGraphsPages sets the font and creates one ReportPrinter for the job. It stops at the
 * first page the printer refuses.
 */
#include "reports/MonthlyGraphsPage.h"

namespace kelvra {

namespace {

// Days 1 to 16 fill the left half of the table and later days the right half, 3.00 in further
// across.
constexpr int leftHalfDays = 16;

// Right-aligns the text so that it ends at x.
void drawEnding(PrintCanvas& canvas, int x, int y, const QString& text)
{
    canvas.drawText(x - canvas.textWidth(text), y, text);
}

} // namespace

bool drawMonthlyGraphsPage(ReportPrinter& printer, PrintCanvas& canvas,
                           const MonthlyGraphsPrint& print, const MonthlyGraphsPageData& page,
                           const ChartPainter& chart)
{
    const PrintGeometry& g = printer.geometry();
    PageTop top;
    top.title = reportTitle(ReportKind::MonthlyGraphs, page.sensor.type);
    top.subtitle = graphMonthName(print.month) + QStringLiteral(", ") + print.year;
    top.subtitleGap = g.y(19);
    if (!printer.StartReportPage(top))
        return false;
    drawGraphSensorBlock(canvas, g, page.sensor);
    drawGraphChart(canvas, g, page.chart, chart);

    PrintFont heading;
    heading.bold = true;
    heading.underline = true;
    // The heads of both halves print bold and underlined; the plain font is restored before the
    // day rows.
    canvas.setFont(heading);
    for (const int left : {0, 300}) {
        canvas.drawText(g.x(100 + left), g.y(690), QStringLiteral("DAY"));
        canvas.drawText(g.x(145 + left), g.y(690), QStringLiteral("TEMP"));
        canvas.drawText(g.x(200 + left), g.y(690), QStringLiteral("%RH"));
        canvas.drawText(g.x(250 + left), g.y(690), QStringLiteral("SIGNED"));
    }
    canvas.setFont(PrintFont{});
    const bool trh = page.sensor.hasHumidity();
    for (int day = 1; day <= kMonthTableDays; ++day) {
        const int left = day <= leftHalfDays ? 0 : 300;
        // Day 17 goes to row 1 of the right half, so both halves start one row (0.15 in) below the
        // heads.
        const int row = day <= leftHalfDays ? day : day - leftHalfDays;
        const int y = g.y(690) + row * g.y(15);
        // The day table is indexed from zero, so day d reads entry d - 1.
        const MonthGraphDayLine line = monthGraphDayLine(day, page.days[size_t(day - 1)], trh,
                                                         page.sensor.unit, print.decimalSign);
        drawEnding(canvas, g.x(115 + left), y, line.day);
        if (!line.temperature.isEmpty())
            drawCentred(canvas, g.x(160 + left), y, line.temperature);
        if (!line.humidity.isEmpty())
            drawCentred(canvas, g.x(210 + left), y, line.humidity);
        // Empty texts are skipped, but the day number is always drawn.
        if (!line.signer.isEmpty())
            drawCentred(canvas, g.x(270 + left), y, line.signer);
    }
    drawGraphFooter(printer, canvas, print.footer);
    return true;
}

void drawMonthlyGraphsPages(PrintCanvas& canvas, const DepartmentHeader& header,
                            const MonthlyGraphsPrint& print,
                            const QList<MonthlyGraphsPageData>& pages, const ChartPainter& chart)
{
    canvas.setFont(PrintFont{});
    ReportPrinter printer(canvas, header);
    for (const MonthlyGraphsPageData& page : pages)
        if (!drawMonthlyGraphsPage(printer, canvas, print, page, chart))
            return;
}

} // namespace kelvra
