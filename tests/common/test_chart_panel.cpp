/*
 * Tests the chart panel and its helpers: readManualAxis checks the max, min and increment text
 * typed for a manual left axis, and fittedLabelStep picks a label spacing that fits a given axis
 * length. ChartPanel shows a ChartPlot as temperature and humidity scatter series over shared
 * bottom, left and right axes. setManualAxis overrides the left axis until showPlot is next
 * called. renderChart draws the same plot with any QPainter, checked here on a PDF and on an image
 * with no window.
 */
#include "common/ChartPanel.h"
#include "support/ChartPoints.h"
#include "support/PdfText.h"

#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::pointsOf;

namespace {

// An hourly day in °F: one point on the limit, one above, and one humidity point below.
ChartPlot samplePlot()
{
    // The first two values of each axis are its minimum and maximum, and each point is x, y and
    // colour.
    ChartPlot plot;
    plot.bottom = {0, 23, 1, "Hour"};
    plot.left = {25.6, 56.4, 1, observationAxisTitle(u'F')};
    plot.right = {0, 100, 1, kRightAxisTitle};
    plot.temperature = {{0, 46.4, kChartGreen}, {1, 46.5, kChartRed}, {2, 40.0, kChartGreen}};
    plot.humidity = {{0, 39.0, kChartRed}, {1, 55.0, kChartBlue}};
    return plot;
}

} // namespace

class TestChartPanel : public QObject
{
    Q_OBJECT

private slots:
    // Columns hold the three raw texts, the axis expected when the input is accepted, and the
    // exact error otherwise. The zeros in refused rows are never compared.
    void manualAxisInput_data()
    {
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("inc");
        QTest::addColumn<int>("wantMax");
        QTest::addColumn<int>("wantMin");
        QTest::addColumn<int>("wantInc");
        QTest::addColumn<QString>("error");
        QTest::newRow("50 0 5") << "50"
                                << "0"
                                << "5" << 50 << 0 << 5 << "";
        QTest::newRow("40 -10 5") << "40"
                                  << "-10"
                                  << "5" << 40 << -10 << 5 << "";
        // An increment of 0 is accepted and kept as 0, leaving the label spacing to be fitted.
        QTest::newRow("increment 0 is automatic") << "110"
                                                  << "-40"
                                                  << "0" << 110 << -40 << 0 << "";
        // The boxes' own placeholder words are refused like any other non-number.
        QTest::newRow("boxes untouched")
            << "MAX"
            << "MIN"
            << "INC BY" << 0 << 0 << 0 << "'MAX' is not a valid integer value.";
        QTest::newRow("min not whole")
            << "50"
            << "1.5"
            << "5" << 0 << 0 << 0 << "'1.5' is not a valid integer value.";
        QTest::newRow("increment empty") << "50"
                                         << "0"
                                         << "" << 0 << 0 << 0 << "'' is not a valid integer value.";
        // 99999999999 is beyond the 32-bit int range, so it is refused as not an integer rather
        // than wrapped.
        QTest::newRow("too large")
            << "99999999999"
            << "0"
            << "1" << 0 << 0 << 0 << "'99999999999' is not a valid integer value.";
        // Min must be strictly below max, so equal values are refused.
        QTest::newRow("min equals max") << "10"
                                        << "10"
                                        << "1" << 0 << 0 << 0 << "MIN MUST BE LESS THAN MAX";
        QTest::newRow("min above max") << "0"
                                       << "50"
                                       << "5" << 0 << 0 << 0 << "MIN MUST BE LESS THAN MAX";
        QTest::newRow("negative increment") << "50"
                                            << "0"
                                            << "-5" << 0 << 0 << 0 << "INC BY CANNOT BE NEGATIVE";
    }
    void manualAxisInput()
    {
        QFETCH(QString, max);
        QFETCH(QString, min);
        QFETCH(QString, inc);
        QFETCH(int, wantMax);
        QFETCH(int, wantMin);
        QFETCH(int, wantInc);
        QFETCH(QString, error);
        // The input carries an axis or a message, never both, as the next two comparisons require.
        const ManualAxisInput input = readManualAxis(max, min, inc);
        QCOMPARE(input.error, error);
        QCOMPARE(input.axis.has_value(), error.isEmpty());
        // ManualAxis lists max before min, in the same order as the arguments of readManualAxis.
        if (input.axis)
            QCOMPARE(*input.axis, (ManualAxis{wantMax, wantMin, wantInc}));
    }

