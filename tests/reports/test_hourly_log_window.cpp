/*
 * Drives the hourly log window end to end against a seeded server database, once per connection
 * way where a test has _data rows. Screen ties together an installation, test services with a
 * fixed clock and window size, a signed-on user, and recording command and dialog sinks for one
 * TRealTime_form. Tests call its slots directly and read back the grid, the labels and the
 * recorded message boxes. Printing goes to a PDF path set on the dialogs, and pdfPages reads the
 * words and their boxes back page by page. arrangeServer must run before screen(), because the
 * window has already loaded the department's sensors and today's grid once it is built.
 */
#include "common/ScreenCommands.h"
#include "reports/TRealTime_form.h"
#include "support/PdfText.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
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

// Schema that arrangeServer seeds and that each Screen's installation connects to.
const char* const database = "kelvra_hourly_log";
// The grid pads temperature and humidity cells with non-breaking spaces, for example three before
// "39.2°F" and five before "N/A".
const QString nb = QString(QChar(0x00A0));

// The exception report as the main window would be asked to open it.
class RecordingCommands final : public ScreenCommands
{
public:
    // Records the calls instead of acting on them, so a test can check which department and sensor
    // the window asked to open.
    void runMenuCommand(ScreenId id) override { menuCommands << int(id); }
    void openExceptionReport(const QString& department, const QString& sensorId) override
    {
        opened << QStringList{department, sensorId};
    }
    QList<int> menuCommands;
    QList<QStringList> opened;
};

} // namespace

using test::findWord;
using test::findWordContaining;
using test::pdfPages;
using test::PdfWord;

using test::child;

