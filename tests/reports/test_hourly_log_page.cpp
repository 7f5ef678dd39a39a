/*
 * Checks the printed hourly log page. drawHourlyLogPages renders a department header, a sensor
 * block, a ruled 24-row grid and a footer onto a RecordingCanvas. The tests then read the recorded
 * text, frame and line items back by kind, page and exact text. Positions are written in 300-dpi
 * units scaled by k, so one set of expectations covers both resolutions. The helpers build a fixed
 * header and a full "TRH" page whose rows match what the screen grid holds.
 */
#include "reports/HourlyLogPage.h"
#include "support/RecordingCanvas.h"

#include <QGuiApplication>
#include <QtTest>

using namespace kelvra;
using test::RecordingCanvas;
using Item = RecordingCanvas::Item;

namespace {

// Returns the five header fields in print order. Passing a blank second address shows that an
// empty line is skipped rather than leaving a gap, which moves the title up one line.
DepartmentHeader header(const QString& address2 = "SUITE 4")
{
    return {"PHARMACY", "12 MAIN STREET", address2, "SPRINGFIELD IL 62701", " Ann Example"};
}

HourlyLogPageData trhPage()
{
    HourlyLogPageData page;
    page.sensorId = "07";
    page.location = "COLD ROOM EAST SHELF"; // 20 characters: two printed lines
    page.type = "TRH";
    page.range = "35.6 to 46.4°F";
    page.humidityRange = "40.0 to 60.0%";
    // Every one of the 24 rows gets the same temperature and humidity so the lookups can count
    // them, and only hour 5 carries an exception.
    HourlyLogRows rows{};
    for (int h = 0; h < 24; ++h)
        rows[size_t(h)] = {hourLabel(h), "   40.1°F", "    55.0%", ""};
    rows[5][3] = "Temp was 77.54 at 10:30:15";
    page.rows = rows;
    return page;
}

// Keeps the canvas's drawing order, which the geometry test relies on when it takes lines[0] as
// the head rule and the next four as the column rules.
QList<const Item*> itemsOf(const RecordingCanvas& canvas, Item::Kind kind, int page = 1)
{
    QList<const Item*> found;
    for (const Item& item : canvas.items())
        if (item.kind == kind && item.page == page)
            found << &item;
    return found;
}

// Returns the first text item on that page whose text matches exactly, or nullptr. A wrapped or
// padded string is therefore not found under its whole form.
const Item* textAt(const RecordingCanvas& canvas, const QString& text, int page = 1)
{
    for (const Item& item : canvas.items())
        if (item.kind == Item::Kind::Text && item.page == page && item.text == text)
            return &item;
    return nullptr;
}

QPoint corner(const Item* item)
{
    // A missing item yields (-1, -1), which no expected position equals, so the comparison fails
    // with a readable value instead of dereferencing null.
    return item ? item->rect.topLeft() : QPoint(-1, -1);
}

} // namespace

class TestHourlyLogPage : public QObject
{
    Q_OBJECT

private slots:
    void subtitleUsesTheDateSeparator()
    {
        // Only the separator argument decides the character between month, day and year.
        QCOMPARE(printedDay(QDate(2026, 3, 7), u'/'), QString("03/07/2026"));
        QCOMPARE(printedDay(QDate(2026, 3, 7), u'-'), QString("03-07-2026"));
    }

