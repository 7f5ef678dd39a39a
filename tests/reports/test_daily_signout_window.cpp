/*
 * Drives the daily sign-out window against a real test server on two connection branches, one per
 * data row, by clicking its widgets and reading back its hour lines, captions, recorded dialog
 * texts, progress steps and painted pixels. Each test first fills the database through
 * arrangeServer. runOnServer changes the server while the window is open, through its own
 * "arrange" connection, which cleanup removes after every test. Screen gives each test a window
 * built on services with a fixed screen size, a fixed clock and a signed-on user, so "today" and
 * the calendar's maximum date are the same in every run. Conversions can be read off the fixture,
 * for example 21.5 °C shown as 70.7 °F.
 */
#include "DemoInstallation.h"
#include "DemoWriter.h"
#include "common/ActivationTracker.h"
#include "common/ObservationText.h"
#include "reports/TDailySign_form.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace kelvra {
// Readable failures.
char* toString(const SignoutLine& line)
{
    // QCOMPARE on two SignoutLine values prints them through this overload, joining hour, value,
    // humidity and exception with " | " so a failure shows every field.
    return QTest::toString(QStringList{line.hour, line.value, line.humidity, line.exception}.join(
        QStringLiteral(" | ")));
}
} // namespace kelvra

using namespace kelvra;
using test::TestServer;

namespace {

// Every test except demoDepartment arranges, edits and opens this one database.
const char* const database = "kelvra_daily_signout";

// Stops the whole run with qFatal when no child of that name exists, so a renamed widget fails at
// once instead of crashing later on a null pointer.
template <typename T> T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

} // namespace