class TestHourlyLogWindow : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // Holds the ODBC settings that initTestCase points the connections at, so it must live as long
    // as the test object.
    QTemporaryDir m_odbcIni;

    // LAB: "T" 00 with an exception at hour 1, "TRH" 01 with one at hour 0, "THS" 02 without
    // a day, inactive 03; yesterday 00 was entered by hand. PHARMACY has its own 00.
    void arrangeServer()
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, database);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        // Hour 0 stores 4.0, which shows as 39.2°F (4.0 × 1.8 + 32). Hour 1's cell gives the
        // exception read back as "Temp was 86.0 at 11:11:11". Hours 2 to 9 follow, and hours 10 to
        // 23 stay absent, leaving row 10 empty.
        QStringList cells00{"4.0", "30.0^^#30.0-111111"};
        for (int h = 2; h < 10; ++h)
            cells00 << "5.0";
        // Sensor 00's expected value 5 and deviation 3 give 2 to 8 °C, shown as 35.6 to 46.4°F;
        // 01's humidity values 50 and 10 give 40.0 to 60.0%. Sensor 02 has no OBSERVATIONS row,
        // 03's STATUS_FLAG 0 keeps it out of the three listed sensors, and yesterday's 24 cells of
        // 6.0 show as 42.8°F.
        const QStringList rows{
            "INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, DEPT) VALUES "
            "('LAB', '12 MAIN STREET', '', 'SPRINGFIELD IL 62701', 'LAB'), "
            "('PHARMACY', '1 ELM ROAD', 'WING B', 'SALEM OR 97301', 'PHARMACY')",
            "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
            "MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG) VALUES "
            "('00', 'LAB', 'T', 'HALLWAY', 5, 3, 0, 0, -1), "
            "('01', 'LAB', 'TRH', 'COLD ROOM EAST SHELF 12', 5, 3, 50, 10, -1), "
            "('02', 'LAB', 'THS', 'PROBE', 4, 2, 0, 0, -1), "
            "('03', 'LAB', 'T', 'RETIRED', 4, 2, 0, 0, 0), "
            "('00', 'PHARMACY', 'T', 'SHELF', 20, 5, 0, 0, -1)",
            QString("INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, ACTION_TAKEN) "
                    "VALUES ('20261211', '00', 'LAB', '0042-7:%1', ''), "
                    "('20261211', '01', 'LAB', '0042-7:21.5^#25.3-103015^55.0|4.0^50.0', ''), "
                    "('20261210', '00', 'LAB', '0042-7:%2', 'MANUAL ENTRY'), "
                    "('20261211', '00', 'PHARMACY', '0042-7:19.9', '')")
                .arg(cells00.join('|'), QStringList(24, "6.0").join('|'))};
        for (const QString& row : rows)
            QVERIFY2(q.exec(row), qPrintable(q.lastError().text()));
    }

    struct Screen
    {
        // installation is declared before services, whose initializer reads installation->df and
        // ds; members are built in declaration order.
        explicit Screen(std::unique_ptr<test::Installation> at)
            : installation(std::move(at)),
              services(installation->df, *installation->ds, QSize(1280, 800),
                       QDateTime(QDate(2026, 12, 11), QTime(10, 0)))
        {
            services.session.setUserId("ANN");
            services.session.setUserName("Ann Example");
            services.session.setSignedOn(true);
            // The context points at this Screen's own commands, so a Screen must not move;
            // screen() keeps it on the heap behind a unique_ptr.
            services.context.commands = &commands;
            window = std::make_unique<TRealTime_form>(services.context);
            // With delete-on-close off, the unique_ptr stays the only owner even if a test closes
            // the window. Being declared last, the window is destroyed before the services and
            // commands it was given.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        }

        template <typename T> T* get(const char* name) { return child<T>(*window, name); }
        QTableWidget* grid() { return get<QTableWidget>("StringGrid1"); }
        QComboBox* s1() { return get<QComboBox>("s1"); }
        QCalendarWidget* calendar() { return get<QCalendarWidget>("MoCal"); }
        // Cells never set have no item and read as an empty string.
        QString cell(int row, int column)
        {
            const QTableWidgetItem* item = grid()->item(row, column);
            return item ? item->text() : QString();
        }
        QString label(const char* name) { return get<QLabel>(name)->text(); }
        test::RecordingDialogs& dialogs() { return services.dialogs; }
        // An index of -1 empties the sensor box before View, which the tests use for the no-sensor
        // cases.
        void view(int index)
        {
            s1()->setCurrentIndex(index);
            window->view_btnClick();
        }
        bool gridIsEmpty()
        {
            for (int r = 0; r < 24; ++r)
                for (int c = 0; c < 4; ++c)
                    if (!cell(r, c).isEmpty())
                        return false;
            return true;
        }

        std::unique_ptr<test::Installation> installation;
        test::TestServices services;
        RecordingCommands commands;
        std::unique_ptr<TRealTime_form> window;
    };

    // way picks the connection kind from the _data rows; each call builds a new installation and
    // window.
    std::unique_ptr<Screen> screen(const QString& way)
    {
        return std::make_unique<Screen>(test::installationAt(way, m_server, database));
    }

private slots:
    void initTestCase() { test::useOdbcIniIn(m_odbcIni.path()); }
    void cleanup()
    {
        // Drops the named connections a test may open, such as "check" in
        // printNeedsTheDepartmentAndSensors, so the next test can add them again under the same
        // names.
        QSqlDatabase::removeDatabase("arrange");
        QSqlDatabase::removeDatabase("check");
    }

    // The window opens in Fahrenheit on today's log of the department's first sensor.
    void opensOnTheFirstSensorInFahrenheit_data() { test::addBranchRows(); }
    void opensOnTheFirstSensorInFahrenheit()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        QCOMPARE(s->window->size(), QSize(800, 457));
        QCOMPARE(s->window->windowTitle(), QString("Veltrin® SP"));
        QCOMPARE(s->window->objectName(), QString("RealTime_form"));
        QCOMPARE(s->label("top_label"), QString("Hourly Log Report"));
        QCOMPARE(s->get<QPushButton>("view_btn")->text(), QString("&View "));
        QCOMPARE(s->get<QPushButton>("Print_Button")->text(), QString("P&rint"));
        QCOMPARE(s->grid()->rowCount(), 24);
        QCOMPARE(s->grid()->columnCount(), 4);
        QCOMPARE(s->grid()->columnWidth(0), 57);
        QCOMPARE(s->grid()->columnWidth(3), 390);
        QCOMPARE(s->grid()->rowHeight(0), 19);
        QVERIFY(s->get<QCheckBox>("CheckBox2")->isChecked());
        QVERIFY(!s->get<QCheckBox>("CheckBox1")->isChecked());
        QCOMPARE(s->calendar()->selectedDate(), QDate(2026, 12, 11));
        QCOMPARE(s->get<QComboBox>("dept")->currentText(), QString("LAB"));
        QCOMPARE(s->s1()->count(), 3);
        QCOMPARE(s->s1()->currentText(), QString("00"));
        QVERIFY(s->dialogs().boxes().isEmpty());
        QCOMPARE(s->cell(0, 0), QString("    0 :00"));
        QCOMPARE(s->cell(0, 1), nb.repeated(3) + "39.2°F");
        QCOMPARE(s->cell(0, 2), nb.repeated(5) + "N/A");
        QCOMPARE(s->cell(1, 3), QString("Temp was 86.0 at 11:11:11"));
        QCOMPARE(s->cell(10, 0), QString("   10 :00"));
        QCOMPARE(s->cell(10, 1), QString());
        QCOMPARE(s->label("loc_label"), QString("Loc: HALLWAY"));
        QCOMPARE(s->label("temp_range_label"), QString("Range: 35.6 to 46.4°F"));
        QCOMPARE(s->label("rh_range_label"), QString());
        QCOMPARE(s->label("type_label"), QString("Temp"));
        // The time comes from the services' fixed clock, 10:00 on 12/11/2026.
        QCOMPARE(s->label("Label3"), QString("TIME OF LAST REFRESH: 12/11/2026 10:00"));
        QVERIFY(s->get<QLabel>("dataserver")->isHidden());

        // A "TRH" sensor in Celsius, with its two-line location.
        s->get<QCheckBox>("CheckBox2")->setChecked(false);
        // Unchecking CheckBox2 switches the next View to Celsius, so the stored values show
        // unconverted.
        s->view(1);
        QCOMPARE(s->cell(0, 1), nb.repeated(3) + "21.5°C");
        QCOMPARE(s->cell(0, 2), nb.repeated(4) + "55.0%");
        QCOMPARE(s->cell(0, 3), QString("Temp was 25.3 at 10:30:15"));
        // The 23-character location ends its first label with a hyphen, and the rest goes to
        // loc_label2.
        QCOMPARE(s->label("loc_label"), QString("Loc: COLD ROOM EAST SHELF-"));
        QCOMPARE(s->label("loc_label2"), QString(" 12"));
        QCOMPARE(s->label("rh_range_label"), QString("RH%:   40.0 to 60.0%"));
        QVERIFY(s->dialogs().boxes().isEmpty());
    }

    void viewTellsWhatIsMissing_data() { test::addBranchRows(); }
    void viewTellsWhatIsMissing()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // Index 2 is sensor 02, which has a record but no observations for the day.
        s->view(2);
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR OBSERVATIONS NOT FOUND"});
        QCOMPARE(int(s->dialogs().boxes()[0].kind), int(DialogKind::Information));
        QVERIFY(s->gridIsEmpty());
        QCOMPARE(s->label("loc_label"), QString());
        s->dialogs().clear();
        s->view(1);
        s->s1()->addItem("77"); // a sensor removed after the list was loaded
        // After a full TRH view, the unknown id must also clear the humidity range label, not just
        // the grid.
        s->view(3);
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR RECORD NOT FOUND"});
        QVERIFY(s->gridIsEmpty());
        QCOMPARE(s->label("rh_range_label"), QString());
        s->dialogs().clear();
        s->view(-1);
        QCOMPARE(s->dialogs().texts(), QStringList{"A SENSOR ID IS REQUIRED"});
        s->dialogs().clear();
        // Yesterday's manual day: the message, then the two lines in hours 7 and 8.
        s->window->minusdayclick();
        QCOMPARE(s->dialogs().texts(), QStringList{"A SENSOR ID IS REQUIRED"});
        s->dialogs().clear();
        s->view(0);
        QCOMPARE(s->dialogs().texts(), QStringList{"MANUAL READING ENTERED FOR DAY"});
        // The manual-entry text is split over the Exception cells of hours 7 and 8, while the
        // day's values still fill every hour: 6.0 shows as 42.8°F in hour 23.
        QCOMPARE(s->cell(7, 3), QString("MANUAL ENTRY ENTERED."));
        QCOMPARE(s->cell(8, 3), QString("ENTRY ACCOUNTS FOR THE DAY"));
        QCOMPARE(s->cell(23, 1), nb.repeated(3) + "42.8°F");
    }

    // "Day +" and "Day --" follow their own counters, not a day picked on the calendar; a
    // click on the calendar clears the view.
    void dayButtonsFollowTheirCounters()
    {
        arrangeServer();
        auto s = screen("mySQL");
        // Day + never moves past today, the date of the services' clock.
        s->window->plusdayclick(); // today is the last day
        QCOMPARE(s->calendar()->selectedDate(), QDate(2026, 12, 11));
        QVERIFY(s->dialogs().boxes().isEmpty());
        s->window->minusdayclick();
        QCOMPARE(s->calendar()->selectedDate(), QDate(2026, 12, 10));
        QCOMPARE(s->dialogs().texts(), QStringList{"MANUAL READING ENTERED FOR DAY"});
        // Picking November 1 on the calendar moves no counter. The next Day + returns to 12/11,
        // one step on from the counter's 12/10, rather than to November 2.
        s->calendar()->setSelectedDate(QDate(2026, 11, 1));
        s->window->MoCalClick();
        QVERIFY(s->gridIsEmpty());
        QCOMPARE(s->s1()->count(), 0);
        s->window->plusdayclick();
        QCOMPARE(s->calendar()->selectedDate(), QDate(2026, 12, 11));
        QCOMPARE(s->dialogs().texts().last(), QString("A SENSOR ID IS REQUIRED"));
    }

    // The double-click opens the exception report on this department and sensor, through
    // the main window (which checks the user's access).
    void doubleClickOpensTheExceptionReport()
    {
        arrangeServer();
        auto s = screen("mySQL");
        s->view(1);
        // Showing the window gives the grid real geometry, so visualRect maps the cell to a point
        // inside the viewport.
        s->window->show();
        QTableWidget* grid = s->grid();
        const QPoint cell = grid->visualRect(grid->model()->index(2, 1)).center();
        // A press and a release come before the double click, as with a real mouse.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // The department and sensor come from the current view of sensor 01.
        QCOMPARE(s->commands.opened, (QList<QStringList>{{"LAB", "01"}}));
    }

    // With no sensor chosen, every active sensor prints its own day; the grid goes only on
    // the page of the sensor it was loaded for. Read back from a real PDF.
    void eachPagePrintsItsOwnSensor_data() { test::addBranchRows(); }
    void eachPagePrintsItsOwnSensor()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("hourly.pdf");
        s->dialogs().setPdfPath(pdf);
        s->view(1);
        s->s1()->setCurrentIndex(-1); // the sensor box emptied, the grid still showing 01
        s->window->Print_ButtonClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        QCOMPARE(int(s->dialogs().boxes()[0].kind), int(DialogKind::Plain));
        QVERIFY(s->gridIsEmpty()); // Clear View after printing
        QCOMPARE(s->s1()->count(), 0);

        const QList<QList<PdfWord>> pages = pdfPages(pdf);
        // There are three pages, one for each active sensor 00, 01 and 02 in id order; the
        // inactive 03 gets none.
        QCOMPARE(pages.size(), 3);
        // 00: its own day, with its exception; 01: the grid; 02: no day, a blank form.
        QVERIFY(findWord(pages[0], "11:11:11"));
        QVERIFY(!findWord(pages[0], "10:30:15"));
        // 01's exception of 25.3 °C prints in Fahrenheit as 77.54 (25.3 × 1.8 + 32).
        QVERIFY(findWord(pages[1], "77.54"));
        QVERIFY(!findWord(pages[1], "11:11:11"));
        QVERIFY(!findWord(pages[2], ":00"));
        for (const auto& words : pages) {
            QVERIFY(findWord(words, "LAB"));
            QVERIFY(findWord(words, "12/11/2026"));
            // The signed-on user's name appears in every page's header.
            QVERIFY(findWord(words, "Ann"));
        }
        QVERIFY(findWord(pages[1], "HUMIDITY"));
        // Positions within the page, in points (100 hundredths of an inch are 72 points):
        // the Exception head 4.35 in right of the block's labels, the first row 0.26 in lower.
        const PdfWord* label = findWord(pages[1], "SENSOR");
        const PdfWord* head = findWord(pages[1], "Exception");
        const PdfWord* first = findWord(pages[1], "Temp");
        QVERIFY(label && head && first);
        // The Exception head at 1470 and the labels at 165 differ by 1305 units at 300 dpi: 4.35
        // in, or 313.2 points.
        QVERIFY2(qAbs(head->box.left() - label->box.left() - 313.2) < 1.0,
                 qPrintable(QString::number(head->box.left() - label->box.left())));
        QVERIFY(qAbs(head->box.top() - label->box.top()) < 0.5);
        // Rows start at 747, against the heads' 669: 78 units, 0.26 in, or 18.72 points.
        QVERIFY2(qAbs(first->box.top() - head->box.top() - 18.72) < 1.0,
                 qPrintable(QString::number(first->box.top() - head->box.top())));
        QVERIFY(qAbs(first->box.left() - head->box.left()) < 0.5);
        // Every hour ends left of the HOUR column's rule, 2.75 in right of the labels.
        int hours = 0;
        for (const PdfWord& word : pages[1])
            if (word.text == ":00") {
                ++hours;
                // The HOUR rule at 990 lies 825 units right of the labels at 165: 2.75 in, or 198
                // points.
                QVERIFY2(word.box.right() - label->box.left() < 198.0,
                         qPrintable(QString::number(word.box.right() - label->box.left())));
            }
        QCOMPARE(hours, 24);
    }

    // A page whose department or options differ from the grid's prints its own rows.
    void aChangedDepartmentOrOptionPrintsItsOwnRows()
    {
        arrangeServer();
        auto s = screen("mySQL");
        QTemporaryDir dir;
        s->dialogs().setPdfPath(dir.filePath("other.pdf"));
        // The grid shows LAB's 00; the department box now names PHARMACY, 00 still chosen.
        s->get<QComboBox>("dept")->setEditText("PHARMACY");
        // With no View since the department changed, the page still follows the combo text.
        // PHARMACY's 19.9 prints as 67.8°F, and none of LAB's values or its exception appear.
        s->window->Print_ButtonClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        QList<QList<PdfWord>> pages = pdfPages(dir.filePath("other.pdf"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(findWord(pages[0], "PHARMACY"));
        QVERIFY(findWordContaining(pages[0], "67.8°F"));
        QVERIFY(!findWordContaining(pages[0], "39.2°F"));
        QVERIFY(!findWord(pages[0], "11:11:11"));

        // The grid in Fahrenheit, the box unticked without a View: the page is in Celsius.
        s->get<QComboBox>("dept")->setEditText("LAB");
        s->window->next_btnClick();
        QCOMPARE(s->cell(0, 1), nb.repeated(3) + "39.2°F");
        // Only the checkbox changes, so the grid's Fahrenheit texts and the print option now
        // disagree.
        s->get<QCheckBox>("CheckBox2")->setChecked(false);
        s->dialogs().clear();
        s->window->Print_ButtonClick();
        pages = pdfPages(dir.filePath("other.pdf"));
        QCOMPARE(pages.size(), 1);
        // The page is drawn again from stored values: hour 0 as 4.0°C and the exception at 30.0,
        // not the grid's texts.
        QVERIFY(findWordContaining(pages[0], "4.0°C"));
        QVERIFY(!findWordContaining(pages[0], "39.2°F"));
        QVERIFY(findWord(pages[0], "Temp") && findWord(pages[0], "30.0"));
    }

    // After Clear View every active sensor gets a blank form; a cancelled print says
    // nothing and clears the view; a print that cannot start says why and keeps it.
    void printRunsAndTheirEnds()
    {
        arrangeServer();
        auto s = screen("mySQL");
        QTemporaryDir dir;
        s->window->clear_btnClick();
        s->dialogs().setPdfPath(dir.filePath("blank.pdf"));
        s->window->Print_ButtonClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        const QList<QList<PdfWord>> pages = pdfPages(dir.filePath("blank.pdf"));
        // After Clear View no grid is loaded, so all three active sensors get a blank form with
        // heads but no hour labels.
        QCOMPARE(pages.size(), 3);
        for (const auto& words : pages) {
            QVERIFY(findWord(words, "HOUR"));
            QVERIFY(!findWord(words, ":00"));
        }

        s->dialogs().clear();
        s->window->next_btnClick();
        // A cancelled printer dialog shows no message, yet the view is still cleared.
        s->dialogs().cancelPrinterDialog(true);
        s->window->Print_ButtonClick();
        QVERIFY(s->dialogs().boxes().isEmpty());
        QVERIFY(s->gridIsEmpty());

        s->dialogs().cancelPrinterDialog(false);
        // A path under a directory that does not exist keeps the print from starting; an error box
        // appears and the grid keeps its rows.
        s->dialogs().setPdfPath(dir.filePath("missing/log.pdf"));
        s->window->next_btnClick();
        s->window->Print_ButtonClick();
        QCOMPARE(s->dialogs().boxes().size(), 1);
        QCOMPARE(int(s->dialogs().boxes()[0].kind), int(DialogKind::Error));
        QVERIFY(s->dialogs().texts()[0].startsWith("NOT PRINTED: "));
        QCOMPARE(s->cell(0, 1), nb.repeated(3) + "39.2°F");
    }

    void printNeedsTheDepartmentAndSensors()
    {
        arrangeServer();
        auto s = screen("mySQL");
        s->get<QComboBox>("dept")->setEditText("NOWHERE");
        s->window->Print_ButtonClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"REGISTRATION FILE NOT FOUND"});
        s->dialogs().clear();
        // A separate "check" connection adds a department row that has no sensors.
        QSqlDatabase db = test::directConnection(m_server, database, "check");
        if (!db.isOpen())
            db.open();
        QSqlQuery q(db);
        QVERIFY(q.exec("INSERT INTO REG (REG_NAME, DEPT) VALUES ('EMPTY', 'EMPTY')"));
        s->get<QComboBox>("dept")->setEditText("EMPTY");
        s->window->Print_ButtonClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NO SENSOR RECORDS FOUND"});
        // Both failures stop before any printer dialog opens.
        QCOMPARE(s->dialogs().printerDialogs(), 0);
    }
};

QTEST_MAIN(TestHourlyLogWindow)
#include "test_hourly_log_window.moc"
