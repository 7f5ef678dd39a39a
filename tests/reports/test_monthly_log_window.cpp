/*
 * Drives the monthly log window against a live database server, most tests once per branch. It
 * checks the window's lists, messages, day table, drawn items, grabbed pixels and printed PDFs.
 * arrangeServer seeds departments, sensors and observations. Screen then builds an installation
 * and test services with a fixed 1280×800 screen and a clock at 11 December 2026 10:00. It also
 * signs on a session and creates the window, whose construction already loads the first sensor's
 * current month. Tests call the window's slots directly and read messages from the recording
 * dialogs, so the seed must exist before a Screen is made, and initTestCase must run before
 * either.
 */
#include "DemoInstallation.h"
#include "DemoWriter.h"
#include "common/WindowFonts.h"
#include "reports/TMonthLogs_form.h"
#include "support/PdfText.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::findWord;
using test::pdfPages;
using test::PdfWord;
using test::TestServer;

namespace {

// Each arrangeServer call asks for a fresh database under this name, so every test starts from the
// same rows.
const char* const database = "kelvra_monthly_log";

template <typename T> T* child(QWidget& window, const char* name)
{
    // A missing widget aborts the whole run with its name, so callers never receive a null
    // pointer.
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Returns the first drawn text item equal to the text, or nullptr, looked up again on every call.
const PaintedItem* drawn(const TMonthLogs_form& window, const QString& text)
{
    for (const PaintedItem& item : window.drawnItems())
        if (item.kind == PaintedItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

} // namespace

class TestMonthlyLogWindow : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // Lives as long as the test object, so the ODBC configuration placed in it by initTestCase
    // stays in place for every test.
    QTemporaryDir m_odbcIni;

    // LAB: "T" 00 with a signed exception day in December and a row whose day is 00; "TRH" 01
    // whose first cell is long without records; "THS" 02 without any day; inactive 03.
    // 01 also has December of last year. PHARMACY has its own 00.
    void arrangeServer()
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, database);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        // Sensor 00's November row gives the month list its second entry, and only STATUS_FLAG -1
        // sensors count as active for View, Next and Print.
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
            "INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, AVG_FOR_DAY, "
            "ACTION_TAKEN, ACCEPTED_BY) VALUES "
            "('20261203', '00', 'LAB', '0042-7:4.0|21.0^^#26.5-101500', '4.5^', 'DOOR OPEN', "
            "'ANN'), "
            "('20261200', '00', 'LAB', '0042-7:4.0', '9.9^', 'NO SUCH DAY', ''), "
            "('20261204', '00', 'LAB', '0042-7:5.0', '5.0^', '', ''), "
            "('20261105', '00', 'LAB', '0042-7:4.0', '4.0^', '', ''), "
            "('20261201', '01', 'LAB', "
            "'0042-7:21.25^55.25^@85.25-103015|5.0^#30.0-020000^50.0', '5.0^55.0', '', ''), "
            "('20251231', '01', 'LAB', '0042-7:4.0^50.0', '4.0^50.0', '', ''), "
            "('20261211', '00', 'PHARMACY', '0042-7:19.9', '19.9^', '', '')"};
        // On failure the server's error text is reported along with the statement that failed.
        for (const QString& row : rows)
            QVERIFY2(q.exec(row), qPrintable(q.lastError().text()));
    }

    struct Screen
    {
        // Members are initialised in declaration order, so installation must stay declared before
        // services, whose constructor reads its df and ds.
        explicit Screen(std::unique_ptr<test::Installation> at)
            : installation(std::move(at)),
              services(installation->df, *installation->ds, QSize(1280, 800),
                       QDateTime(QDate(2026, 12, 11), QTime(10, 0)))
        {
            // The session is signed on before the window is built, because the constructor already
            // loads and draws the first sensor.
            services.session.setUserId("ANN");
            services.session.setUserName("Ann Example");
            services.session.setSignedOn(true);
            window = std::make_unique<TMonthLogs_form>(services.context);
            // The unique_ptr owns the window, so closing it must not delete it a second time.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        }

        template <typename T> T* get(const char* name) { return child<T>(*window, name); }
        QComboBox* box(const char* name) { return get<QComboBox>(name); }
        test::RecordingDialogs& dialogs() { return services.dialogs; }
        // An index of -1 clears the sensor, which View answers with its sensor-required message.
        void view(int index)
        {
            box("s1")->setCurrentIndex(index);
            window->view_btnClick();
        }
        const PaintedItem* item(const QString& text) { return drawn(*window, text); }

        std::unique_ptr<test::Installation> installation;
        test::TestServices services;
        std::unique_ptr<TMonthLogs_form> window;
    };

    std::unique_ptr<Screen> screen(const QString& way)
    {
        return std::make_unique<Screen>(test::installationAt(way, m_server, database));
    }

    static void addBranches()
    {
        QTest::addColumn<QString>("way");
        // Each row's way string goes to installationAt to pick the branch the window connects
        // through.
        QTest::newRow("mySQL") << "mySQL";
        QTest::newRow("SQL Server branch") << "ODBC driver name";
    }

private slots:
    void initTestCase()
    {
        // Points the ODBC configuration at the temporary directory before any installation
        // connects.
        test::useOdbcIniIn(m_odbcIni.path());
        // As the program does at start, so that the painted table keeps its pitch.
        installFontSubstitutes();
    }

    // The window opens on the current month of the first sensor, in Fahrenheit; a row whose
    // day is not in the table is left out.
    void opensOnTheCurrentMonth_data() { addBranches(); }
    void opensOnTheCurrentMonth()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        QCOMPARE(s->window->size(), QSize(692, 458));
        QCOMPARE(s->window->windowTitle(), QString("Veltrin® SP"));
        QCOMPARE(s->window->objectName(), QString("TMonthLogs_form"));
        QCOMPARE(s->get<QLabel>("top_label")->text(), QString("Monthly Log Report"));
        QCOMPARE(s->get<QPushButton>("p_btn")->geometry(), QRect(156, 6, 71, 23));
        QCOMPARE(s->box("d1")->geometry(), QRect(415, 7, 67, 21));
        QCOMPARE(itemsOf(s->box("d1")), QStringList{"2026"});
        QCOMPARE(itemsOf(s->box("d2")), QStringList{"12"});
        QVERIFY(s->get<QCheckBox>("CheckBox2")->isChecked());
        QVERIFY(!s->get<QCheckBox>("CheckBox1")->isChecked());
        QCOMPARE(s->box("dept")->currentText(), QString("LAB"));
        QCOMPARE(s->box("s1")->currentText(), QString("00"));
        QVERIFY(s->dialogs().boxes().isEmpty());
        QVERIFY(!s->window->isWiped());

        // Index 2 is day 3: the table holds day 1 at index 0, and row 20261203 carries this
        // action.
        QCOMPARE(s->window->dayTable()[2].action, QString("DOOR OPEN"));
        int filled = 0;
        for (const DayObject& day : s->window->dayTable())
            filled += day == DayObject{} ? 0 : 1;
        // Only days 3 and 4 of December are filled: the day-00 row and the November row stay out.
        QCOMPARE(filled, 2);
        QVERIFY(s->item("Temp was 79.7 at 10:15:00"));
        // Day 3 is drawn at y 125; the view of sensor 01 below puts day 1 at y 105, so rows are 10
        // pixels apart (105 + 2 × 10).
        QCOMPARE(s->item("Temp was 79.7 at 10:15:00")->from, QPoint(275, 125));
        // Day 3's average 4.5 °C shows as 40.1 (4.5 × 9/5 + 32 = 40.1), and day 4's 5.0 as 41.0.
        QCOMPARE(s->item("40.1")->from, QPoint(210, 125));
        QCOMPARE(s->item("ANN")->from, QPoint(670, 125));
        // Expected value 5 with deviation 3 gives 2.0 to 8.0 °C, shown in Fahrenheit as 35.6 to
        // 46.4.
        QVERIFY(s->item("35.6 to 46.4°F"));
        QVERIFY(!s->item("NO SUCH DAY"));
        QVERIFY(s->item("41.0"));
        QVERIFY(s->get<QLabel>("dataserver")->isHidden());

        // "Exceptions Only" runs View: the day without a mark shows its number only.
        s->get<QCheckBox>("CheckBox1")->click();
        QVERIFY(s->item("40.1"));
        QVERIFY(!s->item("41.0"));
        QVERIFY(s->item("4"));
        s->get<QCheckBox>("CheckBox1")->click();

        // "TRH" in Celsius: its long first cell holds no records, so the second hour's
        // temperature record is the day's exception on the screen too.
        s->get<QCheckBox>("CheckBox2")->setChecked(false);
        s->view(1);
        QVERIFY(s->dialogs().boxes().isEmpty());
        QVERIFY(s->item("Temp was 30.0 at 02:00:00"));
        QCOMPARE(s->item("55.0")->from, QPoint(246, 105));
        QVERIFY(s->item("RH%"));
        // The humidity range comes from 50 ± 10, and in Celsius the same 5 ± 3 temperature range
        // reads 2.0 to 8.0°C.
        QVERIFY(s->item("40.0 to 60.0%"));
        QVERIFY(s->item("2.0 to 8.0°C"));
    }

    // Year and month lists come from the department's days, newest first; a month pick runs
    // View, a year pick does not; what is missing is named.
    void periodListsAndMessages_data() { addBranches(); }
    void periodListsAndMessages()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        QComboBox* d1 = s->box("d1");
        QComboBox* d2 = s->box("d2");
        // Dropping down the year list reloads it from the department's days, leaves nothing chosen
        // and wipes the table.
        s->window->d1DropDown();
        QCOMPARE(itemsOf(d1), (QStringList{"2026", "2025"}));
        QCOMPARE(d1->currentIndex(), -1);
        QVERIFY(s->window->isWiped());
        s->window->d2DropDown();
        QCOMPARE(itemsOf(d2), (QStringList{"12", "11"}));
        QCOMPARE(d2->maxVisibleItems(), 10);
        // Picking a sensor runs View only when the year and month are chosen too.
        s->window->s1Click();
        QVERIFY(s->dialogs().boxes().isEmpty());

        s->window->view_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"A YEAR IS REQUIRED"});
        s->dialogs().clear();
        d1->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only on user picks, so the test
        // emits it to reach the window's handler.
        emit d1->activated(1);
        QVERIFY(s->dialogs().boxes().isEmpty());
        QVERIFY(s->window->isWiped());
        s->window->view_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"A MONTH IS REQUIRED"});
        s->dialogs().clear();

        // December 2025 of 01, picked by the month.
        s->box("s1")->setCurrentIndex(1);
        d2->setCurrentIndex(0);
        emit d2->activated(0);
        QVERIFY(s->dialogs().boxes().isEmpty());
        QVERIFY(!s->window->isWiped());
        // Index 30 is day 31, filled from sensor 01's row 20251231.
        QCOMPARE(s->window->dayTable()[30].average, QString("4.0^50.0"));

        // A sensor without days: the table is emptied and wiped.
        s->view(2);
        QCOMPARE(s->dialogs().texts(),
                 QStringList{"SENSOR OBSERVATIONS NOT FOUND OR NO EXCEPTION"});
        QVERIFY(s->window->isWiped());
        QCOMPARE(s->window->dayTable(), DayTable{});
        s->dialogs().clear();
        s->view(-1);
        QCOMPARE(s->dialogs().texts(), QStringList{"FOR VIEW, A SENSOR ID IS REQUIRED"});
        s->dialogs().clear();

        // Next past the last sensor wipes the table and empties the sensor box.
        s->box("s1")->setCurrentIndex(2);
        // Index 2 holds 02, the last active LAB sensor, since 03 is inactive.
        s->window->next_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NO MORE SENSORS"});
        QVERIFY(s->window->isWiped());
        QCOMPARE(s->box("s1")->count(), 0);
        // An activation draws the table again.
        s->window->FormActivate();
        QVERIFY(!s->window->isWiped());
    }

    // The table painted from state: the frame, the light rules, the texts; a wipe leaves
    // what lies right of x 673.
    void paintedTable()
    {
        arrangeServer();
        auto s = screen("mySQL");
        // grab() paints the window, including the table drawn from its state, into an offscreen
        // image.
        QImage image = s->window->grab().toImage();
        QCOMPARE(image.pixelColor(5, 300), QColor(Qt::black));
        QCOMPARE(image.pixelColor(160, 300), QColor(Qt::black));
        const QColor face = s->window->palette().color(QPalette::Button);
        QCOMPARE(image.pixelColor(400, 115), face);
        QCOMPARE(image.pixelColor(300, 300), QColor(Qt::white));
        int dark = 0;
        // Counts dark pixels in the 125 × 9 box where day 3's exception text starts at (275, 125);
        // more than 40 shows text was actually drawn there.
        for (int x = 275; x < 400; ++x)
            for (int y = 125; y < 134; ++y)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(dark > 40, qPrintable(QString::number(dark))); // the exception text

        s->window->d1DropDown();
        image = s->window->grab().toImage();
        // After the wipe the point at x 5 turns white, while x 678, right of 673, stays black.
        QCOMPARE(image.pixelColor(5, 300), QColor(Qt::white));
        QCOMPARE(image.pixelColor(678, 300), QColor(Qt::black));
    }

    // With the sensor box empty, every active sensor prints its own month, read after the
    // whole list; the screen keeps what its View showed. Read back from a real PDF.
    void printsEveryActiveSensor_data() { addBranches(); }
    void printsEveryActiveSensor()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("monthly.pdf");
        s->dialogs().setPdfPath(pdf);
        const DayTable shown = s->window->dayTable();
        const PaintedItems items = s->window->drawnItems();
        // An empty sensor box makes Print take every active sensor of the department.
        s->box("s1")->setCurrentIndex(-1);
        s->window->print_btnClick();
        // Sensor 02 has no days, so its not-found message comes before the confirmation, yet it
        // still gets a page.
        QCOMPARE(s->dialogs().texts(),
                 (QStringList{"SENSOR OBSERVATIONS NOT FOUND OR NO EXCEPTION", "SENT TO PRINTER"}));
        // Printing reads each sensor's month on its own, leaving the shown table and drawn items
        // as they were.
        QCOMPARE(s->window->dayTable(), shown);
        QCOMPARE(s->window->drawnItems().size(), items.size());

        const QList<QList<PdfWord>> pages = pdfPages(pdf);
        // One page per active sensor, in the order 00, 01, 02.
        QCOMPARE(pages.size(), 3);
        const QStringList ids{"00", "01", "02"};
        for (int p = 0; p < 3; ++p) {
            QVERIFY(findWord(pages[p], ids[p]));
            QVERIFY(findWord(pages[p], "DECEMBER,"));
            QVERIFY(findWord(pages[p], "Ann"));
        }
        QVERIFY(findWord(pages[0], "10:15:00"));
        QVERIFY(findWord(pages[0], "40.1°F"));
        QVERIFY(!findWord(pages[1], "10:15:00"));
        QVERIFY(findWord(pages[1], "02:00:00"));
        QVERIFY(findWord(pages[1], "HUMIDITY"));
        QVERIFY(!findWord(pages[2], "02:00:00"));
        // Positions in points (100 hundredths of an inch are 72 points): "EXCEPTION" 2.85 in
        // right of the labels; the exception of day 3 two lines and 0.22 in below it.
        const PdfWord* label = findWord(pages[0], "SENSOR");
        const PdfWord* head = findWord(pages[0], "EXCEPTION");
        const PdfWord* first = findWord(pages[0], "Temp");
        QVERIFY(label && head && first);
        // 2.85 in × 72 = 205.2 pt, the distance from the label at 0.45 in to the caption at 3.30
        // in.
        QVERIFY2(qAbs(head->box.left() - label->box.left() - 205.2) < 1.0,
                 qPrintable(QString::number(head->box.left() - label->box.left())));
        QVERIFY(qAbs(head->box.top() - label->box.top()) < 0.5);
        // 0.22 in is 15.84 pt (row 1 at 2.07 in plus one 0.18 in line, less the caption at 2.03
        // in), and each further line adds 12.96 pt.
        QVERIFY2(qAbs(first->box.top() - head->box.top() - 15.84 - 2 * 12.96) < 1.0,
                 qPrintable(QString::number(first->box.top() - head->box.top())));
    }

    // The demo installation on both branches: a "TRH" sensor's month with exceptions shows
    // the day table its rows give. With KELVRA_SCREENSHOT set to a PNG path the window is
    // shown and the screen saved there; with KELVRA_PDF the department is printed there.
    void demoMonth_data() { addBranches(); }
    void demoMonth()
    {
        QFETCH(QString, way);
        const QString name = "kelvra_monthly_demo";
        const QDate today(2026, 12, 11);
        // The demo ends on the same date as the test clock, so its December 2026 is the window's
        // current month.
        const demo::DemoInstallation demo = demo::generateDemoInstallation({.endDate = today});
        {
            // The demo gets its own database, separate from the one arrangeServer seeds.
            QVERIFY(test::recreateDatabase(m_server, name));
            demo::DemoWriter writer;
            QVERIFY2(
                writer.open({m_server.host, m_server.port, m_server.user, m_server.password, name}),
                qPrintable(writer.errorText()));
            QVERIFY2(writer.write(demo), qPrintable(writer.errorText()));
        }
        auto s = std::make_unique<Screen>(test::installationAt(way, m_server, name));
        const QString dept = s->box("dept")->currentText();
        QString chosen;
        DayTable expected{};
        // The loop stops at the first TRH sensor whose December table has a marked day, and leaves
        // expected holding that table.
        for (int i = 0; i < s->box("s1")->count() && chosen.isEmpty(); ++i) {
            const QString id = s->box("s1")->itemText(i);
            QString type;
            for (const demo::SensorRow& sensor : demo.sensors)
                if (sensor.dept.trimmed() == dept && sensor.sensorId == id)
                    type = sensor.sensorType;
            if (type != "TRH")
                continue;
            QList<MonthRow> rows;
            for (const demo::ObservationRow& o : demo.observations)
                if (o.dept.trimmed() == dept && o.sensorId == id && o.obsDate.startsWith("202612"))
                    rows.append({o.obsDate, o.avgForDay, o.obsData, o.actionTaken, o.acceptedBy});
            // Sorted by date, as the month query orders by OBS_DATE, so loadDayTable sees the rows
            // in the same order the window does.
            std::sort(rows.begin(), rows.end(),
                      [](const MonthRow& a, const MonthRow& b) { return a.obsDate < b.obsDate; });
            const DayTable table = loadDayTable(rows, type);
            for (const DayObject& day : table)
                if (day.hasMark() && chosen.isEmpty()) {
                    chosen = id;
                    expected = table;
                }
            if (!chosen.isEmpty())
                s->view(i);
        }
        QVERIFY2(!chosen.isEmpty(), "no TRH sensor with exceptions in the demo");
        QVERIFY(s->dialogs().boxes().isEmpty());
        QCOMPARE(s->window->dayTable(), expected);
        QVERIFY(s->item("RH%"));

        const QString shot = qEnvironmentVariable("KELVRA_SCREENSHOT");
        // Files are written on the mySQL branch only, so the two branches never write the same
        // path twice.
        if (!shot.isEmpty() && way == "mySQL") {
            s->window->show();
            QVERIFY(QTest::qWaitForWindowExposed(s->window.get()));
            QTest::qWait(300);
            // grabWindow(0) captures the whole primary screen, not only the window.
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shot));
        }
        const QString pdf = qEnvironmentVariable("KELVRA_PDF");
        if (!pdf.isEmpty() && way == "mySQL") {
            s->dialogs().setPdfPath(pdf);
            s->box("s1")->setCurrentIndex(-1);
            s->window->print_btnClick();
            QCOMPARE(s->dialogs().texts().last(), QString("SENT TO PRINTER"));
        }
    }

    // A month query that fails prints that sensor's page without data, never the month of
    // the sensor printed before it. OBSERVATIONS becomes a view that fails on PHARMACY 01.
    void failedMonthPrintsNoOtherMonth_data() { addBranches(); }
    void failedMonthPrintsNoOtherMonth()
    {
        QFETCH(QString, way);
        arrangeServer();
        {
            // Uses the connection named arrange to reshape the seeded tables before the window
            // connects.
            QSqlDatabase db = QSqlDatabase::database("arrange");
            QSqlQuery q(db);
            const QStringList statements{
                "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
                "MAX_DEVIATION, STATUS_FLAG) VALUES ('01', 'PHARMACY', 'T', 'DOOR', 20, 5, -1)",
                "INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, AVG_FOR_DAY) "
                "VALUES ('20261211', '01', 'PHARMACY', '0042-7:19.9', '21.0^')",
                "RENAME TABLE OBSERVATIONS TO OBS_ROWS",
                "CREATE TABLE TWO_ROWS (N INT)",
                "INSERT INTO TWO_ROWS VALUES (1), (2)",
                "CREATE VIEW OBSERVATIONS AS SELECT r.*, (SELECT N FROM TWO_ROWS WHERE "
                "r.SENSOR_ID = '01' AND r.DEPT = 'PHARMACY') AS FAILS FROM OBS_ROWS r"};
            for (const QString& statement : statements)
                QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
        }
        auto s = screen(way);
        QTemporaryDir dir;
        s->dialogs().setPdfPath(dir.filePath("failed.pdf"));
        // The department is typed into the editable box rather than picked from its list.
        s->box("dept")->setEditText("PHARMACY");
        s->box("s1")->setCurrentIndex(-1);
        s->dialogs().clear();
        s->window->print_btnClick();
        // Only the confirmation is expected: the failed read raises no not-found message.
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        const QList<QList<PdfWord>> pages = pdfPages(dir.filePath("failed.pdf"));
        QCOMPARE(pages.size(), 2);
        // Sensor 00's 19.9 °C average prints as 67.8°F.
        QVERIFY(findWord(pages[0], "67.8°F"));
        QVERIFY(findWord(pages[1], "DOOR"));
        // Page 1 must show neither sensor 00's 67.8 nor its own 21.0 °C average as 69.8°F.
        QVERIFY(!findWord(pages[1], "67.8°F"));
        QVERIFY(!findWord(pages[1], "69.8°F"));
    }

    // The chosen sensor prints alone; without a year nothing prints.
    void printOneSensorOrNone()
    {
        arrangeServer();
        auto s = screen("mySQL");
        QTemporaryDir dir;
        s->dialogs().setPdfPath(dir.filePath("one.pdf"));
        // The sensor box still holds 00 from opening, so only that sensor prints.
        s->window->print_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENT TO PRINTER"});
        const QList<QList<PdfWord>> pages = pdfPages(dir.filePath("one.pdf"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(findWord(pages[0], "10:15:00"));
        s->dialogs().clear();

        // After the year list drops down nothing is chosen, so Print stops at the year check.
        s->window->d1DropDown();
        s->window->print_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"A YEAR IS REQUIRED"});
    }
};

QTEST_MAIN(TestMonthlyLogWindow)
#include "test_monthly_log_window.moc"
