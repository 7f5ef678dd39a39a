/*
 * Drives the exception report window end to end against a live database server. Each test rebuilds
 * a database from fixed sensor and call-event rows, then opens the wide or narrow form through a
 * Screen on an installation of the chosen branch. It then checks the grid, the captions, the
 * recorded dialog boxes and the printed PDF. Screen owns the installation, the test services and
 * the window, in that order; the services run a fixed clock of 10:30 on the fixed today and are
 * built from the installation. exec changes the data behind an open window through a second
 * connection named "check", which cleanup removes after each test.
 */
#include "DemoInstallation.h"
#include "DemoWriter.h"
#include "reports/TCallLog_800_form.h"
#include "reports/TCallLog_form.h"
#include "support/PdfText.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::TestServer;

namespace {

// Each test recreates this database through arrange, so no test depends on rows left by another.
const char* const database = "kelvra_exception_report";
// The windows' clock and the last date picker's maximum both use this day, so "today's" events are
// the ones dated 12/11/2026.
const QDate today(2026, 12, 11);

// One CALL_EVENT row kept as text: date is MM/dd/yyyy as the table stores it, and actual holds the
// reading in Celsius, which the window converts for display.
struct Event
{
    QString dept;
    QString sensor;
    QString date;
    QString time;
    QString actual;
    QString action;
};

// LAB 00 has events on the same January days of 2024, 2023 and 2020, across the New Year
// 2023/2024, and today; PHARMACY 00 has one today.
QList<Event> fixtureEvents()
{
    QList<Event> events;
    // Nine events on three January days in each of three years, so a range inside one year must
    // keep the other years' same days out.
    for (const QString year : {"2024", "2023", "2020"})
        for (const QString day : {"01/05/", "01/12/", "01/20/"})
            events.append(
                {"LAB", "00", day + year, "08:00:00", "Temp: 9.0°C", "LAB " + day + year});
    // These three straddle the New Year 2023/2024; compared as text, '12/20/2023' sorts after
    // '01/10/2024', so a range across them only finds them when asked year by year.
    events.append({"LAB", "00", "12/20/2023", "09:30:00", "Temp: 9.5°C", "LAB 12/20/2023"});
    events.append({"LAB", "00", "12/31/2023", "23:59:00", "Temp: 10.0°C", "LAB 12/31/2023"});
    events.append({"LAB", "00", "01/02/2024", "00:10:00", "Temp: 10.5°C", "LAB 01/02/2024"});
    // The only LAB row on the fixed today, so a freshly opened window shows just this one; 25.3°C
    // displays as 77.5°F.
    events.append({"LAB", "00", "12/11/2026", "10:15:00", "Temp: 25.3°C", "LAB TODAY"});
    events.append({"PHARMACY", "00", "12/11/2026", "07:00:00", "Temp: 30.0°C", "PHARMACY TODAY"});
    return events;
}

// Returns an empty string for a cell that holds no item, so blank trailing grid rows compare equal
// to "".
QString cell(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Reads the first rows cells of column c from the top, blank rows included.
QStringList column(QTableWidget* grid, int c, int rows)
{
    QStringList texts;
    for (int r = 0; r < rows; ++r)
        texts << cell(grid, r, c);
    return texts;
}

} // namespace

using test::pdfText;

class TestExceptionReport : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // Holds the ODBC ini that initTestCase points the process at; it lives as long as the test
    // object so the file stays on disk.
    QTemporaryDir m_odbcIni;

