/*
 * Prints one monthly log sheet per sensor. drawMonthlyLogPages sets the print font, builds one
 * ReportPrinter over the canvas and department header, and calls drawMonthlyLogPage for each page
 * in turn. Each page is first started through the printer with the report title and a "MONTH,
 * year" subtitle, and the footer is printed. It then draws the boxed table, the sensor block, the
 * captions, the 31 day rows built by dayLine for the print, and the row rules. Layout constants
 * are converted to device positions by the printer's geometry.
 */
#include "reports/MonthlyLogPage.h"

#include "reports/HourlyLogModel.h"

namespace kelvra {

namespace {

// Hundredths of an inch.
constexpr int boxLeft = 40;
constexpr int boxTop = 200;
constexpr int boxRight = 792;
constexpr int boxBottom = 782;
// Positions of the vertical column rules, which run from the caption line down to the box bottom.
constexpr int columnLines[] = {200, 230, 270, 310, 580, 766};
constexpr int labelX = 45;
constexpr int valueX = 115;
constexpr int blockTop = 203;
constexpr int firstRowTop = 207;
constexpr int ruleTop = 205;

// Right-aligns the text so that it ends at x.
void drawEnding(PrintCanvas& canvas, int x, int y, const QString& text)
{
    canvas.drawText(x - canvas.textWidth(text), y, text);
}

} // namespace

bool drawMonthlyLogPage(ReportPrinter& printer, PrintCanvas& canvas, const MonthlyLogPrint& print,
                        const MonthlyLogPageData& page)
{
    const PrintGeometry& g = printer.geometry();
    const int line = g.lineHeight();
    PageTop top;
    top.title = reportTitle(ReportKind::MonthlyLog, page.sensor.type);
    top.subtitle = printedMonthName(print.month) + QStringLiteral(", ") + print.year;
    top.subtitleGap = line;
    // If the printer cannot start the page, nothing is drawn, and the false result ends the job.
    if (!printer.StartReportPage(top))
        return false;
    printer.PrintFooter(print.footer, g.y(reportStyle(ReportKind::MonthlyLog).footerY));

    // The caption band is one line high, directly below the box top.
    const int headLine = g.y(boxTop) + line;
    canvas.drawFrame(
        QRect(QPoint(g.x(boxLeft), g.y(boxTop)), QPoint(g.x(boxRight), g.y(boxBottom))));
    canvas.drawLine(g.x(boxLeft), headLine, g.x(boxRight), headLine);
    for (const int x : columnLines)
        canvas.drawLine(g.x(x), headLine, g.x(x), g.y(boxBottom));

    int y = g.y(blockTop);
    const auto entry = [&](const QString& label, const QString& value) {
        canvas.drawText(g.x(labelX), y, label);
        canvas.drawText(g.x(valueX), y, value);
        y += line;
    };
    entry(QStringLiteral("SENSOR ID: "), page.sensorId);
    // Leaves a blank line between the ID and the location.
    y += line;
    const QStringList location = printedLocationLines(page.sensor.location);
    // The first location line sits beside its label, and any further lines continue under the
    // value column.
    entry(QStringLiteral("LOCATION: "), location.first());
    for (qsizetype i = 1; i < location.size(); ++i) {
        canvas.drawText(g.x(valueX), y, location[i]);
        y += line;
    }
    entry(QStringLiteral("TYPE: "), page.sensor.type);
    entry(QStringLiteral("RANGE: "), page.sensor.range);
    const bool humidity = page.sensor.type == kHumiditySensorType;
    if (humidity)
        entry(QStringLiteral("%RH RANGE: "), page.sensor.humidityRange);

    const int captionY = g.y(blockTop);
    drawCentred(canvas, g.x(220) - 10, captionY, QStringLiteral("DAY"));
    drawCentred(canvas, g.x(250), captionY, QStringLiteral("TEMP"));
    // The RH% caption is drawn on every page, but humidity values are drawn only for the humidity
    // type.
    drawCentred(canvas, g.x(290) - 4, captionY, QStringLiteral("RH%"));
    canvas.drawText(g.x(330), captionY, QStringLiteral("EXCEPTION"));
    canvas.drawText(g.x(600), captionY, QStringLiteral("ACTION/EXPLANATION"));
    drawEnding(canvas, g.x(786) + 5, captionY, QStringLiteral("OK"));

    for (int day = 1; day <= kMonthTableDays; ++day) {
        const DayLine row = dayLine(day, page.days[size_t(day - 1)], page.sensor.type,
                                    print.options, MonthlyOutput::Print, print.decimalSign);
        // Day d sits d lines below firstRowTop, so day 1 falls one line below it.
        const int rowY = g.y(firstRowTop) + line + (day - 1) * line;
        drawCentred(canvas, g.x(220) - 20, rowY, row.day);
        if (!row.showsValues)
            continue;
        drawCentred(canvas, g.x(250) + 3, rowY, row.temperature);
        if (humidity && !row.humidity.isEmpty())
            drawCentred(canvas, g.x(290) - 12, rowY, row.humidity);
        if (!row.exception.isEmpty())
            canvas.drawText(g.x(315), rowY, row.exception);
        if (!row.action.isEmpty())
            canvas.drawText(g.x(585), rowY, row.action);
        if (!row.signer.isEmpty())
            drawEnding(canvas, g.x(788), rowY, row.signer);
    }
    // k from 2 to 32 gives 31 rules, each at ruleTop plus k lines, running from the first column
    // rule to the box's right edge.
    for (int k = 2; k <= 32; ++k) {
        const int ruleY = g.y(ruleTop) + k * line;
        canvas.drawLine(g.x(200), ruleY, g.x(boxRight), ruleY);
    }
    return true;
}

void drawMonthlyLogPages(PrintCanvas& canvas, const DepartmentHeader& header,
                         const MonthlyLogPrint& print, const QList<MonthlyLogPageData>& pages)
{
    canvas.setFont(PrintFont{});
    ReportPrinter printer(canvas, header);
    // The loop stops at the first page that fails to start; pages already drawn stay in the job.
    for (const MonthlyLogPageData& page : pages)
        if (!drawMonthlyLogPage(printer, canvas, print, page))
            return;
}

} // namespace kelvra
