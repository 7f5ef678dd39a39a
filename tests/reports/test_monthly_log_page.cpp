/*
 * Checks the printed monthly log page by drawing it onto a recording canvas, then reading back the
 * text, frame and line items recorded with their page and rectangle. Each test builds a department
 * header, print settings and one or more page data sets, and calls drawMonthlyLogPages once. The
 * helpers in the anonymous namespace then look up items by kind, text and page. Positions are
 * written in hundredths of an inch and scaled to dots by the canvas resolution, so the geometry
 * test runs the same formulas at 600 and 300 dpi.
 */
#include "reports/MonthlyLogPage.h"
#include "support/RecordingCanvas.h"

#include <QGuiApplication>
#include <QtTest>

using namespace kelvra;
using test::RecordingCanvas;
using Item = RecordingCanvas::Item;

namespace {

// The second address line can be changed so that the sheet test can pass blanks and expect the
// title one line higher.
DepartmentHeader header(const QString& address2 = "SUITE 4")
{
    return {"PHARMACY", "12 MAIN STREET", address2, "SPRINGFIELD IL 62701", " Ann Example"};
}

const QString longAction = "MOVED STOCK TO THE SPARE FRIDGE AND CALLED SERVICE"; // 50 characters

MonthlyLogPageData trhPage()
{
    // Sensor 07 of type TRH, with its location, temperature range and humidity range; the day list
    // starts empty, and index 0 holds day 1.
    MonthlyLogPageData page{
        "07", {"TRH", "COLD ROOM EAST SHELF", "35.6 to 46.4°F", "40.0 to 60.0%"}, {}};
    // Day 1 carries the exception that pageGeometry expects to find as text on row 1, the
    // 50-character action and a signer; day 2 carries only an average.
    page.days[0] = {"25.0^55.0", "#26.5-101500", "", longAction, "ANN"};
    page.days[1] = {"4.0^", "", "", "", ""};
    return page;
}

QList<const Item*> itemsOf(const RecordingCanvas& canvas, Item::Kind kind, int page = 1)
{
    // Items are kept in the order items() yields them; the rule checks rely on this order: head
    // rule first, then the column rules, then the row rules.
    QList<const Item*> found;
    for (const Item& item : canvas.items())
        if (item.kind == kind && item.page == page)
            found << &item;
    return found;
}

const Item* textAt(const RecordingCanvas& canvas, const QString& text, int page = 1)
{
    // Returns the first exact text match on the given page, or nullptr when there is none.
    for (const Item& item : canvas.items())
        if (item.kind == Item::Kind::Text && item.page == page && item.text == text)
            return &item;
    return nullptr;
}

QPoint corner(const Item* item)
{
    // A missing item becomes (-1, -1), so a QCOMPARE on the corner fails with a readable point
    // instead of reading through a null pointer.
    return item ? item->rect.topLeft() : QPoint(-1, -1);
}

} // namespace