    // Builds the fixture: two REG rows, four SENSORS rows of which only LAB 02 has STATUS_FLAG 0,
    // and one CALL_EVENT row per event. A failing QVERIFY here returns from arrange only, though
    // QTest still marks the calling test failed.
    void arrange(const QList<Event>& events = fixtureEvents())
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, database);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        QStringList rows{
            "INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, DEPT) VALUES "
            "('LAB', '1 Lab Way', '', 'Springfield, IL', 'LAB'), "
            "('PHARMACY', '2 Main St', 'Wing B', 'Springfield, IL', 'PHARMACY')",
            "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
            "MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG) VALUES "
            "('00', 'LAB', 'T', 'Walk-in cooler north wall B12', 4, 4, 0, 0, -1), "
            "('01', 'LAB', 'TRH', 'Store', 20, 5, 50, 10, -1), "
            "('02', 'LAB', 'T', 'Retired', 4, 4, 0, 0, 0), "
            "('00', 'PHARMACY', 'T', 'Fridge', 5, 3, 0, 0, -1)"};
        // Every event gets phone 555-0100, WHO 'Ann' and an empty ALARM_METHOD, which the grid
        // shows as "Violation Detection".
        for (const Event& e : events)
            rows << QString("INSERT INTO CALL_EVENT (`DATE`, `TIME`, SENSOR_ID, DEPT, "
                            "ALARM_METHOD, ACTUAL, PHONE_NUMBER, ACTION_TAKEN, WHO) VALUES "
                            "('%1', '%2', '%3', '%4', '', '%5', '555-0100', '%6', 'Ann')")
                        .arg(e.date, e.time, e.sensor, e.dept, e.actual, e.action);
        for (const QString& row : rows)
            QVERIFY2(q.exec(row), qPrintable(q.lastError().text()));
    }

    // Opens the "check" connection once per test and reuses it on later calls; the window keeps
    // its own connection and meets the change on its next query.
    void exec(const QString& sql)
    {
        QSqlDatabase db = test::directConnection(m_server, database, "check");
        if (!db.isOpen())
            db.open();
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

    // Members are declared installation, services, window: the services are built from an
    // installation that already exists, and the window is destroyed first.
    struct Screen
    {
        Screen(std::unique_ptr<test::Installation> at, bool narrow)
            : installation(std::move(at)),
              services(installation->df, *installation->ds, QSize(1280, 800),
                       QDateTime(today, QTime(10, 30)))
        {
            services.session.setUserId("ANN");
            services.session.setUserName("Ann Example");
            services.session.setSignedOn(true);
            if (narrow)
                window.reset(new TCallLog_800_form(services.context));
            else
                window.reset(new TCallLog_form(services.context));
            // Stops Qt deleting the window on close, since the unique_ptr below owns it.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        }

        template <typename T> T* get(const char* name)
        {
            // qFatal aborts the whole test binary, so a renamed widget stops the run rather than
            // failing one check.
            T* found = window->findChild<T*>(name);
            if (!found)
                qFatal("no widget %s", name);
            return found;
        }
        QTableWidget* grid() { return get<QTableWidget>("StringGrid1"); }
        QString label(const char* name) { return get<QLabel>(name)->text(); }
        test::RecordingDialogs& dialogs() { return services.dialogs; }
        void range(QDate first, QDate last)
        {
            get<QDateEdit>("DateTimePicker1")->setDate(first);
            get<QDateEdit>("DateTimePicker2")->setDate(last);
        }
        void click(const char* button) { get<QPushButton>(button)->click(); }

        std::unique_ptr<test::Installation> installation;
        test::TestServices services;
        std::unique_ptr<ExceptionReportWindow> window;
    };

    // way names the branch as test::addBranchRows gives it; tests treat every value other than
    // "mySQL" as the ado branch.
    std::unique_ptr<Screen> screen(const QString& way, bool narrow = false)
    {
        return std::make_unique<Screen>(test::installationAt(way, m_server, database), narrow);
    }

private slots:
    // Points the ODBC configuration at the temporary directory before any test connects.
    void initTestCase() { test::useOdbcIniIn(m_odbcIni.path()); }
    // Drops the "check" connection so the next test's exec opens a new one on its fresh database.
    void cleanup() { QSqlDatabase::removeDatabase("check"); }

    // Both layouts with their sizes, controls and column widths.
    void layouts_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("dateCaption");
        QTest::addColumn<QList<int>>("widths");
        // The narrow layout's seven data columns are each a few pixels narrower; the last column
        // stays 25 wide in both.
        QTest::newRow("wide") << false << QSize(970, 534) << "Choose Date Range:"
                              << QList<int>{70, 70, 195, 130, 100, 130, 217, 25};
        QTest::newRow("narrow") << true << QSize(785, 496)
                                << "Date Range:" << QList<int>{68, 68, 190, 128, 98, 128, 210, 25};
    }

    void layouts()
    {
        QFETCH(bool, narrow);
        QFETCH(QSize, size);
        QFETCH(QString, dateCaption);
        QFETCH(QList<int>, widths);
        arrange();
        auto s = screen("mySQL", narrow);
        QCOMPARE(s->window->size(), size);
        QCOMPARE(s->window->windowTitle(), QString("Veltrin® SP"));
        QCOMPARE(s->label("Label9"), dateCaption);
        QCOMPARE(s->label("top_label"), QString("Detailed Exception Report"));
        for (int c = 0; c < 8; ++c)
            QCOMPARE(s->grid()->columnWidth(c), widths[c]);
        for (const char* name :
             {"view_btn", "prev_btn", "next_btn", "print_btn", "print_button", "exit_btn"})
            QVERIFY(s->get<QPushButton>(name));
        QCOMPARE(s->get<QPushButton>("print_btn")->text(), QString("&Clear View"));
        QCOMPARE(s->get<QPushButton>("print_button")->text(), QString("&Print"));
        QDateEdit* last = s->get<QDateEdit>("DateTimePicker2");
        QCOMPARE(last->maximumDate(), today);
        QCOMPARE(
            last->toolTip(),
            QString("Click on Month, Day or Year, then Click up or down to change that value"));
        // Dates step with the arrows and cannot be typed.
        QTest::keyClicks(last, "0101");
        // Typed digits leave the date at today; only the arrow keys move it, and Down takes it
        // below the maximum.
        QCOMPARE(last->date(), today);
        QTest::keyClick(last, Qt::Key_Down);
        QVERIFY(last->date() < today);
    }

    // Opening shows today's events of the first sensor of the first department, in °F.
    void opensOnTodayInFahrenheit_data() { test::addBranchRows(); }
    void opensOnTodayInFahrenheit()
    {
        QFETCH(QString, way);
        arrange();
        auto s = screen(way);
        // The failure text joins any unexpected boxes with "|".
        QVERIFY2(s->dialogs().texts().isEmpty(), qPrintable(s->dialogs().texts().join("|")));
        QCOMPARE(s->get<QComboBox>("dept")->currentText(), QString("LAB"));
        QCOMPARE(s->get<QComboBox>("s1")->currentText(), QString("00"));
        QVERIFY(s->get<QCheckBox>("CheckBox1")->isChecked());
        // Only the 10:15 LAB event falls on today: one event row plus 10 blank rows, 11 in all.
        QCOMPARE(s->window->eventCount(), 1);
        QCOMPARE(s->grid()->rowCount(), 11);
        QCOMPARE(s->label("exceptionslbl"), QString("Exceptions Found:  1"));
        // The 29-character location is split: its first 20 characters end with a hyphen, and the
        // rest goes to loc_label2.
        QCOMPARE(s->label("loc_label"), QString("Loc: Walk-in cooler north-"));
        QCOMPARE(s->label("loc_label2"), QString(" wall B12"));
        // LAB 00 expects 4 with deviation 4, so 0 to 8°C, shown as 32.0 to 46.4°F; type T leaves
        // the humidity label empty.
        QCOMPARE(s->label("temp_range_label"), QString("Range: 32.0 to 46.4°F"));
        QCOMPARE(s->label("rh_range_label"), QString());
        QCOMPARE(column(s->grid(), 0, 1), QStringList{"12/11/2026"});
        // WHO "Ann" appears in columns 4 and 7; the phone and action come from the fixture row.
        const QStringList row{"12/11/2026", "10:15:00", "Temp: 77.5°F", "Violation Detection",
                              "Ann",        "555-0100", "LAB TODAY",    "Ann"};
        for (int c = 0; c < 8; ++c)
            QCOMPARE(cell(s->grid(), 0, c), row[c]);
        QVERIFY(s->get<QLabel>("dataserver")->isHidden());
        QCOMPARE(s->get<QProgressBar>("ProgressBar2")->value(), 0);
    }

    // Text dates: each calendar year of the range asked for apart, newest year first; the
    // same days of other years stay out.
    void splitsTheRangeByYear_data() { test::addBranchRows(); }
    void splitsTheRangeByYear()
    {
        QFETCH(QString, way);
        arrange();
        auto s = screen(way);
        // Inside 2024 the three January days come back newest first; the 2023 and 2020 days stay
        // out, and row 3 is blank.
        s->range(QDate(2024, 1, 5), QDate(2024, 1, 20));
        s->click("view_btn");
        QCOMPARE(column(s->grid(), 0, 4),
                 (QStringList{"01/20/2024", "01/12/2024", "01/05/2024", ""}));
        // Across the New Year, four events come back with 2024's first; the January days of 2023
        // lie before 12/20 and stay out. That is 4 rows plus 10 blank, 14.
        s->range(QDate(2023, 12, 20), QDate(2024, 1, 10));
        s->click("view_btn");
        QCOMPARE(column(s->grid(), 0, 6),
                 (QStringList{"01/05/2024", "01/02/2024", "12/31/2023", "12/20/2023", "", ""}));
        QCOMPARE(s->label("exceptionslbl"), QString("Exceptions Found:  4"));
        QCOMPARE(s->grid()->rowCount(), 14);
        s->get<QCheckBox>("CheckBox1")->click(); // Celsius, and View again
        // Row 2 is 12/31/2023, now shown as stored in °C, and the range reads 0.0 to 8.0°C.
        QCOMPARE(cell(s->grid(), 2, 2), QString("Temp: 10.0°C"));
        QCOMPARE(s->label("temp_range_label"), QString("Range: 0.0 to 8.0°C"));
        QVERIFY(s->dialogs().texts().isEmpty());
    }

    // The narrow layout runs View when a date changes; the wide one waits for View.
    void narrowLayoutViewsOnDateChange()
    {
        arrange();
        auto wide = screen("mySQL");
        // Setting the range on the wide layout does not query, so its count stays at today's
        // single event.
        wide->range(QDate(2020, 1, 1), QDate(2020, 12, 31));
        QCOMPARE(wide->window->eventCount(), 1);
        auto narrow = screen("mySQL", true);
        // The narrow form queries on this change, with the last date still today. It finds three
        // events in each of 2020, 2023 and 2024, three around the New Year and today's: 13 in all,
        // with 01/05/2020 the oldest in row 12.
        narrow->get<QDateEdit>("DateTimePicker1")->setDate(QDate(2020, 1, 1));
        QCOMPARE(narrow->window->eventCount(), 13);
        QCOMPARE(column(narrow->grid(), 0, 6),
                 (QStringList{"12/11/2026", "01/20/2024", "01/12/2024", "01/05/2024", "01/02/2024",
                              "12/31/2023"}));
        QCOMPARE(cell(narrow->grid(), 12, 0), QString("01/05/2020"));
        QVERIFY(narrow->dialogs().texts().isEmpty());
    }

    // The boxes of View, and their kinds on each branch.
    void viewMessages_data() { test::addBranchRows(); }
    void viewMessages()
    {
        QFETCH(QString, way);
        // Only the ado branch reports query failures in error boxes; the mySQL branch stays
        // silent.
        const bool ado = way != "mySQL";
        arrange();
        auto s = screen(way);
        auto& dialogs = s->dialogs();

        // 2025 has no events: an information box, and empty location and count captions. The ado
        // branch then shows 10 grid rows, the mySQL branch 11.
        s->range(QDate(2025, 1, 1), QDate(2025, 1, 2));
        s->click("view_btn");
        QCOMPARE(dialogs.texts(), QStringList{"NO EXCEPTIONS FOR THIS SENSOR"});
        QCOMPARE(int(dialogs.boxes().last().kind), int(DialogKind::Information));
        QCOMPARE(s->grid()->rowCount(), ado ? 10 : 11);
        QCOMPARE(cell(s->grid(), 0, 0), QString());
        QCOMPARE(s->label("loc_label"), QString());
        QCOMPARE(s->label("exceptionslbl"), QString());
        dialogs.clear();

        // Previous from the first sensor leaves none chosen.
        s->click("prev_btn");
        QCOMPARE(dialogs.texts(), QStringList{"A SENSOR ID IS REQUIRED"});
        QCOMPARE(s->get<QComboBox>("s1")->currentIndex(), -1);
        dialogs.clear();
        // With no sensor chosen, a second Previous reports the start of the list.
        s->click("prev_btn");
        QCOMPARE(dialogs.texts(), QStringList{"Start of Sensor List"});
        dialogs.clear();

        // Next from no sensor picks 00 again, which has nothing in 2025.
        s->click("next_btn");
        QCOMPARE(dialogs.texts(), QStringList{"NO EXCEPTIONS FOR THIS SENSOR"});
        dialogs.clear();
        // Deleting the row behind the chosen sensor makes View find no SENSORS record.
        exec("DELETE FROM SENSORS WHERE DEPT = 'LAB' AND SENSOR_ID = '00'");
        s->click("view_btn");
        QCOMPARE(dialogs.texts(), QStringList{"SENSOR RECORD NOT FOUND"});
        dialogs.clear();

        // With CALL_EVENT gone, the event query fails. Next still moves to 01 and shows its
        // humidity range of 50 ± 10, while only the ado branch raises error 101.
        exec("DROP TABLE CALL_EVENT");
        s->click("next_btn"); // sensor 01
        QCOMPARE(s->get<QComboBox>("s1")->currentText(), QString("01"));
        QCOMPARE(s->label("rh_range_label"), QString("RH%:   40.0 to 60.0%"));
        if (ado) {
            QCOMPARE(dialogs.boxes().size(), 1);
            QCOMPARE(int(dialogs.boxes().first().kind), int(DialogKind::Error));
            QVERIFY2(dialogs.texts().first().startsWith("Error 101: Querying Data From Server: "),
                     qPrintable(dialogs.texts().first()));
        } else {
            QVERIFY(dialogs.texts().isEmpty());
        }
        dialogs.clear();

        // With SENSORS gone, the sensor query fails first: error 100 on ado, no box on mySQL.
        exec("DROP TABLE SENSORS");
        s->click("view_btn");
        if (ado) {
            QCOMPARE(dialogs.boxes().size(), 1);
            QCOMPARE(int(dialogs.boxes().first().kind), int(DialogKind::Error));
            QVERIFY(dialogs.texts().first().startsWith("Error 100: Querying Data From Server: "));
        } else {
            QVERIFY(dialogs.texts().isEmpty());
        }
        QVERIFY(s->get<QLabel>("dataserver")->isHidden());
    }

    // Clear View empties the grid, the labels and the sensor box; Next starts again.
    void clearViewAndStepping()
    {
        arrange();
        auto s = screen("mySQL");
        // print_btn is captioned Clear View; it empties the sensor list as well as the grid and
        // captions.
        s->click("print_btn");
        QCOMPARE(cell(s->grid(), 0, 0), QString());
        QCOMPARE(s->label("temp_range_label"), QString());
        QCOMPARE(s->get<QComboBox>("s1")->count(), 0);
        // After Clear View, Next starts again at the first active sensor.
        s->click("next_btn");
        QCOMPARE(s->get<QComboBox>("s1")->currentText(), QString("00"));
        QCOMPARE(s->window->eventCount(), 1);
        // 01 has no event today, so the first of these two clicks shows the box; LAB 02 is
        // retired, so the second finds no sensor left.
        s->click("next_btn");
        s->click("next_btn"); // past the last active sensor: the box, then Clear View
        QCOMPARE(s->dialogs().texts(),
                 (QStringList{"NO EXCEPTIONS FOR THIS SENSOR", "NO MORE SENSORS"}));
        QCOMPARE(s->get<QComboBox>("s1")->count(), 0);
    }

    // The hourly log's double-click: department, its sensors, the sensor, View.
    void opensOnAnotherDepartmentsSensor()
    {
        arrange();
        auto s = screen("mySQL");
        // PHARMACY 00's only event is today's 30.0°C, shown as 86.0°F.
        s->window->openOnSensor("PHARMACY", "00");
        QCOMPARE(s->get<QComboBox>("dept")->currentText(), QString("PHARMACY"));
        QCOMPARE(s->get<QComboBox>("s1")->currentText(), QString("00"));
        QCOMPARE(cell(s->grid(), 0, 6), QString("PHARMACY TODAY"));
        QCOMPARE(cell(s->grid(), 0, 2), QString("Temp: 86.0°F"));
    }

    // The window's own print path, to a PDF: 100 events on pages 1 to 3 of 3.
    void printsEveryEventToPdf_data() { test::addBranchRows(); }
    void printsEveryEventToPdf()
    {
        QFETCH(QString, way);
        QList<Event> events;
        // 100 events a minute apart on one day, with actions ACT000 to ACT099, so each row has a
        // unique word to find in the PDF.
        for (int i = 0; i < 100; ++i)
            events.append({"LAB", "00", "03/15/2024", QTime(0, 0).addSecs(i * 60).toString(),
                           "Temp: 9.0°C", QString("ACT%1").arg(i, 3, 10, QChar('0'))});
        arrange(events);
        auto s = screen(way);
        s->range(QDate(2024, 3, 1), QDate(2024, 3, 31));
        s->click("view_btn");
        QCOMPARE(s->window->eventCount(), 100);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("exceptions.pdf");
        s->dialogs().setPdfPath(pdf);
        s->dialogs().clear();
        s->click("print_button");
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        // -bbox output holds one "<page " element per page and each word with its box.
        const QString html = pdfText(pdf, {"-bbox"});
        if (qEnvironmentVariableIsSet("KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("KEEP_PDF"));
        // At 41 rows a page, 100 rows fill 41, 41 and 18.
        QCOMPARE(html.count("<page "), 3);
        QVERIFY(html.contains(">ACT000<"));
        QVERIFY(html.contains(">ACT099<"));
        const QList<QList<test::PdfWord>> pages = test::pdfPages(pdf);
        const auto wordBox = [&pages](const QString& word) { return test::wordBox(pages, word); };
        // 600 dots are 72 points, counted from the printable area's corner (the printer's
        // margins). The name's top is at 0.5 in, "SENSOR ID:" at 1 in, 1.60 in, "Page" 1800
        // dots right of the name's centre; newest first, ACT099 is the first row, at
        // (231 * 6 + 108) dots.
        const QRectF name = wordBox("LAB");
        const QRectF sensorId = wordBox("SENSOR");
        const QRectF page = wordBox("Page");
        const QRectF firstRow = wordBox("ACT099");
        QVERIFY2(!name.isNull() && !firstRow.isNull(), qPrintable(html.left(3000)));
        // The printable corner is worked back from two known spots: "SENSOR" starts 1 in (72
        // points) right of it, and the name's top is 0.5 in (36 points) below it.
        const QPointF corner(sensorId.left() - 72, name.top() - 36);
        QVERIFY(qAbs(sensorId.top() - corner.y() - 1.6 * 72) < 1.0);
        QVERIFY(qAbs(page.left() - name.center().x() - 1800 * 72.0 / 600) < 1.0);
        QVERIFY(qAbs(page.top() - name.top()) < 0.5);
        // 231 * 6 + 108 = 1494 dots, which is 179.28 points below the corner.
        QVERIFY2(qAbs(firstRow.top() - corner.y() - (231 * 6 + 108) * 72.0 / 600) < 1.0,
                 qPrintable(QString::number(firstRow.top())));
        // Rows are one line apart, 108 dots or 12.96 points.
        QVERIFY(qAbs(wordBox("ACT098").top() - firstRow.top() - 108 * 72.0 / 600) < 0.1);
        const QString text = pdfText(pdf, {"-layout"});
        QVERIFY(text.contains("Page 1 of 3"));
        QVERIFY(text.contains("Page 3 of 3"));
        QVERIFY(text.contains("Detailed Exception Report"));
        QVERIFY(text.contains("03/01/2024"));
        // The printed range drops a trailing ".0": 32 rather than 32.0.
        QVERIFY(text.contains("32 to 46.4°F"));
        // pdftotext shows the two blanks before the user as one.
        QVERIFY(text.contains("Printed via Veltrin® DA Vidiroze Dovero Vuvuvid on 12/11/2026 at "
                              "10:30:00 AM by Ann Example"));
    }

    // A page never shows another sensor's rows.
    void printsEachSensorsOwnEvents()
    {
        arrange();
        auto s = screen("mySQL");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("own.pdf");
        s->dialogs().setPdfPath(pdf);

        // The grid holds PHARMACY's 00; the department list dropped and left: the box says LAB.
        s->window->openOnSensor("PHARMACY", "00");
        // Deptdropdown puts the department box back to LAB while the grid keeps PHARMACY's rows.
        s->window->Deptdropdown();
        QCOMPARE(s->get<QComboBox>("dept")->currentText(), QString("LAB"));
        QCOMPARE(cell(s->grid(), 0, 6), QString("PHARMACY TODAY"));
        // The page follows the boxes, LAB 00, not the loaded grid, so it queries LAB 00's own
        // events.
        s->click("print_button");
        QString text = pdfText(pdf);
        QVERIFY(text.contains("LAB TODAY"));
        QVERIFY(!text.contains("PHARMACY TODAY"));

        // A range changed after View (wide layout): the page prints the new range.
        s->click("print_btn");
        s->click("next_btn");
        QCOMPARE(s->get<QComboBox>("s1")->currentText(), QString("00"));
        QCOMPARE(s->window->eventCount(), 1);
        // A range changed without View is what the print queries.
        s->range(QDate(2024, 1, 5), QDate(2024, 1, 20));
        s->click("print_button");
        text = pdfText(pdf);
        QVERIFY(text.contains("LAB 01/12/2024"));
        QVERIFY(!text.contains("LAB TODAY"));
        // The new range lies within January 2024, so no 2023 row appears.
        QVERIFY(!text.contains("2023"));

        // The page the grid was loaded for prints the grid.
        s->click("view_btn");
        s->click("print_button");
        text = pdfText(pdf);
        QVERIFY(text.contains("LAB 01/12/2024"));
        // The grid's key matches the boxes, so one sensor prints, on one page.
        QCOMPARE(text.count("SENSOR ID:"), 1);

        // After Clear View: an empty table for every active sensor.
        s->click("print_btn");
        s->click("print_button");
        text = pdfText(pdf);
        // LAB's active sensors are 00 and 01, each printed as an empty table.
        QCOMPARE(text.count("SENSOR ID:"), 2);
        QVERIFY(!text.contains("LAB 01/12/2024"));
        QVERIFY(text.contains("Page 1 of 1"));
    }

    // The demo installation on both branches: its busiest sensor over three years, with
    // events a year apart and across a New Year, and more than 246 in one month.
    void demoInstallation_data() { test::addBranchRows(); }
    void demoInstallation()
    {
        QFETCH(QString, way);
        const QString name = "kelvra_exception_demo";
        QVERIFY(test::recreateDatabase(m_server, name));
        const demo::DemoInstallation demo = demo::generateDemoInstallation({.endDate = today});
        {
            demo::DemoWriter writer;
            QVERIFY2(
                writer.open({m_server.host, m_server.port, m_server.user, m_server.password, name}),
                qPrintable(writer.errorText()));
            QVERIFY2(writer.write(demo), qPrintable(writer.errorText()));
        }
        // Active means STATUS_FLAG -1 and no blanks around the department; keys join department
        // and sensor with "|".
        QSet<QString> active;
        for (const demo::SensorRow& sensor : demo.sensors)
            if (sensor.statusFlag == -1 && sensor.dept == sensor.dept.trimmed())
                active.insert(sensor.dept + '|' + sensor.sensorId);
        QMap<QString, int> perSensor;
        for (const demo::CallEventRow& e : demo.callEvents)
            if (active.contains(e.dept + '|' + e.sensorId))
                ++perSensor[e.dept + '|' + e.sensorId];
        // max_element keeps the first of equal counts, and QMap iterates keys in ascending order,
        // so a tie goes to the smallest key.
        const QString busiest = std::max_element(perSensor.keyValueBegin(), perSensor.keyValueEnd(),
                                                 [](auto a, auto b) { return a.second < b.second; })
                                    ->first;
        const QString dept = busiest.section('|', 0, 0);
        const QString sensorId = busiest.section('|', 1, 1);
        // Three calendar years: from January 1 two years before today up to today.
        const QDate first(today.year() - 2, 1, 1);
        // Newest year first; within a year by date and time, newest first.
        QList<demo::CallEventRow> expected;
        for (const demo::CallEventRow& e : demo.callEvents) {
            const QDate day = QDate::fromString(e.date, "MM/dd/yyyy");
            if (e.dept == dept && e.sensorId == sensorId && day >= first && day <= today)
                expected.append(e);
        }
        // The key leads with the year taken from MM/dd/yyyy, then the whole date and the time, so
        // descending order gives newest year, then newest date and time; stable_sort keeps equal
        // keys in stored order.
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            const QString ka = a.date.right(4) + a.date + a.time;
            const QString kb = b.date.right(4) + b.date + b.time;
            return ka > kb;
        });
        // 246 is six full pages of 41, so more rows than that need a seventh page.
        QVERIFY(expected.size() > 246);

        auto s = std::make_unique<Screen>(test::installationAt(way, m_server, name), false);
        s->range(first, today);
        s->window->openOnSensor(dept, sensorId);
        QCOMPARE(s->window->eventCount(), int(expected.size()));
        // 10 blank rows follow the events.
        QCOMPARE(s->grid()->rowCount(), int(expected.size()) + 10);
        for (int r = 0; r < expected.size(); ++r) {
            QCOMPARE(cell(s->grid(), r, 0), expected[r].date);
            QCOMPARE(cell(s->grid(), r, 1), expected[r].time);
            QVERIFY(!cell(s->grid(), r, 2).contains("SENSOR NOT COMMUNICATING - CHECK SENSOR°"));
        }

        QTemporaryDir dir;
        const QString pdf = dir.filePath("demo.pdf");
        s->dialogs().setPdfPath(pdf);
        s->dialogs().clear();
        s->click("print_button");
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        // Rounds up: 247 rows give (247 + 40) / 41 = 7 pages.
        const int pages = int((expected.size() + 40) / 41);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QString("Page %1 of %1").arg(pages)));
        // One sensor prints, so each page carries one sensor header.
        QCOMPARE(text.count("SENSOR ID:"), pages);
        // The oldest expected event is printed too.
        QVERIFY(text.contains(expected.last().time));
    }

    void printFailures()
    {
        arrange();
        auto s = screen("mySQL");
        QTemporaryDir dir;
        // The printer dialog's Preview shows the pages and says nothing.
        s->dialogs().setPdfPath(dir.filePath("preview.pdf"));
        s->dialogs().choosePreview(true);
        s->click("print_button");
        QCOMPARE(s->dialogs().previews(), 1);
        QVERIFY(s->dialogs().texts().isEmpty());
        QVERIFY(pdfText(dir.filePath("preview.pdf")).contains("LAB TODAY"));
        s->dialogs().choosePreview(false);

        // The path lies in a directory that does not exist, so writing fails and an error box
        // reports it.
        s->dialogs().setPdfPath(dir.filePath("missing/report.pdf"));
        s->click("print_button");
        QCOMPARE(s->dialogs().boxes().size(), 1);
        QCOMPARE(int(s->dialogs().boxes().first().kind), int(DialogKind::Error));
        QVERIFY(s->dialogs().texts().first().startsWith("NOT PRINTED: "));

        s->dialogs().clear();
        // Without LAB's REG row, printing stops with the registration message.
        exec("DELETE FROM REG WHERE REG_NAME = 'LAB'");
        s->click("print_button");
        QCOMPARE(s->dialogs().texts(), QStringList{"REGISTRATION FILE NOT FOUND"});
        s->dialogs().clear();
        s->window->openOnSensor("PHARMACY", "00");
        // With every sensor retired, no active sensor is left to print.
        exec("UPDATE SENSORS SET STATUS_FLAG = 0");
        s->click("print_button");
        QCOMPARE(s->dialogs().texts(), QStringList{"NO SENSOR RECORDS FOUND"});
    }
};

QTEST_MAIN(TestExceptionReport)
#include "test_exception_report.moc"
