/*
 * Drives the monthly graphs window end to end against a test database server, once per
 * installation branch wherever a case takes the "way" column. arrangeServer refills the database
 * before each case. Screen then builds the installation, test services with a fixed clock of 11
 * December 2026, and the form. Its helpers read the chart's series back as points and apply the
 * axis setter's three boxes. Dialogs are recorded as texts rather than shown, and printing writes
 * a PDF whose words the cases search. The fixed clock is why the form opens on December 2026, the
 * month that holds most of the sample observations.
 */
#include "DemoInstallation.h"
#include "DemoWriter.h"
#include "common/ChartPanel.h"
#include "common/WindowFonts.h"
#include "reports/TMonthGraphs_form.h"
#include "support/ChartPoints.h"
#include "support/PdfText.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::child;
using test::findWord;
using test::pdfPages;
using test::PdfWord;
using test::pointsOf;
using test::TestServer;

namespace {

// Database name that arrangeServer fills and screen connects to; demoMonth writes to a database of
// its own instead.
const char* const database = "kelvra_monthly_graphs";

// Returns the entries in list order, so a whole drop-down can be compared in one QCOMPARE; an
// empty box gives an empty list.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class TestMonthlyGraphsWindow : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // Holds the ODBC ini directory that initTestCase points lookups at; as a member it lasts for
    // every case.
    QTemporaryDir m_odbcIni;