    // Labels a multiple of the increment apart, as close as they fit.
    void labelSteps_data()
    {
        // Columns give the axis range, the increment (0 for automatic), the axis length and label
        // size in the same units, and the spacing expected.
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("increment");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("label");
        QTest::addColumn<double>("step");
        QTest::newRow("hours fit") << 0.0 << 23.0 << 1.0 << 480.0 << 18.0 << 1.0;
        // Shrinking the same hour axis from 480 to 300 doubles the expected spacing from 1 to 2
        // hours.
        QTest::newRow("hours crowd") << 0.0 << 23.0 << 1.0 << 300.0 << 18.0 << 2.0;
        QTest::newRow("axis reset °F") << -40.0 << 230.0 << 1.0 << 300.0 << 20.0 << 20.0;
        // The same -40 to 230 range jumps from 20 to 50, not to 30 or 40, when the axis shortens
        // by 20.
        QTest::newRow("axis reset °F, smaller") << -40.0 << 230.0 << 1.0 << 280.0 << 20.0 << 50.0;
        QTest::newRow("by 5") << 0.0 << 50.0 << 5.0 << 280.0 << 20.0 << 5.0;
        // With increment 0 the result equals the 5 of an explicit increment over the same range.
        QTest::newRow("automatic") << 0.0 << 50.0 << 0.0 << 280.0 << 20.0 << 5.0;
        // The full 32-bit int range is the widest axis readManualAxis can accept.
        QTest::newRow("huge range")
            << -2147483648.0 << 2147483647.0 << 1.0 << 280.0 << 20.0 << 500000000.0;
        // With no length at all the spacing is the whole span, max minus min, so a single gap
        // covers the axis.
        QTest::newRow("no room") << 0.0 << 10.0 << 1.0 << 0.0 << 20.0 << 10.0;
    }
    void labelSteps()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, increment);
        QFETCH(double, length);
        QFETCH(double, label);
        QFETCH(double, step);
        QCOMPARE(fittedLabelStep(min, max, increment, length, label), step);
    }

    // Series, colours, markers, axes and backgrounds as the screens need them.
    void showsAPlot()
    {
        // The size is fixed so the layout does not depend on a default widget size.
        ChartPanel panel;
        panel.resize(602, 352);
        panel.showPlot(samplePlot());
        QCOMPARE(panel.objectName(), QString("Chart1"));
        QScatterSeries* s1 = panel.temperatureSeries();
        QScatterSeries* s2 = panel.humiditySeries();
        QCOMPARE(s1->objectName(), QString("Series1"));
        QCOMPARE(s1->name(), QString("Temperature"));
        QCOMPARE(s2->name(), QString("%RH"));
        QCOMPARE(s1->markerShape(), QScatterSeries::MarkerShapeTriangle);
        QCOMPARE(s2->markerShape(), QScatterSeries::MarkerShapeStar);
        QCOMPARE(s1->color(), QColor("#008000"));
        QCOMPARE(s2->color(), QColor(Qt::blue));
        QCOMPARE(pointsOf(*s1), samplePlot().temperature);
        QCOMPARE(pointsOf(*s2), samplePlot().humidity);
        QCOMPARE(panel.chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
        QVERIFY(panel.chart()->legend()->isVisible());
        QCOMPARE(panel.chart()->backgroundBrush().color(), QColor(Qt::white));
        QCOMPARE(panel.chart()->plotAreaBackgroundBrush().color(), QColor(Qt::white));
        QCOMPARE(panel.rubberBand(), QChartView::NoRubberBand);
        QVERIFY(!panel.rightAxis()->isLineVisible());
        QVERIFY(!panel.rightAxis()->isGridLineVisible());
        QCOMPARE(panel.leftAxis()->min(), 25.6);
        QCOMPARE(panel.leftAxis()->max(), 56.4);
        QCOMPARE(panel.leftAxis()->titleText(), QString("Observation (°F)"));
        QCOMPARE(panel.bottomAxis()->titleText(), QString("Hour"));
        QCOMPARE(panel.rightAxis()->titleText(), QString("%Relative Humidity"));
        // Temperature is plotted against the bottom and left axes, humidity against the bottom and
        // right axes, in that order.
        QCOMPARE(s1->attachedAxes(), (QList<QAbstractAxis*>{panel.bottomAxis(), panel.leftAxis()}));
        QCOMPARE(s2->attachedAxes(),
                 (QList<QAbstractAxis*>{panel.bottomAxis(), panel.rightAxis()}));

        // An empty plot empties the series.
        panel.showPlot(ChartPlot{{0, 23, 1, "Hour"}, {-40, 230, 1, "x"}, {0, 100, 2, "y"}});
        // The pointers taken before the second showPlot are still used here, so the test relies on
        // the panel keeping the same series objects.
        QCOMPARE(s1->count(), 0);
        QCOMPARE(s2->count(), 0);
    }

    // At the window's size the labels are spaced so that none is cut, a multiple of the
    // increment apart; "Set" fixes the left axis until the next plot.
    void labelsFitAndManualAxis()
    {
        ChartPanel panel;
        panel.resize(602, 352);
        ChartPlot plot = samplePlot();
        plot.left = {-40, 230, 1, observationAxisTitle(u'F')};
        panel.showPlot(plot);
        panel.show();
        // Label spacing depends on the real plot area, so the window must be shown and exposed
        // before any tick interval is read.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.chart()->plotArea().height() > 100);
        const double leftStep = panel.leftAxis()->tickInterval();
        // -40 to 230 by 1 would be 271 labels, far too many for this height, so a spacing of at
        // least 10 is expected.
        QVERIFY2(leftStep >= 10 && leftStep == std::floor(leftStep),
                 qPrintable(QString::number(leftStep)));
        const double hourStep = panel.bottomAxis()->tickInterval();
        QVERIFY(hourStep == 1 || hourStep == 2);
        QCOMPARE(panel.leftAxis()->tickType(), QValueAxis::TicksDynamic);

        // This sets the left axis to 0 to 50 by 5 and records the increment in the panel's plot,
        // while the points stay as they were.
        panel.setManualAxis({50, 0, 5});
        QCOMPARE(panel.leftAxis()->min(), 0.0);
        QCOMPARE(panel.leftAxis()->max(), 50.0);
        QCOMPARE(panel.leftAxis()->tickInterval(), 5.0);
        QCOMPARE(panel.plot().left.increment, 5.0);
        QCOMPARE(pointsOf(*panel.temperatureSeries()), plot.temperature);
        // 0: labels chosen to fit.
        panel.setManualAxis({50, 0, 0});
        QVERIFY(panel.leftAxis()->tickInterval() > 0);
        // The next showPlot drops the manual axis and restores the plot's own -40 minimum.
        panel.showPlot(plot);
        QCOMPARE(panel.leftAxis()->min(), -40.0);
    }

    // Off-screen, without any window: vector text in a PDF, points drawn in an image.
    void rendersOffScreen()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("chart.pdf");
        {
            // The writer and painter live in an inner block, so the PDF is finished before it is
            // read back.
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            QPainter painter(&writer);
            // The rectangle is in device dots at 600 per inch.
            renderChart(samplePlot(), painter, QRectF(600, 1620, 3600, 2400));
        }
        const QList<QList<test::PdfWord>> pages = test::pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        // Word boxes are in points, so the rectangle's top at 1620 dots is 194.4 points and its
        // bottom at 1620 + 2400 = 4020 dots is 482.4 points.
        const test::PdfWord* hour = test::findWord(pages[0], "Hour");
        QVERIFY(hour);
        QVERIFY(test::findWord(pages[0], "Temperature"));
        QVERIFY(test::findWord(pages[0], "%RH"));
        QVERIFY(test::findWordContaining(pages[0], "Humidity"));
        // Inside the rectangle (points: 600 dots are 72 points).
        QVERIFY2(hour->box.top() > 1620 * 72 / 600.0 && hour->box.bottom() < 4020 * 72 / 600.0,
                 qPrintable(QString::number(hour->box.top())));

        // The image is filled white first because a new QImage leaves its pixels uninitialised.
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            renderChart(samplePlot(), painter, QRectF(0, 0, 600, 400));
        }
        // Only exact matches with the chart colours are counted, so blended edge pixels are
        // ignored. More than 20 of each shows that markers of both colours were drawn.
        int red = 0;
        int green = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c == kChartRed ? 1 : 0;
                green += c == kChartGreen ? 1 : 0;
            }
        QVERIFY2(red > 20 && green > 20, qPrintable(QString("%1 %2").arg(red).arg(green)));
    }
};

// QTEST_MAIN creates a full application, which the widget and window tests need.
QTEST_MAIN(TestChartPanel)
#include "test_chart_panel.moc"
