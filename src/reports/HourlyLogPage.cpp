/*
 * Prints the hourly log, one page per sensor, from page data the model has already built.
 * drawHourlyLogPages sets the printed font and creates one ReportPrinter for the whole job. It
 * then calls drawHourlyLogPage for each sensor in order and stops at the first page the printer
 * cannot start. Each page draws the report top, then the footer, the table frame, the sensor block
 * on the left and the hour grid on the right. Every coordinate is in hundredths of an inch and is
 * passed through the printer's geometry.
 */
#include "reports/HourlyLogPage.h"

namespace kelvra {

namespace {

// Hundredths of an inch.
constexpr int boxLeft = 50;
// The table box spans 0.50 to 7.80 in across and 2.20 to 6.80 in down; headLine is the rule under
// the column heads, 0.18 in below the box top.
constexpr int boxTop = 220;
constexpr int boxRight = 780;
constexpr int boxBottom = 680;
constexpr int headLine = boxTop + 18;
// These are the vertical rules left of each grid column. The first, at 2.80 in, is also where the
// hour rules start, so the sensor block to its left has no rules.
constexpr int columnLines[] = {280, 330, 400, 470};
constexpr int labelX = 55;
constexpr int valueX = 135;
constexpr int blockTop = 223;
// Each column's text starts 0.20 in right of its rule.
constexpr int cellX[kHourlyLogColumns] = {300, 350, 420, 490};
constexpr int firstRowY = 249;
constexpr int firstRuleY = 265;
constexpr int footerY = 900;

} // namespace

QString printedDay(QDate day, QChar dateSeparator)
{
    // The month and day are padded to two digits and the year to four, so day 5 of month 3 with
    // '-' starts "03-05-".
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return two(day.month()) + dateSeparator + two(day.day()) + dateSeparator +
           QString::number(day.year()).rightJustified(4, u'0');
}

QString printedHourCell(const QString& cell)
{
    const QLatin1String padding("   ");
    // Only a leading run of exactly three blanks is cut. hourLabel(7), "    7 :00", becomes " 7
    // :00" and keeps its two-character hour alignment.
    return cell.startsWith(padding) ? cell.mid(padding.size()) : cell;
}

bool drawHourlyLogPage(ReportPrinter& printer, PrintCanvas& canvas, const HourlyLogPrint& print,
                       const HourlyLogPageData& page)
{
    const PrintGeometry& g = printer.geometry();
    PageTop top;
    top.title = reportTitle(ReportKind::HourlyLog, page.type);
    top.subtitle = printedDay(print.day, print.dateSeparator);
    top.subtitleGap = g.lineHeight();
    if (print.exceptionsOnly)
        top.extraLine = QStringLiteral("Exceptions Only");
    // The footer and all drawing happen only after the printer has accepted a new page; false
    // tells the caller to end the job.
    if (!printer.StartReportPage(top))
        return false;
    printer.PrintFooter(print.footer, g.y(footerY));

    canvas.drawFrame(
        QRect(QPoint(g.x(boxLeft), g.y(boxTop)), QPoint(g.x(boxRight), g.y(boxBottom))));
    canvas.drawLine(g.x(boxLeft), g.y(headLine), g.x(boxRight), g.y(headLine));
    for (const int x : columnLines)
        canvas.drawLine(g.x(x), g.y(headLine), g.x(x), g.y(boxBottom));

    const int line = g.lineHeight();
    int y = g.y(blockTop);
    // Each entry puts a label and its value on the current line and moves y down one line; the
    // extra step after the sensor ID leaves a blank line.
    const auto entry = [&](const QString& label, const QString& value) {
        canvas.drawText(g.x(labelX), y, label);
        canvas.drawText(g.x(valueX), y, value);
        y += line;
    };
    entry(QStringLiteral("SENSOR ID: "), page.sensorId);
    y += line;
    // The first location line goes beside the label and any further lines go below it under the
    // value column, which pushes TYPE and RANGE down.
    const QStringList location = printedLocationLines(page.location);
    entry(QStringLiteral("LOCATION: "), location.first());
    for (qsizetype i = 1; i < location.size(); ++i) {
        canvas.drawText(g.x(valueX), y, location[i]);
        y += line;
    }
    entry(QStringLiteral("TYPE: "), page.type);
    entry(QStringLiteral("RANGE: "), page.range);
    // Only the humidity sensor type gets the RH range line.
    if (page.type == kHumiditySensorType)
        entry(QStringLiteral("%RH RANGE: "), page.humidityRange);

    const QString heads[kHourlyLogColumns] = {QStringLiteral("HOUR"), QStringLiteral("TEMP"),
                                              QStringLiteral("RH%"), QStringLiteral("Exception")};
    for (int c = 0; c < kHourlyLogColumns; ++c)
        canvas.drawText(g.x(cellX[c]), g.y(blockTop), heads[c]);
    // Without rows (a blank form) only the heads and rules print. Otherwise hour h prints at
    // firstRowY plus h lines, and empty cells are skipped.
    if (page.rows) {
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            const HourlyLogRow& row = (*page.rows)[size_t(hour)];
            for (int c = 0; c < kHourlyLogColumns; ++c) {
                const QString text = c == 0 ? printedHourCell(row[0]) : row[size_t(c)];
                if (!text.isEmpty())
                    canvas.drawText(g.x(cellX[c]), g.y(firstRowY) + hour * line, text);
            }
        }
    }
    // Draws 24 horizontal rules from the first column rule to the box's right edge, one line
    // apart, starting at 2.65 in, just under the first row's text.
    for (int rule = 0; rule < kHoursPerDay; ++rule) {
        const int ruleY = g.y(firstRuleY) + rule * line;
        canvas.drawLine(g.x(columnLines[0]), ruleY, g.x(boxRight), ruleY);
    }
    return true;
}

void drawHourlyLogPages(PrintCanvas& canvas, const DepartmentHeader& header,
                        const HourlyLogPrint& print, const QList<HourlyLogPageData>& pages)
{
    canvas.setFont(PrintFont{});
    ReportPrinter printer(canvas, header);
    for (const HourlyLogPageData& page : pages)
        if (!drawHourlyLogPage(printer, canvas, print, page))
            return;
}

} // namespace kelvra