    // LAB: "TRH" 00 (2 to 8 °C, 40 to 60 %) with December days, one of them day 00 and one
    // whose average is no number, and November; "T" 01 (22 to 28 °C); "T" 02 without days.
    void arrangeServer()
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, database);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        // Sensor 00's range is 5 ± 3 °C and 50 ± 10 %, so 8.5 lies outside and 8.0 inside, and
        // 55.0 lies inside and 61.0 outside. Averages hold temperature then humidity split by '^'.
        // '20261200' is the day 00 row and 'warm' is the average that is no number.
        const QStringList rows{
            "INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, DEPT) VALUES "
            "('LAB', '12 MAIN STREET', '', 'SPRINGFIELD IL 62701', 'LAB')",
            "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
            "MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG) VALUES "
            "('00', 'LAB', 'TRH', 'COLD ROOM', 5, 3, 50, 10, -1), "
            "('01', 'LAB', 'T', 'HALLWAY', 25, 3, 0, 0, -1), "
            "('02', 'LAB', 'T', 'PROBE', 4, 2, 0, 0, -1)",
            "INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, AVG_FOR_DAY, "
            "ACTION_TAKEN, ACCEPTED_BY) VALUES "
            "('20261203', '00', 'LAB', '', '8.5^55.0', '', 'ANN'), "
            "('20261204', '00', 'LAB', '', '8.0^', '', ''), "
            "('20261200', '00', 'LAB', '', '9.9^', '', ''), "
            "('20261205', '00', 'LAB', '', 'warm^61.0', '', 'BOB'), "
            "('20261105', '00', 'LAB', '', '4.0^45.0', '', ''), "
            "('20261211', '01', 'LAB', '', '25.0^', '', 'CY')"};
        // Each insert is checked on its own, so a failure reports the server's error text for that
        // statement.
        for (const QString& row : rows)
            QVERIFY2(q.exec(row), qPrintable(q.lastError().text()));
    }

    struct Screen
    {
        // Members are built in declaration order, so installation exists before services takes its
        // df and ds. The window is made last, from the services' context, after the session is
        // signed on.
        explicit Screen(std::unique_ptr<test::Installation> at)
            : installation(std::move(at)),
              services(installation->df, *installation->ds, QSize(1280, 800),
                       QDateTime(QDate(2026, 12, 11), QTime(10, 0)))
        {
            services.session.setUserName("Ann Example");
            services.session.setSignedOn(true);
            window = std::make_unique<TMonthGraphs_form>(services.context);
            // The unique_ptr owns the window, so closing it must not delete it.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        }

        template <typename T> T* get(const char* name) { return child<T>(*window, name); }
        QComboBox* box(const char* name) { return get<QComboBox>(name); }
        test::RecordingDialogs& dialogs() { return services.dialogs; }
        ChartPanel& chart() { return window->chart(); }
        // Turns the series into day, value and colour triples, so whole lists of points can be
        // compared.
        QList<ChartPoint> temperature() { return pointsOf(*chart().temperatureSeries()); }
        QList<ChartPoint> humidity() { return pointsOf(*chart().humiditySeries()); }
        // Applies maximum, minimum and step through SpeedButton1. Bad values raise a recorded
        // dialog and leave the axis as it was, as periodListsAndSetter shows.
        void setAxis(const QString& max, const QString& min, const QString& inc)
        {
            box("max")->setEditText(max);
            box("min")->setEditText(min);
            box("incby")->setEditText(inc);
            get<QPushButton>("SpeedButton1")->click();
        }

        std::unique_ptr<test::Installation> installation;
        test::TestServices services;
        std::unique_ptr<TMonthGraphs_form> window;
    };

    // Builds a screen for the named branch on the database that arrangeServer fills.
    std::unique_ptr<Screen> screen(const QString& way)
    {
        return std::make_unique<Screen>(test::installationAt(way, m_server, database));
    }

private slots:
    void initTestCase()
    {
        // Points ODBC lookups at the temporary directory before any case builds an installation.
        test::useOdbcIniIn(m_odbcIni.path());
        installFontSubstitutes();
    }

    // Opening shows the current month of the first sensor in °F with humidity: one point
    // per day, red outside the range; a day 00 and an average that is no number leave no
    // temperature point.
    void opensOnTheCurrentMonth_data() { test::addBranchRows(); }
    void opensOnTheCurrentMonth()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        QCOMPARE(s->window->size(), QSize(602, 469));
        QCOMPARE(s->window->objectName(), QString("TMonthGraphs_form"));
        QCOMPARE(s->get<QLabel>("top_label")->text(), QString("Monthly Graphs"));
        QCOMPARE(s->box("d2")->geometry(), QRect(323, 7, 43, 21));
        QCOMPARE(s->box("d1")->geometry(), QRect(407, 7, 67, 21));
        QCOMPARE(s->box("s1")->geometry(), QRect(537, 7, 55, 21));
        QCOMPARE(s->get<QPushButton>("print_btn")->geometry(), QRect(389, 6, 71, 23));
        // The setter on the chart at (501, 160) and the caption at (432, 320).
        QCOMPARE(s->box("max")->mapTo(s->window.get(), QPoint(0, 0)) - s->chart().pos(),
                 QPoint(501, 160));
        QCOMPARE(s->get<QLabel>("Label5")->pos() - s->chart().pos(), QPoint(432, 320));
        QCOMPARE(itemsOf(s->box("d1")), QStringList{"2026"});
        QCOMPARE(itemsOf(s->box("d2")), QStringList{"12"});
        QVERIFY(s->get<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(s->get<QCheckBox>("CheckBox2")->isChecked());
        QCOMPARE(s->box("s1")->currentText(), QString("00"));
        QVERIFY(s->dialogs().boxes().isEmpty());
        QCOMPARE(s->get<QLabel>("Label9")->text(), QString("Location: COLD ROOM"));

        // 8.5 °C is 47.3 °F and lies outside 2 to 8 °C, so it is red; 8.0 sits on the bound and
        // stays green. Day 00 and day 5's 'warm' average give no temperature point.
        QCOMPARE(s->temperature(), (QList<ChartPoint>{{3, toFahrenheit(8.5), kChartRed},
                                                      {4, toFahrenheit(8.0), kChartGreen}}));
        // Day 5 still gets a humidity point even though its temperature was not a number; 55.0 is
        // inside 40 to 60 and blue, while 61.0 is red.
        QCOMPARE(s->humidity(), (QList<ChartPoint>{{3, 55.0, kChartBlue}, {5, 61.0, kChartRed}}));
        // These bounds match the range 35.6 to 46.4 °F widened by 10 on each side.
        QCOMPARE(s->chart().leftAxis()->min(), 25.6);
        QCOMPARE(s->chart().leftAxis()->max(), 56.4);
        QCOMPARE(s->chart().leftAxis()->titleText(), QString("Observation (°F)"));
        QCOMPARE(s->chart().bottomAxis()->min(), 1.0);
        QCOMPARE(s->chart().bottomAxis()->max(), 31.0);
        QCOMPARE(s->chart().bottomAxis()->titleText(), QString("Day of the Month"));
        // The day table is indexed by day minus one, so entry 4 is 5 December.
        QCOMPARE(s->window->dayTable()[4].signer, QString("BOB"));

        // "Humidity" unticked runs View: no humidity points. Celsius moves the axis.
        s->get<QCheckBox>("CheckBox1")->click();
        QVERIFY(s->humidity().isEmpty());
        s->get<QCheckBox>("CheckBox2")->click();
        // In Celsius the same widening gives 2 − 10 = −8 and 8 + 10 = 18, and the points carry the
        // stored values.
        QCOMPARE(s->chart().leftAxis()->min(), -8.0);
        QCOMPARE(s->chart().leftAxis()->max(), 18.0);
        QCOMPARE(s->temperature().first().y, 8.5);
    }

    // The year and month lists as the monthly log's, without wiping the chart; the month
    // runs View, the year does not; the setter as on the hourly graphs.
    void periodListsAndSetter()
    {
        arrangeServer();
        auto s = screen("mySQL");
        // Refilling the year list leaves no year selected, yet the chart keeps its two points.
        s->window->d1DropDown();
        QCOMPARE(itemsOf(s->box("d1")), QStringList{"2026"});
        QCOMPARE(s->box("d1")->currentIndex(), -1);
        QCOMPARE(s->temperature().size(), 2);
        // With no year chosen, View and Print each refuse with the same message.
        s->window->view_btnClick();
        s->window->print_btnClick();
        QCOMPARE(s->dialogs().texts(), (QStringList{"A YEAR IS REQUIRED", "A YEAR IS REQUIRED"}));
        s->dialogs().clear();
        s->box("d1")->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand; choosing a
        // year runs no View and raises no dialog.
        emit s->box("d1")->activated(0);
        QVERIFY(s->dialogs().boxes().isEmpty());
        s->window->d2DropDown();
        QCOMPARE(itemsOf(s->box("d2")), (QStringList{"12", "11"}));
        s->box("d2")->setCurrentIndex(1);
        emit s->box("d2")->activated(1);
        // November holds one day: 4.0 °C on day 5, which is inside the range and green.
        QCOMPARE(s->temperature(), (QList<ChartPoint>{{5, toFahrenheit(4.0), kChartGreen}}));

        s->setAxis("40", "-10", "5");
        QVERIFY(s->dialogs().boxes().isEmpty());
        QCOMPARE(s->chart().leftAxis()->min(), -10.0);
        QCOMPARE(s->chart().leftAxis()->max(), 40.0);
        // A negative step and a non-integer maximum are each rejected with a dialog, and the axis
        // stays at −10.
        s->setAxis("40", "-10", "-1");
        s->setAxis("MAX", "-10", "5");
        QCOMPARE(s->dialogs().texts(),
                 (QStringList{"INC BY CANNOT BE NEGATIVE", "'MAX' is not a valid integer value."}));
        QCOMPARE(s->chart().leftAxis()->min(), -10.0);

        // Next resets the chart, then shows the next sensor; at the end "NO MORE SENSORS".
        s->dialogs().clear();
        // The month is still November, which sensor 01 lacks. So Next finds nothing: the series
        // clear, the axis falls back to −300 and the maximum box shows MAX.
        s->window->next_btnClick();
        QCOMPARE(s->box("s1")->currentText(), QString("01"));
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR OBSERVATIONS NOT FOUND"});
        QVERIFY(s->temperature().isEmpty());
        QCOMPARE(s->chart().leftAxis()->min(), -300.0);
        QCOMPARE(s->box("max")->currentText(), QString("MAX"));
        // Index 2 is the last sensor, so Next has none left.
        s->box("s1")->setCurrentIndex(2);
        s->dialogs().clear();
        s->window->next_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NO MORE SENSORS"});
    }

    // The chosen sensor prints its own month and chart on both branches (the MySQL branch
    // prints at all); a sensor picked without View prints its own chart, not the screen's;
    // printing leaves the screen's chart alone; nothing for the chosen month: "NOTHING TO
    // PRINT".
    void printsTheChosenSensor_data() { test::addBranchRows(); }
    void printsTheChosenSensor()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // A custom axis shows that the printed chart is the screen's plot as set, not a default
        // one.
        s->setAxis("60", "20", "10");
        const ChartPlot shown = s->chart().plot();
        QTemporaryDir dir;
        s->dialogs().setPdfPath(dir.filePath("shown.pdf"));
        s->window->print_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        QCOMPARE(s->window->printedPages().size(), 1);
        QCOMPARE(s->window->printedPages()[0].chart, shown);
        QList<QList<PdfWord>> pages = pdfPages(dir.filePath("shown.pdf"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(findWord(pages[0], "DECEMBER,"));
        // 47.3°F is 8.5 °C and BOB signs day 5. 32.0°F is 0 °C, and no stored average is zero.
        QVERIFY(findWord(pages[0], "47.3°F"));
        QVERIFY(findWord(pages[0], "55.0%"));
        QVERIFY(findWord(pages[0], "61.0%"));
        QVERIFY(findWord(pages[0], "BOB"));
        QVERIFY(!findWord(pages[0], "32.0°F"));
        QVERIFY(findWord(pages[0], "Day"));

        // Sensor 01 picked without View: its own month and chart on the page.
        s->dialogs().clear();
        // Changing the index without View leaves the screen on sensor 00, so the page has to come
        // from sensor 01's own data.
        s->box("s1")->setCurrentIndex(1);
        s->dialogs().setPdfPath(dir.filePath("other.pdf"));
        s->window->print_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        QCOMPARE(s->chart().plot(), shown);
        const MonthlyGraphsPageData page = s->window->printedPages().value(0);
        QCOMPARE(page.sensor.sensorId, QString("01"));
        QCOMPARE(page.chart.temperature,
                 (QList<ChartPoint>{{11, toFahrenheit(25.0), kChartGreen}}));
        // Sensor 01's 22 to 28 °C is 71.6 to 82.4 °F, and 71.6 − 10 = 61.6.
        QCOMPARE(page.chart.left.min, 61.6);
        pages = pdfPages(dir.filePath("other.pdf"));
        // 25.0 °C prints as 77.0°F, and CY signs day 11.
        QVERIFY(findWord(pages[0], "77.0°F"));
        QVERIFY(findWord(pages[0], "CY"));
        QVERIFY(!findWord(pages[0], "47.3°F"));

        // Sensor 02 has no December.
        s->dialogs().clear();
        s->box("s1")->setCurrentIndex(2);
        // Sensor 02 has no December rows; besides the message, the screen's chart and day table
        // end up empty.
        s->window->print_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NOTHING TO PRINT"});
        QVERIFY(s->temperature().isEmpty());
        QCOMPARE(s->window->dayTable(), DayTable{});
    }

    // The demo installation: a "TRH" sensor's month in °F with humidity. With
    // KELVRA_SCREENSHOT the window is saved there; with KELVRA_PDF it prints there.
    void demoMonth()
    {
        const QString name = "kelvra_monthly_graphs_demo";
        const QDate today(2026, 12, 11);
        // The demo ends on the same day as the Screen clock, so the form's current month holds
        // demo data.
        const demo::DemoInstallation demo = demo::generateDemoInstallation({.endDate = today});
        {
            QVERIFY(test::recreateDatabase(m_server, name));
            // The writer is scoped to this block, so it is destroyed before the screen is built.
            demo::DemoWriter writer;
            QVERIFY2(
                writer.open({m_server.host, m_server.port, m_server.user, m_server.password, name}),
                qPrintable(writer.errorText()));
            QVERIFY2(writer.write(demo), qPrintable(writer.errorText()));
        }
        auto s = std::make_unique<Screen>(test::installationAt("mySQL", m_server, name));
        const QString dept = s->box("dept")->currentText();
        // Picks the first sensor list entry that is a TRH sensor in the department the form shows;
        // setting chosen stops the outer loop.
        int chosen = -1;
        for (int i = 0; i < s->box("s1")->count() && chosen < 0; ++i)
            for (const demo::SensorRow& sensor : demo.sensors)
                if (sensor.dept.trimmed() == dept && sensor.sensorId == s->box("s1")->itemText(i) &&
                    sensor.sensorType == "TRH")
                    chosen = i;
        QVERIFY2(chosen >= 0, "no TRH sensor in the demo's first department");
        s->box("s1")->setCurrentIndex(chosen);
        s->window->view_btnClick();
        QVERIFY(!s->temperature().isEmpty());
        QVERIFY(!s->humidity().isEmpty());

        const QString shot = qEnvironmentVariable("KELVRA_SCREENSHOT");
        if (!shot.isEmpty()) {
            s->window->show();
            QVERIFY(QTest::qWaitForWindowExposed(s->window.get()));
            // Gives the shown window time to paint before the grab.
            QTest::qWait(300);
            QVERIFY(s->window->grab().save(shot));
        }
        const QString pdf = qEnvironmentVariable("KELVRA_PDF");
        if (!pdf.isEmpty()) {
            s->dialogs().setPdfPath(pdf);
            s->window->print_btnClick();
            QCOMPARE(s->dialogs().texts().last(), QString("SENT TO PRINTER"));
        }
    }
};

QTEST_MAIN(TestMonthlyGraphsWindow)
#include "test_monthly_graphs_window.moc"