class TestMonthlyLogPage : public QObject
{
    Q_OBJECT

private slots:
    // The positions at 600 dpi, and the same formulas at 300 dpi.
    void pageGeometry_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pageWidth");
        QTest::newRow("600 dpi") << 600 << 5100;
        QTest::newRow("300 dpi") << 300 << 2550;
    }

    void pageGeometry()
    {
        QFETCH(int, dpi);
        QFETCH(int, pageWidth);
        // Converts hundredths of an inch to dots with integer arithmetic: at 600 dpi at(18) is 108
        // and at(50) is 300; at 300 dpi they are 54 and 150.
        const auto at = [dpi](int hundredths) { return hundredths * dpi / 100; };
        const int line = at(18);
        RecordingCanvas canvas(dpi, pageWidth);
        // With the first flag off every day prints its values; the second flag on gives
        // Fahrenheit, as the expected 77.0°F for day 1's 25.0 shows (25 × 9/5 + 32 = 77).
        const MonthlyLogPrint print{
            "2026", "12", {false, true}, "Printed via Veltrin® footer", u'.'};
        drawMonthlyLogPages(canvas, header(), print, {trhPage()});
        QCOMPARE(canvas.pages(), 1);

        const Item* title = textAt(canvas, "MONTHLY TEMPERATURE/RELATIVE HUMIDITY LOG");
        QVERIFY(title);
        // At 600 dpi the title top is 300 + 5 × 108 = 840 dots, and the subtitle sits one line
        // below it.
        QCOMPARE(title->rect.top(), at(50) + 5 * line);
        const Item* subtitle = textAt(canvas, "DECEMBER, 2026");
        QVERIFY(subtitle);
        QCOMPARE(subtitle->rect.top(), at(50) + 6 * line);
        // Centring uses integer half the text width, so the left edge must match exactly.
        QCOMPARE(subtitle->rect.left(), pageWidth / 2 - subtitle->rect.width() / 2);
        const Item* footer = textAt(canvas, print.footer);
        QVERIFY(footer);
        QCOMPARE(footer->rect.top(), at(1000));
        // The footer is centred on 5.70 in and placed at 10.00 in, below the table frame that ends
        // at 7.82 in.
        QCOMPARE(footer->rect.left(), at(570) - footer->rect.width() / 2);

        // The frame, the head rule, six column rules and 31 row rules.
        const QList<const Item*> frames = itemsOf(canvas, Item::Kind::Frame);
        QCOMPARE(frames.size(), 1);
        // At 600 dpi this is (240, 1200) to (4752, 4692).
        QCOMPARE(frames[0]->rect, QRect(QPoint(at(40), at(200)), QPoint(at(792), at(782))));
        const QList<const Item*> lines = itemsOf(canvas, Item::Kind::Line);
        // 38 lines in all: one head rule, six column rules and 31 row rules.
        QCOMPARE(lines.size(), 1 + 6 + 31);
        const int head = at(200) + line;
        QCOMPARE(lines[0]->rect, QRect(QPoint(at(40), head), QPoint(at(792), head)));
        const int columns[] = {200, 230, 270, 310, 580, 766};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(lines[1 + c]->rect,
                     QRect(QPoint(at(columns[c]), head), QPoint(at(columns[c]), at(782))));
        // Row rules start at k = 2, so the first lies at at(205) + 2 lines, just under day 1's
        // text at at(207) + 1 line; k = 32 closes day 31.
        for (int k = 2; k <= 32; ++k)
            QCOMPARE(lines[7 + k - 2]->rect, QRect(QPoint(at(200), at(205) + k * line),
                                                   QPoint(at(792), at(205) + k * line)));

        // The sensor block from 2.03 in.
        const int top = at(203);
        QCOMPARE(corner(textAt(canvas, "SENSOR ID: ")), QPoint(at(45), top));
        QCOMPARE(corner(textAt(canvas, "07")), QPoint(at(115), top));
        // The location is split over two lines, the second keeping its leading space.
        QCOMPARE(corner(textAt(canvas, "COLD ROOM EAST")), QPoint(at(115), top + 2 * line));
        QCOMPARE(corner(textAt(canvas, " SHELF")), QPoint(at(115), top + 3 * line));
        QCOMPARE(corner(textAt(canvas, "TYPE: ")), QPoint(at(45), top + 4 * line));
        QCOMPARE(corner(textAt(canvas, "35.6 to 46.4°F")), QPoint(at(115), top + 5 * line));
        QCOMPARE(corner(textAt(canvas, "40.0 to 60.0%")), QPoint(at(115), top + 6 * line));

        // Captions, with their raw-dot offsets.
        const auto centredOn = [&](const QString& text, int x) {
            const Item* item = textAt(canvas, text);
            return item ? item->rect.left() == x - item->rect.width() / 2 : false;
        };
        // The offsets are raw dots added after scaling, so the same 10, 0 and 4 dots hold at both
        // resolutions.
        QVERIFY(centredOn("DAY", at(220) - 10));
        QVERIFY(centredOn("TEMP", at(250)));
        QVERIFY(centredOn("RH%", at(290) - 4));
        QCOMPARE(corner(textAt(canvas, "EXCEPTION")), QPoint(at(330), top));
        QCOMPARE(corner(textAt(canvas, "ACTION/EXPLANATION")), QPoint(at(600), top));
        const Item* ok = textAt(canvas, "OK");
        QVERIFY(ok);
        // OK is right-aligned so that its right edge lies 5 dots past 7.86 in.
        QCOMPARE(ok->rect.left(), at(786) + 5 - ok->rect.width());

        // Day 1 with its values, day 2 with its temperature only, day 31 its number only.
        const int row1 = at(207) + line;
        QVERIFY(centredOn("1", at(220) - 20));
        QCOMPARE(textAt(canvas, "1")->rect.top(), row1);
        QVERIFY(centredOn("77.0°F", at(250) + 3));
        QCOMPARE(textAt(canvas, "77.0°F")->rect.top(), row1);
        QVERIFY(centredOn("55.0%", at(290) - 12));
        QCOMPARE(corner(textAt(canvas, "Temp was 79.7 at 10:15:00")), QPoint(at(315), row1));
        // Only the first 33 of the 50 characters of the action are drawn, as one text starting at
        // 5.85 in.
        QCOMPARE(corner(textAt(canvas, longAction.left(33))), QPoint(at(585), row1));
        const Item* signer = textAt(canvas, "ANN");
        QVERIFY(signer);
        QCOMPARE(signer->rect.left(), at(788) - signer->rect.width());
        // Day 2's 4.0 shows as 39.2°F (4.0 × 9/5 + 32).
        QVERIFY(textAt(canvas, "39.2°F"));
        // Day 31 lies 30 lines below day 1.
        QCOMPARE(textAt(canvas, "31")->rect.top(), row1 + 30 * line);
    }

    // A "T" sensor after a "TRH" one: a new sheet, no humidity range, "RH%" still printed,
    // and an empty month prints its day numbers only.
    void secondSensorOnANewSheet()
    {
        RecordingCanvas canvas(600, 5100);
        const MonthlyLogPageData empty{"08", {"T", "HALL", "2.0 to 8.0°C", ""}, {}};
        const MonthlyLogPrint print{"2027", "02", {false, false}, "footer", u'.'};
        drawMonthlyLogPages(canvas, header("  "), print, {trhPage(), empty});
        QCOMPARE(canvas.pages(), 2);
        // With blanks as the second address line the title is expected at 300 + 4 × 108 = 732, one
        // line higher than with an address.
        QCOMPARE(corner(textAt(canvas, "MONTHLY TEMPERATURE LOG", 2)).y(), 300 + 4 * 108);
        QCOMPARE(corner(textAt(canvas, "FEBRUARY, 2027", 2)).y(), 300 + 5 * 108);
        QVERIFY(!textAt(canvas, "%RH RANGE: ", 2));
        QVERIFY(textAt(canvas, "RH%", 2));
        QVERIFY(textAt(canvas, "31", 2));
        // Counts the texts right of the day-column edge at(200) = 1200, from row 1 at 1350 down to
        // the footer at at(1000) = 6000; exactly 31 means the day numbers were printed and no
        // values.
        int texts = 0;
        for (const Item* item : itemsOf(canvas, Item::Kind::Text, 2))
            texts += item->rect.left() > 1200 && item->rect.top() >= 1350 && item->rect.top() < 6000
                         ? 1
                         : 0;
        QCOMPARE(texts, 31);
    }

    // "Exceptions Only" prints the values of marked days only.
    void exceptionsOnly()
    {
        RecordingCanvas canvas(600, 5100);
        const MonthlyLogPrint print{"2026", "12", {true, false}, "footer", u'.'};
        drawMonthlyLogPages(canvas, header(), print, {trhPage()});
        // Day 1 is the marked day, so its value stays, in Celsius since the second flag is off;
        // day 2 has no mark, so its 4.0 is left out.
        QVERIFY(textAt(canvas, "25.0°C"));
        QVERIFY(!textAt(canvas, "4.0°C"));
    }
};

QTEST_MAIN(TestMonthlyLogPage)
#include "test_monthly_log_page.moc"