class TestDailySignoutWindow : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // Handed to test::useOdbcIniIn in initTestCase; as a member it lives, with its directory, as
    // long as the test object.
    QTemporaryDir m_odbcIni;

    // LAB: "TRH" 00 signed today (an exception at hour 0, a real 0.0 at hour 1, an empty
    // hour 2) and unsigned yesterday, "T" 01 unsigned today, "THS" 02 without a day,
    // inactive 03. PHARMACY has its own 00.
    void arrangeServer()
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, database);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        // Hour cells of the LAB sensor 00 day, joined with '|' after the "0042-7:" prefix. Hour 0
        // holds 21.5, an exception record "#25.3-103015" and humidity 55.0, which the window shows
        // as 70.7 °F and "Temp was 77.5 at 10:30:15". Hour 1 is a real 0.0, hour 2 is empty and
        // hour 3 is a plain reading.
        QStringList cells00{"21.5^#25.3-103015^55.0", "0.0^40.0", "", "4.0^50.0"};
        // In the hour 2 cell of sensor 01 the humidity part is empty and the exception record
        // comes third; the window shows it as "30°" with "Temp was 30.0 at 11:11:11".
        QStringList cells01{"21.0", "0.0", "30.0^^#30.0-111111"};
        // Sensor id 00 exists in both departments, so the window must pick rows by department as
        // well. The signed day pads ACTION_TAKEN and ACCEPTED_BY with spaces, and the window shows
        // both trimmed. Sensor 01's day stores NULL where the other days store an empty signer.
        const QStringList rows{
            "INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, DEPT) VALUES "
            "('LAB', '12 MAIN STREET', '', 'SPRINGFIELD IL 62701', 'LAB'), "
            "('PHARMACY', '1 ELM ROAD', 'WING B', 'SALEM OR 97301', 'PHARMACY')",
            "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
            "MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG) VALUES "
            "('00', 'LAB', 'TRH', 'COLD ROOM EAST SHELF 12', 5, 3, 50, 10, -1), "
            "('01', 'LAB', 'T', 'HALLWAY', 5, 3, 0, 0, -1), "
            "('02', 'LAB', 'THS', 'PROBE', 4, 2, 0, 0, -1), "
            "('03', 'LAB', 'T', 'RETIRED', 4, 2, 0, 0, 0), "
            "('00', 'PHARMACY', 'T', 'SHELF', 20, 5, 0, 0, -1)",
            QString("INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, AVG_FOR_DAY, "
                    "ACTION_TAKEN, ACCEPTED_BY, SIGN_TIME) VALUES "
                    "('20261211', '00', 'LAB', '0042-7:%1', '21.5^55.0', '  DOOR LEFT OPEN ', "
                    "' ANN ', '12-11-2026 - 08:15:00'), "
                    "('20261210', '00', 'LAB', '0042-7:22.0^50.0', '22.0^50.0', '', '', ''), "
                    "('20261211', '01', 'LAB', '0042-7:%2', '21.5^', '', NULL, NULL), "
                    "('20261211', '00', 'PHARMACY', '0042-7:19.9', '19.9^', '', '', '')")
                .arg(cells00.join('|'), cells01.join('|'))};
        // On failure the server's error text becomes the test message.
        for (const QString& row : rows)
            QVERIFY2(q.exec(row), qPrintable(q.lastError().text()));
    }

    void runOnServer(const QString& statement)
    {
        // A connection of its own, so the change reaches the server apart from whatever connection
        // the window holds.
        QSqlDatabase db = test::directConnection(m_server, database, "arrange");
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
    }

    struct Screen
    {
        // Members are built in declaration order, and services dereferences installation, so
        // installation must stay declared first. The window is declared last, so it is destroyed
        // before the services it was built on.
        explicit Screen(std::unique_ptr<test::Installation> at)
            : installation(std::move(at)),
              services(installation->df, *installation->ds, QSize(1280, 800),
                       QDateTime(QDate(2026, 12, 11), QTime(10, 0)))
        {
            services.session.setUserId("ANN");
            services.session.setUserName("Ann Example");
            services.session.setSignedOn(true);
            // The window is built only after the session is signed on, so it opens with a user
            // already in place.
            window = std::make_unique<TDailySign_form>(services.context);
            // Closing the window must not delete it, because the unique_ptr remains its only
            // owner.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        }

        template <typename T> T* get(const char* name) { return child<T>(*window, name); }
        QComboBox* s1() { return get<QComboBox>("s1"); }
        QString text(const char* name)
        {
            // A line edit is read first; otherwise the name must be a label, and get stops the run
            // if it is neither.
            if (auto* edit = window->findChild<QLineEdit*>(name))
                return edit->text();
            return get<QLabel>(name)->text();
        }
        bool hidden(const char* name) { return get<QWidget>(name)->isHidden(); }
        // Indexed by hour, 0 to 23; the tests read every hour, including those with no reading.
        const SignoutLine& line(int hour) { return window->shownLines()[size_t(hour)]; }
        test::RecordingDialogs& dialogs() { return services.dialogs; }
        void view(int index)
        {
            // Index -1 leaves no sensor selected, which viewTellsWhatIsMissing uses to get "A
            // SENSOR ID IS REQUIRED".
            s1()->setCurrentIndex(index);
            window->view_btnClick();
        }
        void showDay(QDate day)
        {
            // Blocks the calendar's signals so only the date moves; clearing emits clicked itself
            // when it wants the calendar's handler to run.
            const QSignalBlocker quiet(get<QCalendarWidget>("MoCal"));
            get<QCalendarWidget>("MoCal")->setSelectedDate(day);
        }
        bool dayFieldsEmpty()
        {
            for (const char* name : {"s4", "s5", "s6", "by", "time"})
                if (!text(name).isEmpty())
                    return false;
            // Beyond empty texts, the signer and the sign time must also be hidden.
            return hidden("by") && hidden("time");
        }
        bool fieldsEmpty()
        {
            // Adds the sensor captions, which a missing day keeps but Clear and a department
            // reload empty.
            for (const char* name :
                 {"loc_label", "loc_label2", "temp_range_label", "rh_range_label"})
                if (!text(name).isEmpty())
                    return false;
            return dayFieldsEmpty();
        }

        std::unique_ptr<test::Installation> installation;
        test::TestServices services;
        std::unique_ptr<TDailySign_form> window;
    };

    std::unique_ptr<Screen> screen(const QString& way)
    {
        // The installation is chosen by the row's way, on the shared test database.
        return std::make_unique<Screen>(test::installationAt(way, m_server, database));
    }

    // The "mySQL" row takes the MySQL branch; the second row is named for the SQL Server branch
    // and reaches it through an ODBC driver name.
    static void addBranches()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("mySQL") << "mySQL";
        QTest::newRow("SQL Server branch") << "ODBC driver name";
    }

