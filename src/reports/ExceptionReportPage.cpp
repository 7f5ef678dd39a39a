/*
 * Prints the exception report's pages. For each sensor's page set, printExceptionPages works out
 * the page count and starts each page through the ReportPrinter with a title, the first day's date
 * and a page-of-pages pair. It then prints the footer, the sensor block and a framed table holding
 * that page's slice of rows. The canvas font is shared state between the helpers: captions use
 * captionFont, rows use rowFont, and drawFittedCell may switch to narrowRowFont but puts rowFont
 * back. drawExceptionReportPages runs every set under one ReportPrinter and stops the whole job at
 * the first page that cannot be started.
 */
#include "reports/ExceptionReportPage.h"

#include "common/DateText.h"
#include "common/PrintFrame.h"

namespace kelvra {

namespace {

// Default PrintFont, used for the page top, the table captions and the rules drawn after the rows.
const PrintFont captionFont{};
const PrintFont rowFont{QStringLiteral("Times New Roman"), 6};
// For a cell too wide for its column in the row font.
const PrintFont narrowRowFont{QStringLiteral("Times New Roman"), 5};

// The table's vertical rules, in hundredths of an inch.
constexpr int kColumnRules[] = {10, 75, 150, 310, 410, 480, 600, 770};

// Draws two lines of sensor captions and values from y(160), one line height apart, with a rule
// under them.
void drawSensorBlock(PrintCanvas& canvas, const PrintGeometry& g, const PrintedSensor& sensor)
{
    const int line = g.lineHeight();
    const int top = g.y(160);
    canvas.drawText(g.x(100), top, QStringLiteral("SENSOR ID:"));
    canvas.drawText(g.x(200), top, sensor.id);
    canvas.drawText(g.x(500), top, QStringLiteral("LOCATION:"));
    // Only the first 10 characters of the location are printed.
    canvas.drawText(g.x(590), top, sensor.location.left(10));
    canvas.drawText(g.x(100), top + line, QStringLiteral("SENSOR TYPE:"));
    canvas.drawText(g.x(200), top + line, sensor.type);
    canvas.drawText(g.x(300), top + line, QStringLiteral("RANGE:"));
    canvas.drawText(g.x(370), top + line, sensor.range);
    canvas.drawText(g.x(500), top + line, QStringLiteral("%RH RANGE:"));
    canvas.drawText(g.x(590), top + line, sensor.humidityRange);
    // The rule sits two line heights below the block's top and spans from x(100) to x(700).
    canvas.drawLine(g.x(100), top + 2 * line, g.x(700), top + 2 * line);
}

// A cell in the row font; one point smaller when it would cross its column's rule, and cut
// with "..." when even that is too wide, so that no cell prints over the next one.
void drawFittedCell(PrintCanvas& canvas, int x, int y, int width, const QString& text)
{
    // Measured in the font the canvas has on entry. drawTable sets rowFont before its cells, and
    // this function ends by setting rowFont again, so the next cell starts from the same font.
    if (canvas.textWidth(text) <= width) {
        canvas.drawText(x, y, text);
        return;
    }
    canvas.setFont(narrowRowFont);
    QString shown = text;
    // Measured again in the narrow font. If it is still too wide, one character is chopped at a
    // time until text plus "..." fits. If even "..." alone is too wide, the loop empties the text
    // and only "..." is printed.
    if (canvas.textWidth(shown) > width) {
        const QString ellipsis = QStringLiteral("...");
        while (!shown.isEmpty() && canvas.textWidth(shown + ellipsis) > width)
            shown.chop(1);
        shown += ellipsis;
    }
    canvas.drawText(x, y, shown);
    // Puts back the row font that drawTable's later cells are measured and drawn in.
    canvas.setFont(rowFont);
}

// "TIME" for sensor types T, TRH and THS, and "VALUE" for any other type, including an empty one.
// The result is both a caption and the width used to place the first column's cells.
QString secondCaption(const QString& type)
{
    const bool known =
        type == QLatin1String("T") || type == QLatin1String("TRH") || type == QLatin1String("THS");
    return known ? QStringLiteral("TIME") : QStringLiteral("VALUE");
}

// Draws the frame from y(220) to y(985), a caption row one line high, and a vertical rule at each
// kColumnRules position. It then prints at most kExceptionRowsPerPage rows starting at index
// `from`, followed by the horizontal row rules.
void drawTable(PrintCanvas& canvas, const PrintGeometry& g, const QString& type,
               const QList<ExceptionRow>& rows, qsizetype from)
{
    const int line = g.lineHeight();
    const int top = g.y(220);
    const int bottom = g.y(985);
    canvas.drawFrame(QRect(QPoint(g.x(10), top), QPoint(g.x(800), bottom)));
    canvas.drawLine(g.x(10), top + line, g.x(800), top + line);
    for (const int x : kColumnRules)
        canvas.drawLine(g.x(x), top + line, g.x(x), bottom);

    canvas.setFont(captionFont);
    const QString timeCaption = secondCaption(type);
    const int captionY = g.y(223);
    canvas.drawText(g.x(30) - canvas.textWidth(QStringLiteral("DAY")) / 2, captionY,
                    QStringLiteral("DATE"));
    drawCentred(canvas, g.x(95) + 50, captionY, timeCaption);
    canvas.drawText(g.x(170) + 30 - canvas.textWidth(QStringLiteral("RH%")) / 2 - 4, captionY,
                    QStringLiteral("OBSERVED"));
    canvas.drawText(g.x(330) - 50, captionY, QStringLiteral("ALARM METHOD"));
    canvas.drawText(g.x(430) - 50, captionY, QStringLiteral("ANS/CALLED"));
    canvas.drawText(g.x(500) - 10, captionY, QStringLiteral("PHONE/EMAIL"));
    canvas.drawText(g.x(620) + 20, captionY, QStringLiteral("ACTION TAKEN"));
    canvas.drawText(g.x(790) - 45, captionY, QStringLiteral("BY"));

    canvas.setFont(rowFont);
    // Half the width of "%RH" in the row font, used as a shared left shift for the cell positions
    // of columns 1 to 7.
    const int h = canvas.textWidth(QStringLiteral("%RH")) / 2;
    const int cellX[kExceptionColumns] = {
        g.x(30) - canvas.textWidth(timeCaption) / 2,
        g.x(95) - h - 4,
        g.x(170) - h - 30,
        g.x(330) + 20 - h - 30,
        g.x(430) + 20 - h - 30,
        g.x(500) + 20 - h - 30,
        g.x(620) + 20 - h - 30,
        g.x(790) + 20 - h - 30,
    };
    // Keeps a fitted cell g.x(2) short of the next rule. For column 0, the width is g.x(75) -
    // g.x(2) - cellX[0].
    const int gap = g.x(2);
    // The size check ends a short last page early. With no rows at all, the page still gets its
    // frame, captions and rules.
    for (int k = 0; k < kExceptionRowsPerPage && from + k < rows.size(); ++k) {
        const ExceptionRow& row = rows[from + k];
        // Row k's baseline is (231 + 18k) scaled by g.ry / 100, plus one line height; k = 2 gives
        // 267 before scaling.
        const int y = (231 + 18 * k) * g.ry / 100 + line;
        for (int column = 0; column < kExceptionColumns; ++column) {
            // The last column runs on into the margin, as it always has.
            if (column + 1 == kExceptionColumns) {
                // The last column is drawn unfitted. kColumnRules has no entry past index 7, so
                // kColumnRules[column + 1] is read only for columns 0 to 6.
                canvas.drawText(cellX[column], y, row[column]);
                continue;
            }
            // Up to the column's right-hand rule.
            drawFittedCell(canvas, cellX[column], y,
                           g.x(kColumnRules[column + 1]) - gap - cellX[column], row[column]);
        }
    }
    canvas.setFont(captionFont);
    // The rules for every row slot are drawn on each page, whether or not that slot holds a row.
    for (int n = 2; n <= kExceptionRowsPerPage + 1; ++n)
        canvas.drawLine(g.x(10), g.y(229) + n * line, g.x(800), g.y(229) + n * line);
}

} // namespace

// Page p draws rows from (p - 1) * kExceptionRowsPerPage; at 41 rows a page, page 3 starts at row
// 82. The page count comes from exceptionPagesNeeded over the row count.
bool printExceptionPages(ReportPrinter& printer, PrintCanvas& canvas, const ExceptionPageSet& set,
                         const QString& footer, QChar dateSeparator)
{
    const PrintGeometry& g = printer.geometry();
    const int pages = exceptionPagesNeeded(int(set.rows.size()));
    for (int page = 1; page <= pages; ++page) {
        // The page top and footer are drawn after the caption font is set, whatever font the
        // previous page's table left behind.
        canvas.setFont(captionFont);
        const PageTop top{reportTitle(ReportKind::ExceptionReport, set.sensor.type),
                          usDate(set.firstDay, dateSeparator), g.y(14), std::nullopt,
                          std::make_pair(page, pages)};
        // A page that cannot be started ends this set at once, and the caller then ends the job.
        if (!printer.StartReportPage(top))
            return false;
        printer.PrintFooter(footer, g.y(reportStyle(ReportKind::ExceptionReport).footerY));
        drawSensorBlock(canvas, g, set.sensor);
        drawTable(canvas, g, set.sensor.type, set.rows,
                  qsizetype(page - 1) * kExceptionRowsPerPage);
    }
    return true;
}

void drawExceptionReportPages(PrintCanvas& canvas, const DepartmentHeader& header,
                              const QList<ExceptionPageSet>& sets, const QString& footer,
                              QChar dateSeparator)
{
    // One printer serves every set, so the sensors' pages follow one another in the same job.
    ReportPrinter printer(canvas, header);
    for (const ExceptionPageSet& set : sets)
        if (!printExceptionPages(printer, canvas, set, footer, dateSeparator))
            return;
}

} // namespace kelvra
