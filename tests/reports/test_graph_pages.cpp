/*
 * Checks how the hourly and monthly graph pages are laid out by drawing them onto a
 * RecordingCanvas, which stores each text, line and picture with its page, rectangle and font. The
 * sample page data comes from the model functions plotHourlyDay, plotMonth and graphSensor, and
 * the chart callback only records the plot it is handed. Positions and page contents are then
 * compared at 600 and 300 dpi. Expected positions are written in hundredths of an inch and scaled
 * to device pixels by a small lambda. A last test draws through PainterCanvas into a real PDF and
 * reads its words back to check that each chart lands inside its box.
 */
#include "common/ChartPanel.h"
#include "common/PainterCanvas.h"
#include "reports/HourlyGraphsPage.h"
#include "reports/MonthlyGraphsPage.h"
#include "support/PdfText.h"
#include "support/RecordingCanvas.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::RecordingCanvas;
using Item = RecordingCanvas::Item;

namespace {

DepartmentHeader header()
{
    return {"PHARMACY", "12 MAIN STREET", "", "SPRINGFIELD IL 62701", " Ann Example"};
}

// A "TRH" sensor of 2 to 8 °C in °F with a day entered by hand, and a "T" sensor of 22 to
// 28 °C, each with its own hours.
QList<HourlyGraphsPageData> hourlySample()
{
    const SensorFacts trh =
        SensorFacts::fromRow({"TRH", "COLD ROOM", 5, 3, 50, 10}, TemperatureUnit::Fahrenheit);
    const SensorFacts t =
        SensorFacts::fromRow({"T", "OFFICE", 25, 3, 0, 0}, TemperatureUnit::Fahrenheit);
    const HourlyGraphsDay first =
        plotHourlyDay(u"0042-7:8.0^55.0|9.0^61.0", "MANUAL ENTRY", trh, {}, u'.');
    // Twelve empty fields put the only reading, 25.0 °C, at hour 12, so it lands in the table's
    // second half as 77.0°F.
    const HourlyGraphsDay second = plotHourlyDay(u"0042-7:||||||||||||25.0", "", t, {}, u'.');
    // Each page takes its sensor line from graphSensor and its chart, table and manual-entry flag
    // from the matching plotted day.
    return {{graphSensor("01", trh, u'.'), first.plot, first.table, true, first.manualEntry},
            {graphSensor("02", t, u'.'), second.plot, second.table, true, second.manualEntry}};
}

QList<MonthlyGraphsPageData> monthlySample()
{
    const SensorFacts trh =
        SensorFacts::fromRow({"TRH", "COLD ROOM", 5, 3, 50, 10}, TemperatureUnit::Celsius);
    const SensorFacts t =
        SensorFacts::fromRow({"T", "OFFICE", 25, 3, 0, 0}, TemperatureUnit::Celsius);
    const MonthlyGraphsMonth first =
        plotMonth({{"20260201", "8.5^55.0", "", "", "ANN"}, {"20260217", "warm^", "", "", "BOB"}},
                  trh, {}, u'.');
    const MonthlyGraphsMonth second = plotMonth({{"20260203", "25.0^", "", "", ""}}, t, {}, u'.');
    return {{graphSensor("01", trh, u'.'), first.plot, first.days},
            {graphSensor("02", t, u'.'), second.plot, second.days}};
}

// Returns the first recorded text on that page that matches exactly, or nullptr, so a test can
// assert absence with !textAt.
const Item* textAt(const RecordingCanvas& canvas, const QString& text, int page)
{
    for (const Item& item : canvas.items())
        if (item.kind == Item::Kind::Text && item.page == page && item.text == text)
            return &item;
    return nullptr;
}

// Collects every item of one kind on one page, in recording order, so counts such as one picture
// and one rule per page can be checked.
QList<const Item*> kindOn(const RecordingCanvas& canvas, Item::Kind kind, int page)
{
    QList<const Item*> found;
    for (const Item& item : canvas.items())
        if (item.kind == kind && item.page == page)
            found << &item;
    return found;
}

} // namespace