    // The Part's positions at 600 dpi, and the same formula at 300 dpi.
    void pageGeometry_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<int>("line");
        QTest::newRow("600 dpi") << 600 << 5100 << 108;
        QTest::newRow("300 dpi") << 300 << 2550 << 54;
    }

    void pageGeometry()
    {
        QFETCH(int, dpi);
        QFETCH(int, pageWidth);
        QFETCH(int, line);
        // At 300 dpi k is 1 and a line is 54 units; at 600 dpi k is 2 and a line is 108, so the
        // name's top is 150 or 300.
        const int k = dpi / 300; // 600 dpi doubles every 300-dpi position
        RecordingCanvas canvas(dpi, pageWidth);
        const HourlyLogPrint print{QDate(2026, 12, 11), true, "Printed via Veltrin® footer", u'/'};
        drawHourlyLogPages(canvas, header(), print, {trhPage()});
        QCOMPARE(canvas.pages(), 1);

        // The page top: the name at 0.50 in, the title two lines below the last address line,
        // "Exceptions Only", then the day one line lower, all centred on the page.
        const Item* name = textAt(canvas, "PHARMACY");
        QVERIFY(name);
        QCOMPARE(name->rect.top(), 150 * k);
        QCOMPARE(name->rect.left(), pageWidth / 2 - name->rect.width() / 2);
        const Item* title = textAt(canvas, "DAILY TEMPERATURE/RELATIVE HUMIDITY LOG");
        QVERIFY(title);
        // The name, three address lines and one blank line put the title five lines down: at 600
        // dpi, 300 + 5 × 108 = 840.
        QCOMPARE(title->rect.top(), 150 * k + 5 * line);
        QCOMPARE(corner(textAt(canvas, "Exceptions Only")).y(), 150 * k + 6 * line);
        QCOMPARE(corner(textAt(canvas, "12/11/2026")).y(), 150 * k + 7 * line);
        // The footer at 9.00 in, centred on 5.70 in.
        const Item* footer = textAt(canvas, print.footer);
        QVERIFY(footer);
        QCOMPARE(footer->rect.top(), 2700 * k);
        QCOMPARE(footer->rect.left(), 1710 * k - footer->rect.width() / 2);
        QCOMPARE(footer->font, PrintFont{});

        // The box, its head line and the four column lines.
        const QList<const Item*> frames = itemsOf(canvas, Item::Kind::Frame);
        QCOMPARE(frames.size(), 1);
        // In 300-dpi units the frame spans 150 to 2340 across and 660 to 2040 down, i.e. 0.50 in
        // to 7.80 in and 2.20 in to 6.80 in.
        QCOMPARE(frames[0]->rect, QRect(QPoint(150 * k, 660 * k), QPoint(2340 * k, 2040 * k)));
        const QList<const Item*> lines = itemsOf(canvas, Item::Kind::Line);
        // One head rule, four column rules and one rule under each of the 24 hour rows, drawn in
        // that order.
        QCOMPARE(lines.size(), 1 + 4 + 24);
        QCOMPARE(lines[0]->rect, QRect(QPoint(150 * k, 714 * k), QPoint(2340 * k, 714 * k)));
        const int columns[] = {840, 990, 1200, 1410};
        for (int c = 0; c < 4; ++c)
            QCOMPARE(lines[1 + c]->rect,
                     QRect(QPoint(columns[c] * k, 714 * k), QPoint(columns[c] * k, 2040 * k)));
        // Row rules start at the first column rule (840) rather than at the frame, leaving the
        // sensor block unruled. At 300 dpi the last one lies at 795 + 23 × 54 = 2037, just inside
        // the frame's bottom at 2040.
        for (int r = 0; r < 24; ++r)
            QCOMPARE(lines[5 + r]->rect, QRect(QPoint(840 * k, 795 * k + r * line),
                                               QPoint(2340 * k, 795 * k + r * line)));

        // The sensor block: labels at 0.55 in, values at 1.35 in, one line each from 2.23 in;
        // the location takes two lines.
        const int top = 669 * k;
        QCOMPARE(corner(textAt(canvas, "SENSOR ID: ")), QPoint(165 * k, top));
        QCOMPARE(corner(textAt(canvas, "07")), QPoint(405 * k, top));
        // The 20-character location wraps into two text items, so every later label sits one extra
        // line lower.
        QCOMPARE(corner(textAt(canvas, "LOCATION: ")), QPoint(165 * k, top + 2 * line));
        QCOMPARE(corner(textAt(canvas, "COLD ROOM EAST")), QPoint(405 * k, top + 2 * line));
        QCOMPARE(corner(textAt(canvas, " SHELF")), QPoint(405 * k, top + 3 * line));
        QCOMPARE(corner(textAt(canvas, "TYPE: ")), QPoint(165 * k, top + 4 * line));
        QCOMPARE(corner(textAt(canvas, "TRH")), QPoint(405 * k, top + 4 * line));
        QCOMPARE(corner(textAt(canvas, "RANGE: ")), QPoint(165 * k, top + 5 * line));
        QCOMPARE(corner(textAt(canvas, "35.6 to 46.4°F")), QPoint(405 * k, top + 5 * line));
        QCOMPARE(corner(textAt(canvas, "%RH RANGE: ")), QPoint(165 * k, top + 6 * line));
        QCOMPARE(corner(textAt(canvas, "40.0 to 60.0%")), QPoint(405 * k, top + 6 * line));

        // Column heads and the 24 rows as the grid shows them.
        QCOMPARE(corner(textAt(canvas, "HOUR")), QPoint(900 * k, top));
        // The column heads share the sensor block's top line, each at its own x.
        QCOMPARE(corner(textAt(canvas, "TEMP")), QPoint(1050 * k, top));
        QCOMPARE(corner(textAt(canvas, "RH%")), QPoint(1260 * k, top));
        QCOMPARE(corner(textAt(canvas, "Exception")), QPoint(1470 * k, top));
        // The hours without the screen's three centring blanks: each ends left of the rule at
        // 3.30 in instead of being crossed by it.
        QCOMPARE(printedHourCell(hourLabel(0)), QString(" 0 :00"));
        // Removing three leading blanks turns hour 0 into " 0 :00" and hour 23 into "23 :00"; an
        // empty cell stays a null string.
        QCOMPARE(printedHourCell(hourLabel(23)), QString("23 :00"));
        QCOMPARE(printedHourCell(""), QString());
        for (int h = 0; h < 24; ++h) {
            const Item* hour = textAt(canvas, printedHourCell(hourLabel(h)));
            QVERIFY(hour);
            // Rows start at 747, 0.26 in below the heads at 669, and advance one line per hour.
            QCOMPARE(corner(hour), QPoint(900 * k, 747 * k + h * line));
            // The right edge must stay left of the 990 column rule; the message names the failing
            // hour.
            QVERIFY2(hour->rect.right() < 990 * k, qPrintable(QString::number(h)));
        }
        QCOMPARE(corner(textAt(canvas, "Temp was 77.54 at 10:30:15")),
                 QPoint(1470 * k, 747 * k + 5 * line));
        // Counting all 24 identical temperatures proves that each row's value was drawn, which
        // textAt could not show because it stops at the first match.
        int temperatures = 0;
        for (const Item* item : itemsOf(canvas, Item::Kind::Text))
            if (item->text == "   40.1°F") {
                QCOMPARE(item->rect.left(), 1050 * k);
                ++temperatures;
            }
        QCOMPARE(temperatures, 24);
    }

    // A "T" sensor after a "TRH" one: a new sheet, no humidity range, a blank address line
    // leaves no gap, and a blank form has no rows.
    void secondSensorOnANewSheet()
    {
        RecordingCanvas canvas(600, 5100);
        HourlyLogPageData blank;
        blank.sensorId = "08";
        blank.location = "HALL";
        blank.type = "T";
        blank.range = "2.0 to 8.0°C";
        // With the second field false there is no "Exceptions Only" line, so the day sits directly
        // under the title.
        const HourlyLogPrint print{QDate(2026, 12, 11), false, "footer", u'/'};
        drawHourlyLogPages(canvas, header("  "), print, {trhPage(), blank});
        QCOMPARE(canvas.pages(), 2);
        // With the blank address line skipped, the title moves up from five lines to four: 300 + 4
        // × 108 = 732.
        QCOMPARE(corner(textAt(canvas, "DAILY TEMPERATURE LOG", 2)).y(), 300 + 4 * 108);
        QCOMPARE(corner(textAt(canvas, "12/11/2026", 2)).y(), 300 + 5 * 108);
        QVERIFY(!textAt(canvas, "Exceptions Only", 2));
        QVERIFY(!textAt(canvas, "%RH RANGE: ", 2));
        // The blank page has no hour labels, yet its grid keeps all 29 rules, as on the first
        // page.
        QVERIFY(!textAt(canvas, printedHourCell(hourLabel(0)), 2));
        QCOMPARE(itemsOf(canvas, Item::Kind::Line, 2).size(), 1 + 4 + 24);
        // Here 1338 is 669 × 2 and 810 is 405 × 2. The one-line location puts TYPE right under it,
        // one line higher than on the TRH page.
        QCOMPARE(corner(textAt(canvas, "HALL", 2)), QPoint(810, 1338 + 2 * 108));
        QCOMPARE(corner(textAt(canvas, "TYPE: ", 2)).y(), 1338 + 3 * 108);
    }
};

QTEST_MAIN(TestHourlyLogPage)
#include "test_hourly_log_page.moc"