private slots:
    void initTestCase() { test::useOdbcIniIn(m_odbcIni.path()); }
    void cleanup()
    {
        // Each connection name is removed after every test, so the next test can open it again.
        QSqlDatabase::removeDatabase("arrange");
        QSqlDatabase::removeDatabase("check");
    }

    // The window opens in Fahrenheit on today's signed day of the department's first sensor.
    void opensOnTheFirstSensorsSignedDay_data() { addBranches(); }
    void opensOnTheFirstSensorsSignedDay()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // Size, title and object name are fixed values the window sets on itself.
        QCOMPARE(s->window->size(), QSize(654, 439));
        QCOMPARE(s->window->windowTitle(), QString("Veltrin® SP"));
        QCOMPARE(s->window->objectName(), QString("DailySign_form"));
        QCOMPARE(s->text("top_label"), QString("Daily Sign Out"));
        QVERIFY(s->get<QCheckBox>("CheckBox2")->isChecked());
        QVERIFY(!s->get<QCheckBox>("CheckBox1")->isChecked());
        QCOMPARE(s->get<QCalendarWidget>("MoCal")->selectedDate(), QDate(2026, 12, 11));
        QCOMPARE(s->get<QCalendarWidget>("MoCal")->maximumDate(), QDate(2026, 12, 11));
        QCOMPARE(s->get<QComboBox>("dept")->currentText(), QString("LAB"));
        // Sensor 03 has status 0, so only the three active LAB sensors are listed.
        QCOMPARE(s->s1()->count(), 3);
        QCOMPARE(s->s1()->currentText(), QString("00"));
        QCOMPARE(s->dialogs().texts(), QStringList());
        QVERIFY(!s->window->listErased());

        // The humidity column shows the humidity, not the exception record before it.
        QCOMPARE(s->line(0), (SignoutLine{" 0 :00", "70.7", "55.0%", "Temp was 77.5 at 10:30:15"}));
        // 0.0 °C converts to 32 °F: a real reading, not a blank.
        QCOMPARE(s->line(1), (SignoutLine{" 1 :00", "32", "40.0%", ""}));
        // An empty hour stays blank in Fahrenheit.
        QCOMPARE(s->line(2), (SignoutLine{" 2 :00", "", "", ""}));
        QCOMPARE(s->line(23), (SignoutLine{"23 :00", "", "", ""}));

        // "COLD ROOM EAST SHELF 12" is shown across two labels, as "Loc: COLD ROOM EAST SHELF-"
        // and " 12".
        QCOMPARE(s->text("loc_label"), QString("Loc: COLD ROOM EAST SHELF-"));
        QCOMPARE(s->text("loc_label2"), QString(" 12"));
        // Expected 5 with deviation 3 gives 2 to 8 °C, which is 35.6 to 46.4 °F.
        QCOMPARE(s->text("temp_range_label"), QString("Range: 35.6 to 46.4°F"));
        // RH expected 50 with deviation 10 gives 40.0 to 60.0%.
        QCOMPARE(s->text("rh_range_label"), QString("RH%:   40.0 to 60.0%"));
        QCOMPARE(s->text("type_label"), QString("Temp"));
        QCOMPARE(s->text("s5"), QString("70.7"));
        QCOMPARE(s->text("s6"), QString("55.0"));
        QCOMPARE(s->text("s4"), QString("DOOR LEFT OPEN"));
        QCOMPARE(s->text("by"), QString("ANN"));
        QCOMPARE(s->text("time"), QString("12-11-2026 - 08:15:00"));
        for (const char* name :
             {"by", "LblBy", "time", "LblTime", "s6", "Label11", "rh_label", "rh_range_label"})
            QVERIFY2(!s->hidden(name), name);
        QVERIFY(s->hidden("dataserver"));
        QVERIFY(s->hidden("ProgressBar2"));

        // In Celsius a real reading of 0.0 shows "0".
        s->get<QCheckBox>("CheckBox2")->click();
        QCOMPARE(s->line(0).value, QString("21.5"));
        QCOMPARE(s->line(0).exception, QString("Temp was 25.3 at 10:30:15"));
        QCOMPARE(s->line(1).value, QString("0"));
        QCOMPARE(s->text("s5"), QString("21.5"));

        // A "T" sensor's unsigned day: degrees after the values, no humidity, no signer.
        s->get<QPushButton>("next_btn")->click();
        QCOMPARE(s->s1()->currentText(), QString("01"));
        // Whole-degree values in Celsius drop the ".0" and take a degree sign: 21.0 shows "21°".
        QCOMPARE(s->line(0), (SignoutLine{" 0 :00", "21°", "", ""}));
        QCOMPARE(s->line(1).value, QString("0°"));
        QCOMPARE(s->line(2), (SignoutLine{" 2 :00", "30°", "", "Temp was 30.0 at 11:11:11"}));
        QCOMPARE(s->text("loc_label"), QString("Loc: HALLWAY"));
        QCOMPARE(s->text("loc_label2"), QString());
        QCOMPARE(s->text("rh_range_label"), QString());
        QCOMPARE(s->text("s6"), QString());
        // Sensor 01 is type "T" and its day has no signer, so every humidity and signer widget is
        // hidden.
        for (const char* name :
             {"by", "LblBy", "time", "LblTime", "s6", "Label11", "rh_label", "rh_range_label"})
            QVERIFY2(s->hidden(name), name);
        QCOMPARE(s->dialogs().texts(), QStringList());
    }

    // The busy indicator steps through View and hides at its end, found or not.
    void indicatorSteps()
    {
        arrangeServer();
        auto s = screen("mySQL");
        QStringList steps;
        connect(s->get<QProgressBar>("ProgressBar2"), &QProgressBar::valueChanged, this,
                [&steps](int value) { steps << QString::number(value); });
        // Sensor 00, selected when the window opened, has a day, so the bar runs all five steps.
        s->window->view_btnClick();
        QCOMPARE(steps, QStringList({"50", "65", "85", "95", "100"}));
        QVERIFY(s->hidden("dataserver"));
        QVERIFY(s->hidden("ProgressBar2"));
        steps.clear();
        // Sensor 02 has no day, so the steps end at 65, and the bar is hidden just the same.
        s->view(2);
        QCOMPARE(steps, QStringList({"50", "65"}));
        QVERIFY(s->hidden("ProgressBar2"));
    }

    // "Signed Only" hides an unsigned day; without it the day shows with no signer.
    void signedOnly_data() { addBranches(); }
    void signedOnly()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        s->showDay(QDate(2026, 12, 10));
        // CheckBox1 is "Signed Only"; clicking it runs View again with the signed filter on the
        // day before, whose signer is empty.
        s->get<QCheckBox>("CheckBox1")->click();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR OBSERVATIONS NOT FOUND"});
        QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Information);
        QVERIFY(s->window->listErased());
        QVERIFY(s->dayFieldsEmpty());
        // A missing day keeps the sensor's captions and empties only the fields of the day.
        QCOMPARE(s->text("temp_range_label"), QString("Range: 35.6 to 46.4°F"));
        QVERIFY(s->hidden("dataserver"));

        s->dialogs().clear();
        s->get<QCheckBox>("CheckBox1")->click();
        QCOMPARE(s->dialogs().texts(), QStringList());
        // The unsigned day shows 22.0 °C as 71.6 °F.
        QCOMPARE(s->line(0).value, QString("71.6"));
        QVERIFY(s->hidden("by"));
        QVERIFY(s->hidden("LblTime"));

        // The signed day passes.
        s->showDay(QDate(2026, 12, 11));
        s->get<QCheckBox>("CheckBox1")->click();
        QCOMPARE(s->dialogs().texts(), QStringList());
        QCOMPARE(s->text("by"), QString("ANN"));
    }

    void viewTellsWhatIsMissing_data() { addBranches(); }
    void viewTellsWhatIsMissing()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // Sensor 02 exists but has no stored day.
        s->view(2);
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR OBSERVATIONS NOT FOUND"});
        QVERIFY(s->window->listErased());
        QVERIFY(s->dayFieldsEmpty());
        QCOMPARE(s->text("loc_label"), QString("Loc: PROBE"));

        s->dialogs().clear();
        // The sensor list still offers 01, but its record is gone from the server, so the sensor
        // lookup itself fails.
        runOnServer("DELETE FROM SENSORS WHERE SENSOR_ID = '01' AND DEPT = 'LAB'");
        s->view(1);
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR RECORD NOT FOUND"});
        QVERIFY(s->window->listErased());
        QVERIFY(s->hidden("dataserver"));

        s->dialogs().clear();
        s->view(-1);
        QCOMPARE(s->dialogs().texts(), QStringList{"A SENSOR ID IS REQUIRED"});
        QVERIFY(s->hidden("dataserver"));

        s->dialogs().clear();
        s->view(0);
        // Prev on the first sensor only reports the start of the list.
        s->get<QPushButton>("prev_btn")->click();
        QCOMPARE(s->dialogs().texts(), QStringList{"Start of Sensor List"});
    }

    // SQL Server shows the failed day query's own text; MySQL stops without a word.
    void aFailedDayQuery_data() { addBranches(); }
    void aFailedDayQuery()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // With the table gone, the sensor lookup still works but the day query fails.
        runOnServer("DROP TABLE OBSERVATIONS");
        s->view(0);
        const QStringList texts = s->dialogs().texts();
        if (way == "mySQL") {
            QCOMPARE(texts, QStringList());
        } else {
            QCOMPARE(texts.size(), 1);
            // The server's own error text is expected to name the dropped table.
            QVERIFY2(texts[0].contains("observations", Qt::CaseInsensitive), qPrintable(texts[0]));
            QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Information);
        }
        QVERIFY(s->window->listErased());
        QVERIFY(s->hidden("dataserver"));
        // The sensor's captions were set before the day was read.
        QCOMPARE(s->text("loc_label"), QString("Loc: COLD ROOM EAST SHELF-"));
    }

    // Clear, a calendar click and the department drop-down empty the view and the sensor
    // list; Next then starts from the first sensor.
    void clearing()
    {
        arrangeServer();
        auto s = screen("mySQL");
        // Clear empties the sensor list too, so Next must load the list again before moving.
        s->get<QPushButton>("clear_btn")->click();
        QVERIFY(s->window->listErased());
        QVERIFY(s->fieldsEmpty());
        QCOMPARE(s->s1()->count(), 0);
        QVERIFY(s->hidden("by"));
        s->get<QPushButton>("next_btn")->click();
        QCOMPARE(s->s1()->currentText(), QString("00"));
        QVERIFY(!s->window->listErased());

        s->showDay(QDate(2026, 12, 10));
        // showDay blocks signals, so clicked is emitted by hand to run the calendar handler.
        emit s->get<QCalendarWidget>("MoCal")->clicked(QDate(2026, 12, 10));
        QVERIFY(s->window->listErased());
        QCOMPARE(s->s1()->count(), 0);

        // After the calendar cleared the list, Next reloads it and shows sensor 00 on the day
        // before: 22.0 °C as 71.6 °F.
        s->window->next_btnClick();
        QCOMPARE(s->text("s5"), QString("71.6"));
        // A department with no sensors, added while the window is open; the reload must pick it
        // up.
        runOnServer("INSERT INTO REG (REG_NAME, DEPT) VALUES ('ANNEX', 'ANNEX')");
        s->window->deptdropdown();
        QVERIFY(s->window->listErased());
        QVERIFY(s->fieldsEmpty());
        QCOMPARE(s->s1()->count(), 0);
        // LAB, PHARMACY and the new ANNEX.
        QCOMPARE(s->get<QComboBox>("dept")->count(), 3);
        QCOMPARE(s->dialogs().texts(), QStringList());

        // Picking a department shows its first sensor.
        auto* dept = s->get<QComboBox>("dept");
        // activated is emitted by hand because setCurrentIndex alone does not emit it.
        dept->setCurrentIndex(2);
        emit dept->activated(2);
        QCOMPARE(dept->currentText(), QString("PHARMACY"));
        QCOMPARE(s->s1()->currentText(), QString("00"));
        // That sensor has no day on the 10th: its captions stay, the day's fields are empty.
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR OBSERVATIONS NOT FOUND"});
        QCOMPARE(s->text("loc_label"), QString("Loc: SHELF"));
        QVERIFY(s->dayFieldsEmpty());
        s->dialogs().clear();
        // A department without sensors: the guarded Next does nothing.
        dept->setCurrentIndex(0);
        // Index 0 is the department with no sensors; its list stays empty and no box appears.
        emit dept->activated(0);
        QCOMPARE(s->s1()->count(), 0);
        QCOMPARE(s->dialogs().texts(), QStringList());
    }

    // Coming back from another window of the program repaints and runs View again; closing
    // the window's own box does not, so a missing day does not bring its box back.
    void activation()
    {
        arrangeServer();
        auto s = screen("mySQL");
        QWidget mainWindow;
        mainWindow.resize(100, 100);
        mainWindow.show();
        s->window->show();
        // A box owned by the window, used as a window of its own that focus can leave and return
        // to.
        QDialog box(s->window.get());
        box.resize(100, 100);
        box.show();
        auto* tracker = s->window->findChild<ActivationTracker*>();
        QVERIFY(tracker);
        // Waiting lets the activation from showing the window pass before the dialog record is
        // cleared.
        QTest::qWait(100); // the first show's activation
        s->dialogs().clear();
        s->view(2);
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR OBSERVATIONS NOT FOUND"});
        s->dialogs().clear();
        // Focus returns from the window's own box, so View must not run again.
        tracker->focusChanged(box.windowHandle());
        tracker->focusChanged(s->window->windowHandle());
        QCOMPARE(s->dialogs().texts(), QStringList());

        // Focus returns from a window outside this one, so View runs again and the missing day's
        // box comes back.
        tracker->focusChanged(mainWindow.windowHandle());
        tracker->focusChanged(s->window->windowHandle());
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR OBSERVATIONS NOT FOUND"});

        // A changed day shows after the return.
        s->dialogs().clear();
        s->view(0);
        // The day changes on the server while the window shows it; only the return from another
        // window makes the change appear.
        runOnServer("UPDATE OBSERVATIONS SET ACTION_TAKEN = 'CHECKED' WHERE SENSOR_ID = '00' "
                    "AND DEPT = 'LAB' AND OBS_DATE = '20261211'");
        tracker->focusChanged(mainWindow.windowHandle());
        tracker->focusChanged(s->window->windowHandle());
        QCOMPARE(s->text("s4"), QString("CHECKED"));
        QCOMPARE(s->dialogs().texts(), QStringList());
    }

    // The list as the window paints it: white, framed in black, its texts where the paint
    // code places them; erased, the area has the button colour.
    void paintedList()
    {
        arrangeServer();
        auto s = screen("mySQL");
        const QList<PaintedText> texts = s->window->paintedTexts();
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts[0].text, QString(" 0 :00"));
        // The first hour's label starts at y 115, left of x 45 and right of x 10.
        QCOMPARE(texts[0].topLeft.y(), 115);
        QVERIFY(texts[0].topLeft.x() < 45 && texts[0].topLeft.x() > 10);
        // The second painted text is hour 0's value, 70.7 °F.
        QCOMPARE(texts[1].text, QString("70.7"));

        const QImage image = s->window->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto pixel = [&](int x, int y) {
            // Grabbed images may be scaled by the device pixel ratio, so logical coordinates are
            // scaled before reading a pixel.
            return QColor(image.pixel(int(x * ratio), int(y * ratio)));
        };
        // The frame's top-left corner, bottom-right corner and a point on its top edge are black.
        QCOMPARE(pixel(10, 110), QColor(Qt::black));
        QCOMPARE(pixel(349, 364), QColor(Qt::black));
        QCOMPARE(pixel(200, 110), QColor(Qt::black));
        // Inside the frame the list is white, while outside it the window shows its button colour.
        QCOMPARE(pixel(340, 360), QColor(Qt::white));
        QCOMPARE(pixel(5, 200), s->window->palette().color(QPalette::Button));
        // Ink within the first hour's label, none on an empty line's value.
        bool ink = false;
        for (int x = texts[0].topLeft.x(); x < 45; ++x)
            for (int y = 115; y < 125; ++y)
                ink = ink || pixel(x, y).lightness() < 128;
        QVERIFY(ink);
        // This area lies inside the list but holds no text, so it stays pure white.
        for (int x = 55; x < 85; ++x)
            for (int y = 136; y < 144; ++y)
                QCOMPARE(pixel(x, y), QColor(Qt::white));

        // View and Clear repaint every row of the list across the whole window, so the tail
        // of a text longer than the list never stays behind after the next day or a Clear.
        struct PaintSpy : QObject
        {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent*>(event)->region();
                return false;
            }
        } spy;
        s->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s->window.get()));
        s->window->installEventFilter(&spy);
        // From y 110 to y 375 across the full width: every row of the list.
        const QRect rows(0, 110, s->window->width(), 265);
        for (const auto& step : {std::function<void()>([&] { s->window->view_btnClick(); }),
                                 std::function<void()>([&] { s->window->clear_btnClick(); })}) {
            QCoreApplication::processEvents();
            spy.painted = QRegion();
            step();
            // Repaints are queued, so QTRY_VERIFY waits until the collected region covers the
            // rows.
            QTRY_VERIFY(spy.painted.contains(rows));
            // What the window itself shows there: its children paint their own areas.
            QRegion own(rows);
            // Visible direct children are removed from the region, because the window does not
            // paint under them.
            for (QWidget* child : s->window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    own -= child->geometry();
            QVERIFY(own.subtracted(spy.painted).isEmpty());
        }
        s->window->removeEventFilter(&spy);

        // After Clear nothing is painted, and the list area takes the button colour.
        QVERIFY(s->window->paintedTexts().isEmpty());
        const QImage erased = s->window->grab().toImage();
        QCOMPARE(QColor(erased.pixel(int(20 * ratio), int(200 * ratio))),
                 s->window->palette().color(QPalette::Button));
    }

    // Every day of every active sensor of a demo department, on both branches: the signer
    // only on signed days, no record text in the humidity column, a value on every hour with
    // a reading (0.0 included) and none on the others, an exception text wherever a marked
    // record is stored.
    void demoDepartment_data() { addBranches(); }
    void demoDepartment()
    {
        QFETCH(QString, way);
        const QString name = "kelvra_signout_demo";
        // A database of its own, so the demo data never mixes with the arranged fixture.
        QVERIFY(test::recreateDatabase(m_server, name));
        const demo::DemoInstallation demo =
            demo::generateDemoInstallation({.endDate = QDate(2026, 12, 11)});
        {
            demo::DemoWriter writer;
            QVERIFY2(
                writer.open({m_server.host, m_server.port, m_server.user, m_server.password, name}),
                qPrintable(writer.errorText()));
            QVERIFY2(writer.write(demo), qPrintable(writer.errorText()));
        }
        Screen s(test::installationAt(way, m_server, name));
        const QString dept = s.get<QComboBox>("dept")->currentText();
        QVERIFY(!dept.isEmpty());
        // The checks below look only at whether a text is present, so the unit shown does not
        // change them.
        s.get<QCheckBox>("CheckBox2")->setChecked(false);
        QMap<QString, QString> types;
        for (const demo::SensorRow& sensor : demo.sensors)
            if (sensor.dept == dept && sensor.statusFlag == -1)
                types.insert(sensor.sensorId, sensor.sensorType);
        // At least one TRH sensor is required so the humidity-record branch of the check runs.
        QVERIFY(types.values().contains("TRH"));
        int days = 0;
        int signedDays = 0;
        int exceptions = 0;
        for (const demo::ObservationRow& row : demo.observations) {
            if (row.dept != dept || !types.contains(row.sensorId))
                continue;
            const QString type = types.value(row.sensorId);
            s.dialogs().clear();
            s.showDay(QDate::fromString(row.obsDate, "yyyyMMdd"));
            // Every stored day of those sensors must open without any box.
            s.view(s.s1()->findText(row.sensorId));
            QVERIFY2(s.dialogs().texts().isEmpty(), qPrintable(row.obsDate + row.sensorId));
            ++days;
            const bool isSigned = !row.acceptedBy.isEmpty();
            signedDays += isSigned;
            QCOMPARE(!s.hidden("by"), isSigned);
            QCOMPARE(s.text("by"), isSigned ? row.acceptedBy.trimmed() : QString());
            for (int h = 0; h < 24; ++h) {
                const QStringView cell = hourCell(row.obsData, h);
                const SignoutLine& line = s.line(h);
                const QString where = row.obsDate + " " + row.sensorId + " hour " +
                                      QString::number(h) + ": " + cell.toString();
                // A value must show exactly when the cell holds a temperature reading, so an hour
                // holding 0.0 shows a value and an empty hour shows none.
                QVERIFY2(line.value.isEmpty() == !temperatureReading(cell, u'.'),
                         qPrintable(where));
                QVERIFY2(!line.humidity.contains('#') && !line.humidity.contains('@'),
                         qPrintable(where));
                // The exception record sits in the third part for a TRH cell and the fourth
                // otherwise; a TRH humidity record also counts as marked.
                const bool marked = cellPart(cell, type == "TRH" ? 2 : 3).startsWith('#') ||
                                    (type == "TRH" && !humidityRecord(cell).isEmpty());
                QVERIFY2(line.exception.isEmpty() == !marked, qPrintable(where));
                exceptions += marked;
            }
        }
        // These totals make sure the demo actually covered many days, a mix of signed and unsigned
        // days, and some exceptions.
        QVERIFY(days > 100);
        QVERIFY(signedDays > 0 && signedDays < days);
        QVERIFY(exceptions > 0);
    }
};

QTEST_MAIN(TestDailySignoutWindow)
#include "test_daily_signout_window.moc"
