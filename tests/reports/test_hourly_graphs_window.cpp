/*
 * Drives the hourly graphs window against a real database server, once per branch row where a test
 * is data-driven. Each test reloads a fixed department with known sensors and observations, builds
 * a Screen that joins an installation, recorded services with a fixed clock and the window,
 * activates it, then clicks its controls and reads back chart points, axes, recorded dialog texts
 * and printed pages. Printing goes to a PDF path set on the recording dialogs and is checked both
 * through the window's page data and through the words read from the PDF. One test loads a
 * generated demo installation instead and can save a screenshot or a PDF.
 */
#include "DemoInstallation.h"
#include "DemoWriter.h"
#include "common/ChartPanel.h"
#include "common/WindowFonts.h"
#include "reports/THourlyGraphs_form.h"
#include "support/ChartPoints.h"
#include "support/PdfText.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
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

// Database that arrangeServer recreates for every test that calls it, so each of those tests
// starts from the same rows.
const char* const database = "kelvra_hourly_graphs";

} // namespace

class TestHourlyGraphsWindow : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // Kept as a member so the ODBC configuration directory set in initTestCase lasts until the
    // whole test object is destroyed.
    QTemporaryDir m_odbcIni;

    // LAB: "TRH" 00 (2 to 8 °C, 40 to 60 %) with a day entered by hand; "T" 01 (22 to 28 °C);
    // "T" 02 without any day; inactive 03.
    void arrangeServer()
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, database);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        // Limits are the expected value plus or minus the deviation: sensor 00's 5 and 3 give 2 to
        // 8 °C, its 50 and 10 give 40 to 60 %. In its day, cells are split by '|' with temperature
        // before '^' and humidity after; hour 2's temperature is unreadable and hour 3's cell is
        // empty. Sensor 03 has STATUS_FLAG 0, so the print list, which asks for -1, leaves it out.
        const QStringList rows{
            "INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, DEPT) VALUES "
            "('LAB', '12 MAIN STREET', '', 'SPRINGFIELD IL 62701', 'LAB')",
            "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
            "MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG) VALUES "
            "('00', 'LAB', 'TRH', 'COLD ROOM', 5, 3, 50, 10, -1), "
            "('01', 'LAB', 'T', 'HALLWAY', 25, 3, 0, 0, -1), "
            "('02', 'LAB', 'T', 'PROBE', 4, 2, 0, 0, -1), "
            "('03', 'LAB', 'T', 'RETIRED', 4, 2, 0, 0, 0)",
            "INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, AVG_FOR_DAY, "
            "ACTION_TAKEN, ACCEPTED_BY) VALUES "
            "('20261211', '00', 'LAB', '0042-7:8.0^60.0|8.1^39.9|abc^50.0||2.0^55.0', '5^50', "
            "'MANUAL ENTRY', 'ANN'), "
            "('20261210', '00', 'LAB', '0042-7:5.0^50.0', '5^50', '', ''), "
            "('20261211', '01', 'LAB', '0042-7:25.0', '25^', '', '')"};
        for (const QString& row : rows)
            QVERIFY2(q.exec(row), qPrintable(q.lastError().text()));
    }

    // Holds one window with everything it needs. Members are initialised in declaration order, so
    // installation must stay above services, whose initialiser dereferences it; window, declared
    // last, is destroyed first, before the services it was given.
    struct Screen
    {
        // The services get a 1280×800 screen and a clock fixed at 10:00 of the test day, which is
        // the "today" that every date check below compares against.
        explicit Screen(std::unique_ptr<test::Installation> at)
            : installation(std::move(at)),
              services(installation->df, *installation->ds, QSize(1280, 800),
                       QDateTime(QDate(2026, 12, 11), QTime(10, 0)))
        {
            services.session.setUserName("Ann Example");
            services.session.setSignedOn(true);
            window = std::make_unique<THourlyGraphs_form>(services.context);
            // With delete-on-close off, closing the window cannot free it behind the unique_ptr
            // that owns it.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        }

        template <typename T> T* get(const char* name) { return child<T>(*window, name); }
        QComboBox* box(const char* name) { return get<QComboBox>(name); }
        QCheckBox* check(const char* name) { return get<QCheckBox>(name); }
        QDateEdit* picker() { return get<QDateEdit>("DateTimePicker1"); }
        test::RecordingDialogs& dialogs() { return services.dialogs; }
        ChartPanel& chart() { return window->chart(); }
        QList<ChartPoint> temperature() { return pointsOf(*chart().temperatureSeries()); }
        QList<ChartPoint> humidity() { return pointsOf(*chart().humiditySeries()); }
        // Types all three axis boxes before clicking SpeedButton1, the Set button, because Set
        // reads the three together.
        void setAxis(const QString& max, const QString& min, const QString& inc)
        {
            box("max")->setEditText(max);
            box("min")->setEditText(min);
            box("incby")->setEditText(inc);
            get<QPushButton>("SpeedButton1")->click();
        }

        std::unique_ptr<test::Installation> installation;
        test::TestServices services;
        std::unique_ptr<THourlyGraphs_form> window;
    };

    // way names the branch, as in the tests' way column. FormActivate runs here because the first
    // activation fills the form; demoDay, which must change the form before that, builds Screen
    // directly.
    std::unique_ptr<Screen> screen(const QString& way)
    {
        auto s = std::make_unique<Screen>(test::installationAt(way, m_server, database));
        s->window->FormActivate();
        return s;
    }

private slots:
    // Runs once before any test: points the ODBC configuration at m_odbcIni's directory and
    // installs the font substitutes before any window is built.
    void initTestCase()
    {
        test::useOdbcIniIn(m_odbcIni.path());
        installFontSubstitutes();
    }

    // The first activation ticks both boxes and shows today's day of the first sensor:
    // points per hour coloured by range, none for an unreadable hour, the axes around the
    // limits in °F (2 to 8 °C: 25.6 to 56.4).
    void opensOnToday_data() { test::addBranchRows(); }
    void opensOnToday()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        QCOMPARE(s->window->size(), QSize(602, 469));
        QCOMPARE(s->window->objectName(), QString("THourlyGraphs_form"));
        QCOMPARE(s->window->windowTitle(), QString("Veltrin® SP"));
        QCOMPARE(s->get<QLabel>("top_label")->text(), QString("Hourly Graphs"));
        QVERIFY(s->check("CheckBox1")->isChecked());
        QVERIFY(s->check("CheckBox2")->isChecked());
        QCOMPARE(s->picker()->date(), QDate(2026, 12, 11));
        // The picker allows up to one day after the clock's today.
        QCOMPARE(s->picker()->maximumDate(), QDate(2026, 12, 12));
        QCOMPARE(s->box("s1")->currentText(), QString("00"));
        // Sensor 00's day has ACTION_TAKEN 'MANUAL ENTRY', which raises this note whenever that
        // day is loaded.
        QCOMPARE(s->dialogs().texts(), QStringList{"MANUAL READING ENTERED FOR DAY"});
        QCOMPARE(s->get<QLabel>("Label3")->text(), QString("Location: COLD ROOM"));
        QCOMPARE(s->get<QLabel>("Label5")->text(), QString("Red = Out of Range Value"));
        QCOMPARE(s->box("max")->currentText(), QString("MAX"));
        QCOMPARE(s->box("max")->count(), 16);
        QCOMPARE(s->box("incby")->itemText(4), QString("20"));

        // 8.0 °C is the high limit: green. Hour 2 reads no temperature: no point.
        QCOMPARE(s->temperature(), (QList<ChartPoint>{{0, toFahrenheit(8.0), kChartGreen},
                                                      {1, toFahrenheit(8.1), kChartRed},
                                                      {4, toFahrenheit(2.0), kChartGreen}}));
        // Humidity is blue inside 40 to 60 % and red outside: 39.9 is red, while 60.0 at the limit
        // stays blue. Hour 2 keeps its humidity point although its temperature is unreadable; hour
        // 3's empty cell gives neither point.
        QCOMPARE(s->humidity(), (QList<ChartPoint>{{0, 60.0, kChartBlue},
                                                   {1, 39.9, kChartRed},
                                                   {2, 50.0, kChartBlue},
                                                   {4, 55.0, kChartBlue}}));
        // The left axis runs 10 below the low limit and 10 above the high one in the shown unit:
        // 35.6 − 10 = 25.6 and 46.4 + 10 = 56.4 in °F, and later 2 − 10 = −8 and 8 + 10 = 18 in
        // °C.
        QCOMPARE(s->chart().leftAxis()->min(), 25.6);
        QCOMPARE(s->chart().leftAxis()->max(), 56.4);
        QCOMPARE(s->chart().leftAxis()->titleText(), QString("Observation (°F)"));
        QCOMPARE(s->chart().bottomAxis()->min(), 0.0);
        QCOMPARE(s->chart().bottomAxis()->max(), 23.0);
        QCOMPARE(s->chart().rightAxis()->max(), 100.0);

        // Celsius, and without humidity; an activation ticks both again and redraws.
        s->dialogs().clear();
        // CheckBox2 is the Fahrenheit box: unticking it redraws in °C, so hour 0's 8.0 °C is
        // plotted as 8.0.
        s->check("CheckBox2")->click();
        QCOMPARE(s->chart().leftAxis()->min(), -8.0);
        QCOMPARE(s->chart().leftAxis()->max(), 18.0);
        QCOMPARE(s->chart().leftAxis()->titleText(), QString("Observation (°C)"));
        QCOMPARE(s->temperature().first().y, 8.0);
        // CheckBox1 is the humidity box; unticking it empties the humidity series.
        s->check("CheckBox1")->click();
        QVERIFY(s->humidity().isEmpty());
        s->window->FormActivate();
        QVERIFY(s->check("CheckBox1")->isChecked());
        QVERIFY(s->check("CheckBox2")->isChecked());
        QCOMPARE(s->humidity().size(), 4);
        QCOMPARE(s->chart().leftAxis()->min(), 25.6);
        // Three notes, one for each reload of the manual-entry day: the two clicks and the
        // activation.
        QCOMPARE(s->dialogs().texts().size(), 3);

        // No sensor chosen.
        s->dialogs().clear();
        // Index −1 leaves the sensor box with no current item, which View refuses.
        s->box("s1")->setCurrentIndex(-1);
        s->window->view_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"FOR VIEW, A SENSOR ID IS REQUIRED"});
    }

    // "Set" reads all three boxes first; anything invalid leaves the axis as it was (a
    // negative increment never reaches the chart); the next View resets it.
    void axisSetter()
    {
        arrangeServer();
        auto s = screen("mySQL");
        s->dialogs().clear();
        // Accepted values raise no dialog and set the axis exactly to the typed min and max.
        s->setAxis("50", "0", "5");
        QVERIFY(s->dialogs().boxes().isEmpty());
        QCOMPARE(s->chart().leftAxis()->min(), 0.0);
        QCOMPARE(s->chart().leftAxis()->max(), 50.0);
        // Labels 5 apart, or a multiple of 5 where they would crowd.
        const double step = s->chart().leftAxis()->tickInterval();
        QVERIFY2(step >= 5 && std::fmod(step, 5.0) == 0, qPrintable(QString::number(step)));
        // The plot keeps the typed increment of 5 even when the drawn tick interval is wider.
        QCOMPARE(s->chart().plot().left.increment, 5.0);
        const QList<ChartPoint> points = s->temperature();

        // Each Set raises exactly one error, from the first check that fails: row one's max text
        // MAX is rejected before its min and increment are looked at, and an equal min and max
        // fails like a larger min.
        const QList<QStringList> invalid{{"MAX", "MIN", "INC BY"},
                                         {"60", "x1", "5"},
                                         {"10", "20", "5"},
                                         {"20", "20", "5"},
                                         {"60", "10", "-5"}};
        const QStringList messages{
            "'MAX' is not a valid integer value.", "'x1' is not a valid integer value.",
            "MIN MUST BE LESS THAN MAX", "MIN MUST BE LESS THAN MAX", "INC BY CANNOT BE NEGATIVE"};
        for (const QStringList& boxes : invalid)
            s->setAxis(boxes[0], boxes[1], boxes[2]);
        QCOMPARE(s->dialogs().texts(), messages);
        for (const auto& box : s->dialogs().boxes())
            QCOMPARE(box.kind, DialogKind::Error);
        QCOMPARE(s->chart().leftAxis()->min(), 0.0);
        QCOMPARE(s->chart().leftAxis()->max(), 50.0);
        // Comparing the points too shows that a rejected Set changes neither the axis nor what is
        // plotted.
        QCOMPARE(s->temperature(), points);

        // An increment of 0 is accepted, yet the drawn tick interval stays positive.
        s->setAxis("40", "-10", "0");
        QCOMPARE(s->chart().leftAxis()->min(), -10.0);
        QVERIFY(s->chart().leftAxis()->tickInterval() > 0);

        // View rebuilds the axis from the sensor's limits and puts the placeholder texts back in
        // the boxes.
        s->window->view_btnClick();
        QCOMPARE(s->chart().leftAxis()->min(), 25.6);
        QCOMPARE(s->box("max")->currentText(), QString("MAX"));
        QCOMPARE(s->box("incby")->currentText(), QString("INC BY"));
    }

    // "+" stops after tomorrow; "--" steps back from the day shown; a date set by the
    // program runs View once.
    void dayCounters()
    {
        arrangeServer();
        auto s = screen("mySQL");
        s->dialogs().clear();
        // Plus moves to tomorrow, which has no observations: the note appears, the chart empties
        // and the axis falls back to −40 to 230.
        s->get<QPushButton>("plusday")->click();
        QCOMPARE(s->picker()->date(), QDate(2026, 12, 12));
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR OBSERVATIONS NOT FOUND"});
        QVERIFY(s->temperature().isEmpty());
        QCOMPARE(s->chart().leftAxis()->min(), -40.0);
        QCOMPARE(s->chart().leftAxis()->max(), 230.0);
        s->dialogs().clear();
        // A second plus stays on tomorrow and raises nothing.
        s->get<QPushButton>("plusday")->click();
        QCOMPARE(s->picker()->date(), QDate(2026, 12, 12));
        QVERIFY(s->dialogs().boxes().isEmpty());

        // Minus steps back from the day shown, not from today.
        s->get<QPushButton>("minusday")->click();
        QCOMPARE(s->picker()->date(), QDate(2026, 12, 11));
        QCOMPARE(s->dialogs().texts(), QStringList{"MANUAL READING ENTERED FOR DAY"});
        s->dialogs().clear();
        s->get<QPushButton>("minusday")->click();
        // The day before holds one cell, 5.0 °C, inside 2 to 8: one green point and no manual
        // note.
        QCOMPARE(s->picker()->date(), QDate(2026, 12, 10));
        QVERIFY(s->dialogs().boxes().isEmpty());
        QCOMPARE(s->temperature(), (QList<ChartPoint>{{0, toFahrenheit(5.0), kChartGreen}}));
        // A pick on the picker runs View.
        s->picker()->setDate(QDate(2026, 12, 11));
        QCOMPARE(s->dialogs().texts(), QStringList{"MANUAL READING ENTERED FOR DAY"});
        QCOMPARE(s->temperature().size(), 3);
    }

    // Every active sensor prints its own day: its chart, its hours only (the table emptied
    // between sensors), its own manual-entry note. The on-screen sensor's page carries the
    // chart as shown, axis set by hand included; printing leaves the screen's chart alone.
    void printsEachSensorsOwnDay_data() { test::addBranchRows(); }
    void printsEachSensorsOwnDay()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // The hand-set axis is captured so that the first page and the screen after printing can
        // be compared with it.
        s->setAxis("50", "0", "5");
        const ChartPlot shown = s->chart().plot();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("hourly.pdf");
        s->dialogs().setPdfPath(pdf);
        s->dialogs().clear();
        // With no sensor chosen, print covers every active sensor, 00, 01 and 02 in that order, so
        // three pages.
        s->box("s1")->setCurrentIndex(-1);
        s->window->print_btnClick();
        // Sensor 02 has no day, which raises the not-found note, yet its page still prints.
        QCOMPARE(s->dialogs().texts(),
                 (QStringList{"SENSOR OBSERVATIONS NOT FOUND", "SENT TO PRINTER"}));
        QCOMPARE(s->chart().plot(), shown);

        const QList<HourlyGraphsPageData> pages = s->window->printedPages();
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].chart, shown);
        QVERIFY(pages[0].manualEntry);
        QCOMPARE(pages[0].table[1].humidity, QString("39.9"));
        // Hour 2's temperature is unreadable, so its table row stays empty even though its
        // humidity cell reads 50.0.
        QVERIFY(pages[0].table[2].isEmpty());
        QCOMPARE(pages[1].sensor.sensorId, QString("01"));
        QCOMPARE(pages[1].chart.temperature,
                 (QList<ChartPoint>{{0, toFahrenheit(25.0), kChartGreen}}));
        // Sensor 01's page gets an axis from its own limits: 22 °C is 71.6 °F, and 71.6 − 10 =
        // 61.6.
        QCOMPARE(pages[1].chart.left.min, 61.6);
        QVERIFY(!pages[1].manualEntry);
        // 25.0 °C is 77.0 °F; sensor 01 has a cell for hour 0 only, so hours 1 to 23 must be
        // empty.
        QCOMPARE(*pages[1].table[0].temperature, 77.0);
        for (int hour = 1; hour < 24; ++hour)
            QVERIFY(pages[1].table[size_t(hour)].isEmpty());
        QVERIFY(pages[2].chart.temperature.isEmpty());
        for (const HourEntry& entry : pages[2].table)
            QVERIFY(entry.isEmpty());

        // The same checks are repeated on the words extracted from the PDF, one list per page.
        const QList<QList<PdfWord>> words = pdfPages(pdf);
        QCOMPARE(words.size(), 3);
        // 46.4°F is hour 0's 8.0 °C; its absence on page 1 shows the table was emptied between
        // sensors.
        QVERIFY(findWord(words[0], "46.4°F"));
        QVERIFY(findWord(words[0], "39.9%"));
        QVERIFY(findWord(words[0], "MANUAL"));
        // Accepts RELATIVE as a whole word or inside a longer one.
        QVERIFY(findWord(words[0], "RELATIVE") || test::findWordContaining(words[0], "RELATIVE"));
        QVERIFY(findWord(words[1], "77.0°F"));
        QVERIFY(!findWord(words[1], "46.4°F"));
        QVERIFY(!findWord(words[1], "MANUAL"));
        QVERIFY(findWord(words[1], "HALLWAY"));
        QVERIFY(!findWord(words[2], "77.0°F"));
        for (int p = 0; p < 3; ++p) {
            QVERIFY(findWord(words[p], "Hour"));
            // Pages 1 and 2 have no accepting user in their rows, so Ann there comes from the
            // session user name set in Screen.
            QVERIFY(findWord(words[p], "Ann"));
        }
    }

    // Nothing prints without the department's record or without sensors; a sensor that is
    // gone resets the axes and keeps the points.
    void printPreconditionsAndMissingSensor()
    {
        arrangeServer();
        auto s = screen("mySQL");
        QTemporaryDir dir;
        s->dialogs().setPdfPath(dir.filePath("none.pdf"));
        s->dialogs().clear();
        // NOWHERE has no REG row, so print stops at this first check.
        s->box("dept")->setEditText("NOWHERE");
        s->window->print_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"REGISTRATION FILE NOT FOUND"});
        s->dialogs().clear();
        // Adds the department's REG row through the connection named arrange; the second print
        // then passes that check and stops at the empty sensor list.
        QSqlQuery q(QSqlDatabase::database("arrange"));
        QVERIFY(q.exec("INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, DEPT) VALUES "
                       "('NOWHERE', '1 ROAD', '', 'TOWN', 'NOWHERE')"));
        s->window->print_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NO SENSOR RECORDS FOUND"});
        // Neither failed print creates the PDF file.
        QVERIFY(!QFile::exists(dir.filePath("none.pdf")));

        s->box("dept")->setEditText("LAB");
        s->setAxis("50", "0", "5");
        const QList<ChartPoint> points = s->temperature();
        // The sensor still selected in the window is deleted under it; View then reports the
        // missing record, resets the axis to −40 to 230 as for a day without data, and leaves the
        // old points drawn.
        QVERIFY(q.exec("DELETE FROM SENSORS WHERE SENSOR_ID = '00'"));
        s->dialogs().clear();
        s->window->view_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR RECORD NOT FOUND"});
        QCOMPARE(s->chart().leftAxis()->min(), -40.0);
        QCOMPARE(s->chart().leftAxis()->max(), 230.0);
        QCOMPARE(s->temperature(), points);
    }

    // The demo installation: a "TRH" sensor's day in °F with humidity. With KELVRA_SCREENSHOT
    // set to a PNG path the window is shown and saved there; with KELVRA_PDF its department
    // is printed there.
    void demoDay()
    {
        const QString name = "kelvra_hourly_graphs_demo";
        const QDate today(2026, 12, 11);
        // The demo is generated to end on the same day as the services' clock.
        const demo::DemoInstallation demo = demo::generateDemoInstallation({.endDate = today});
        {
            // The demo goes into its own database, recreated each run; the block ends the writer's
            // lifetime before the window is built.
            QVERIFY(test::recreateDatabase(m_server, name));
            demo::DemoWriter writer;
            QVERIFY2(
                writer.open({m_server.host, m_server.port, m_server.user, m_server.password, name}),
                qPrintable(writer.errorText()));
            QVERIFY2(writer.write(demo), qPrintable(writer.errorText()));
        }
        // Built directly instead of through screen(), so the sensor and date can be chosen before
        // the first activation.
        auto s = std::make_unique<Screen>(test::installationAt("mySQL", m_server, name));
        const QString dept = s->box("dept")->currentText();
        int chosen = -1;
        // Takes the first item in the sensor box whose demo row is a TRH sensor of the box's
        // department, comparing department names trimmed; chosen < 0 ends the outer loop after a
        // match.
        for (int i = 0; i < s->box("s1")->count() && chosen < 0; ++i)
            for (const demo::SensorRow& sensor : demo.sensors)
                if (sensor.dept.trimmed() == dept && sensor.sensorId == s->box("s1")->itemText(i) &&
                    sensor.sensorType == "TRH")
                    chosen = i;
        QVERIFY2(chosen >= 0, "no TRH sensor in the demo's first department");
        s->box("s1")->setCurrentIndex(chosen);
        {
            // The blocker keeps setDate from running View, which a date set by the program
            // otherwise does, so the day is drawn once, by FormActivate.
            const QSignalBlocker quiet(s->picker());
            s->picker()->setDate(today.addDays(-1));
        }
        s->window->FormActivate();
        QVERIFY(!s->temperature().isEmpty());
        QVERIFY(!s->humidity().isEmpty());

        const QString shot = qEnvironmentVariable("KELVRA_SCREENSHOT");
        // The window is shown only when a path is given; qWaitForWindowExposed waits until it is
        // on screen before it is grabbed.
        if (!shot.isEmpty()) {
            s->window->show();
            QVERIFY(QTest::qWaitForWindowExposed(s->window.get()));
            QTest::qWait(300);
            QVERIFY(s->window->grab().save(shot));
        }
        const QString pdf = qEnvironmentVariable("KELVRA_PDF");
        if (!pdf.isEmpty()) {
            s->dialogs().setPdfPath(pdf);
            s->window->print_btnClick();
            // Earlier notes are not checked; the print must end with SENT TO PRINTER.
            QCOMPARE(s->dialogs().texts().last(), QString("SENT TO PRINTER"));
        }
    }
};

QTEST_MAIN(TestHourlyGraphsWindow)
#include "test_hourly_graphs_window.moc"