class TestGraphPages : public QObject
{
    Q_OBJECT

private slots:
    // Two sensors, each page its own chart, table and manual-entry note, at 600 and 300 dpi.
    void hourlyPages_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("300 dpi") << 300;
    }
    void hourlyPages()
    {
        QFETCH(int, dpi);
        // Converts hundredths of an inch to device pixels with integer division: at(15) is 90 at
        // 600 dpi and 45 at 300 dpi.
        const auto at = [dpi](int hundredths) { return hundredths * dpi / 100; };
        RecordingCanvas canvas(dpi, at(850));
        canvas.setPaintsPictures(true);
        QList<ChartPlot> drawn;
        const QList<HourlyGraphsPageData> pages = hourlySample();
        // The callback appends each plot it is handed, so comparing drawn with the page data
        // proves one chart per page, in page order.
        drawHourlyGraphsPages(
            canvas, header(), {"12/11/2026", "FOOTER TEXT", u'.'}, pages,
            [&drawn](QPainter&, const QRectF&, const ChartPlot& plot) { drawn << plot; });
        QCOMPARE(canvas.pages(), 2);
        QCOMPARE(drawn, (QList<ChartPlot>{pages[0].chart, pages[1].chart}));
        QVERIFY(textAt(canvas, "HOURLY TEMPERATURE/RELATIVE HUMIDITY GRAPH", 1));
        QVERIFY(textAt(canvas, "HOURLY TEMPERATURE GRAPH", 2));
        QVERIFY(textAt(canvas, "12/11/2026", 1));

        // Sensor lines start 2 inches down and sit at(18) apart.
        const int line = at(18);
        QCOMPARE(textAt(canvas, "SENSOR ID:", 1)->rect.topLeft(), QPoint(at(100), at(200)));
        QCOMPARE(textAt(canvas, "01", 1)->rect.topLeft(), QPoint(at(200), at(200)));
        QCOMPARE(textAt(canvas, "COLD ROOM", 1)->rect.topLeft(), QPoint(at(590), at(200)));
        QCOMPARE(textAt(canvas, "SENSOR TYPE:", 1)->rect.topLeft(),
                 QPoint(at(100), at(200) + line));
        QCOMPARE(textAt(canvas, "35.6 to 46.4°F", 1)->rect.topLeft(),
                 QPoint(at(370), at(200) + line));
        QCOMPARE(textAt(canvas, "40.0 to 60.0%", 1)->rect.topLeft(),
                 QPoint(at(590), at(200) + line));
        QCOMPARE(textAt(canvas, "SCALE: °FAHRENHEIT", 1)->rect.topLeft(), QPoint(at(100), at(250)));
        const QList<const Item*> pictures = kindOn(canvas, Item::Kind::Picture, 1);
        QCOMPARE(pictures.size(), 1);
        // The picture spans 6 by 4 inches, starting 1.00 in from the left and 2.70 in down; the
        // PDF test below uses the same box in points.
        QCOMPARE(pictures[0]->rect, QRect(QPoint(at(100), at(270)), QPoint(at(700), at(670))));
        const QList<const Item*> rules = kindOn(canvas, Item::Kind::Line, 1);
        QCOMPARE(rules.size(), 1);
        // The single rule is horizontal, two sensor lines below the first, and spans the picture's
        // width.
        QCOMPARE(rules[0]->rect,
                 QRect(QPoint(at(100), at(200) + 2 * line), QPoint(at(700), at(200) + 2 * line)));

        // The hour table in two halves, bold underlined headings.
        const Item* hour = textAt(canvas, "HOUR", 1);
        // Headings sit at 6.90 in, and the first row is one step lower at 7.05 in.
        QCOMPARE(hour->rect.topLeft(), QPoint(at(100), at(690)));
        QVERIFY(hour->font.bold && hour->font.underline);
        QCOMPARE(textAt(canvas, "%RH", 1)->rect.topLeft(), QPoint(at(200), at(690)));
        const Item* zero = textAt(canvas, "0", 1);
        // Hour numbers are right-aligned at 1.15 in; the second half of the table repeats the
        // layout 3 inches to the right, so hour 12 ends at 4.15 in on the first row.
        QCOMPARE(zero->rect.left() + zero->rect.width(), at(115));
        QCOMPARE(zero->rect.top(), at(705));
        QVERIFY(!zero->font.bold);
        const Item* twelve = textAt(canvas, "12", 1);
        QCOMPARE(twelve->rect.left() + twelve->rect.width(), at(415));
        QCOMPARE(twelve->rect.top(), at(705));
        const Item* eleven = textAt(canvas, "11", 1);
        // Rows step by at(15), so hour 11, the last of the first half, is 11 steps down, giving 12
        // hours per half.
        QCOMPARE(eleven->rect.top(), at(705) + 11 * at(15));
        const Item* temp = textAt(canvas, "46.4°F", 1);
        // Temperatures are centred on 1.60 in and humidity on 2.10 in; 61.0% belongs to hour 1,
        // one row down.
        QCOMPARE(temp->rect.left(), at(160) - temp->rect.width() / 2);
        QCOMPARE(temp->rect.top(), at(705));
        const Item* rh = textAt(canvas, "61.0%", 1);
        QCOMPARE(rh->rect.left(), at(210) - rh->rect.width() / 2);
        QCOMPARE(rh->rect.top(), at(705) + at(15));
        QCOMPARE(textAt(canvas, "MANUAL ENTRY ENTERED", 1)->rect.topLeft(),
                 QPoint(at(200), at(800)));
        // The second note line is a fixed 100 device pixels lower, not scaled by at(), so it is
        // 1/6 in at 600 dpi and 1/3 in at 300.
        QCOMPARE(textAt(canvas, "ENTRY ACCOUNTS FOR DAY", 1)->rect.topLeft(),
                 QPoint(at(200), at(800) + 100));
        const Item* footer = textAt(canvas, "FOOTER TEXT", 1);
        QCOMPARE(footer->rect.top(), at(1000));
        // The footer is centred on 5.70 in, 10 inches down; the legend starts at the footer's left
        // edge, 130 unscaled pixels above it.
        QCOMPARE(footer->rect.left(), at(570) - footer->rect.width() / 2);
        QCOMPARE(textAt(canvas, "Red = Out of Range Value", 1)->rect.topLeft(),
                 QPoint(footer->rect.left(), at(1000) - 130));

        // The second sensor: its own hours only, no humidity column, no note.
        QVERIFY(!textAt(canvas, "46.4°F", 2));
        QVERIFY(!textAt(canvas, "%RH", 2));
        QVERIFY(!textAt(canvas, "MANUAL ENTRY ENTERED", 2));
        // 77.0°F is 25 °C at hour 12, centred on 4.60 in, which is the second half's temperature
        // column, 3 inches right of 1.60.
        const Item* noon = textAt(canvas, "77.0°F", 2);
        QVERIFY(noon);
        QCOMPARE(noon->rect.left(), at(460) - noon->rect.width() / 2);
        QCOMPARE(noon->rect.top(), at(705));
    }

    // Runs the monthly layout at the same two resolutions.
    void monthlyPages_data() { hourlyPages_data(); }
    void monthlyPages()
    {
        QFETCH(int, dpi);
        const auto at = [dpi](int hundredths) { return hundredths * dpi / 100; };
        RecordingCanvas canvas(dpi, at(850));
        canvas.setPaintsPictures(true);
        QList<ChartPlot> drawn;
        const QList<MonthlyGraphsPageData> pages = monthlySample();
        // The year "2026" and month "02" come together as the month-name heading checked below.
        drawMonthlyGraphsPages(
            canvas, header(), {"2026", "02", "FOOTER TEXT", u'.'}, pages,
            [&drawn](QPainter&, const QRectF&, const ChartPlot& plot) { drawn << plot; });
        QCOMPARE(canvas.pages(), 2);
        QCOMPARE(drawn, (QList<ChartPlot>{pages[0].chart, pages[1].chart}));
        QVERIFY(textAt(canvas, "MONTHLY TEMPERATURE/RELATIVE HUMIDITY GRAPH", 1));
        QVERIFY(textAt(canvas, "MONTHLY TEMPERATURE GRAPH", 2));
        QVERIFY(textAt(canvas, "FEBUARY, 2026", 1));
        QCOMPARE(textAt(canvas, "SCALE: °CELSIUS", 1)->rect.topLeft(), QPoint(at(100), at(250)));
        for (const char* caption : {"DAY", "TEMP", "%RH", "SIGNED"})
            QVERIFY(textAt(canvas, caption, 1)->font.underline);
        // The day table uses the hourly columns plus SIGNED at 2.50 in.
        QCOMPARE(textAt(canvas, "SIGNED", 1)->rect.topLeft(), QPoint(at(250), at(690)));
        const Item* one = textAt(canvas, "1", 1);
        QCOMPARE(one->rect.left() + one->rect.width(), at(115));
        // Day 1's row is one step below the 6.90 in headings, and day 17 starts the second half at
        // that same height, so the first half holds days 1 to 16.
        QCOMPARE(one->rect.top(), at(690) + at(15));
        const Item* seventeen = textAt(canvas, "17", 1);
        QCOMPARE(seventeen->rect.left() + seventeen->rect.width(), at(415));
        QCOMPARE(seventeen->rect.top(), at(690) + at(15));
        QCOMPARE(textAt(canvas, "16", 1)->rect.top(), at(690) + 16 * at(15));
        const Item* temp = textAt(canvas, "8.5°C", 1);
        QCOMPARE(temp->rect.left(), at(160) - temp->rect.width() / 2);
        const Item* rh = textAt(canvas, "55.0%", 1);
        QCOMPARE(rh->rect.left(), at(210) - rh->rect.width() / 2);
        const Item* ann = textAt(canvas, "ANN", 1);
        // Signers are centred on 2.70 in, and in the second half 3 inches over on 5.70 in, where
        // BOB's day 17 sits.
        QCOMPARE(ann->rect.left(), at(270) - ann->rect.width() / 2);
        const Item* bob = textAt(canvas, "BOB", 1);
        QCOMPARE(bob->rect.left(), at(570) - bob->rect.width() / 2);
        // Day 17's average is no number: its temperature stays blank.
        for (const Item& item : canvas.items())
            QVERIFY2(!item.text.startsWith("0.0°") && !item.text.startsWith("32.0°"),
                     qPrintable(item.text));
        // Page 2 holds only the second sensor's day, while the legend is drawn on every page.
        QVERIFY(textAt(canvas, "25.0°C", 2));
        QVERIFY(!textAt(canvas, "8.5°C", 2));
        QVERIFY(!textAt(canvas, "ANN", 2));
        QVERIFY(textAt(canvas, "Red = Out of Range Value", 2));
    }

    // The real path: each page's own chart as vector graphics inside its rectangle.
    void pdfWithCharts()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("hourly.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            // Zero margins keep page coordinates equal to the layout's inch positions.
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            PainterCanvas canvas(painter, writer);
            drawHourlyGraphsPages(canvas, header(), {"12/11/2026", "FOOTER", u'.'}, hourlySample(),
                                  [](QPainter& p, const QRectF& target, const ChartPlot& plot) {
                                      // Unlike the recording tests, this callback really renders
                                      // each chart into the target rectangle it is given.
                                      renderChart(plot, p, target);
                                  });
        }
        const QList<QList<test::PdfWord>> pages = test::pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        const QRectF chartBox(72, 194.4, 432, 288); // 1.00 in, 2.70 in, 6 × 4 in
        // A word counts as inside the chart only if the centre of its box lies within the chart
        // box.
        const auto inChart = [&](int page, const QString& text) {
            for (const test::PdfWord& word : pages[page])
                if (word.text == text && chartBox.contains(word.box.center()))
                    return true;
            return false;
        };
        // The axis words appear in both charts, including the "T" sensor's chart.
        for (int page = 0; page < 2; ++page) {
            QVERIFY(inChart(page, "Hour"));
            QVERIFY(inChart(page, "Temperature"));
            QVERIFY(inChart(page, "%RH"));
        }
        // The first chart's left axis runs 25.6 to 56.4, the second's 61.6 to 92.4.
        const auto onLeftAxis = [&](int page, const QString& text) {
            // Left-axis labels are taken to be words in the chart's left quarter, with x below 72
            // + 108 = 180 points.
            for (const test::PdfWord& word : pages[page])
                if (word.text == text && chartBox.contains(word.box.center()) &&
                    word.box.center().x() < chartBox.left() + chartBox.width() / 4)
                    return true;
            return false;
        };
        // The first sensor's 35.6 to 46.4 °F widened by 10 reaches 40 but not 80; the second's
        // 71.6 to 82.4 °F widened by 10 includes 80 and excludes 40.
        QVERIFY(onLeftAxis(0, "40"));
        QVERIFY(!onLeftAxis(0, "80"));
        QVERIFY(onLeftAxis(1, "80"));
        QVERIFY(!onLeftAxis(1, "40"));
    }
};

// QTEST_MAIN supplies main() for the slots above, and the .moc include builds the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TestGraphPages)
#include "test_graph_pages.moc"
