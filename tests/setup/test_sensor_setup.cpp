/*
 * Checks the sensor setup window against a server database, on both the MySQL branch and the ODBC
 * branch of an installation. Each test refills the database from serverRows and builds a Screen
 * for one branch. It then drives the window through activation, department and sensor picks, Next
 * and Prev, View and Clear View. Afterwards it compares the shown fields, the boxes recorded by
 * the test services and the progress indicator. allFields snapshots every shown value so a test
 * can assert that an action changed nothing, and writesNothing compares a table checksum taken
 * before and after.
 */
#include "common/ActivationTracker.h"
#include "common/HintPause.h"
#include "setup/SetupHarness.h"
#include "setup/TSensorupd_form.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"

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
#include <QToolTip>
#include <QtTest>

using namespace kelvra;
using test::child;
using test::TestServer;

namespace {

// Name of the server database that each test recreates and fills.
const char* const database = "kelvra_sensor_setup";

// LAB: a "TRH" with every alarm option, an inactive "T", a "THS", and two sensors whose
// offsets cannot be read. CLINIC has a sensor "01" of its own; EMPTY has none.
const char* const serverRows[] = {
    "INSERT INTO REG (REG_NAME, DEPT) VALUES ('LAB', 'LAB'), ('CLINIC', 'CLINIC'), "
    "('EMPTY', 'EMPTY')",
    "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, FACTORY_ID, ACTIVE_CODE, "
    "EXPECTED_VALUE, MAX_DEVIATION, CALIB_OFFSET, RH_EXPECTED, RH_MAX_DEV, RH_CALIB, THS_RANGE, "
    "STATUS_FLAG, ALARM, AUDIBLE_WAVE, EMAIL, PHONE_MSG, ALARM_FREQ, CHANGED) VALUES "
    "('01', 'LAB', 'TRH', 'VACCINE FRIDGE, BACK ROOM BY THE SINK', 'KV0123456789ABCDEFGHIJ', "
    "'ZYXWVUTSRQPONMLKJIHGFE', 5, 3, '0.5', 50, 10, 1.5, NULL, -1, -1, -1, -1, 0, 'af', "
    "'11/30/2026 07:00 ADMIN'), "
    "('02', 'LAB', 'T', 'HALLWAY', 'KV02', 'A', 21.5, 2, '0', NULL, NULL, NULL, NULL, 0, 0, 0, 0, "
    "0, '120', '12/01/2026 08:15 NS1'), "
    "('03', 'LAB', 'THS', 'FREEZER', 'KV03', 'B', -20, 5, '-1.5', NULL, NULL, NULL, 2, -1, -1, 0, "
    "0, -1, '120', ''), "
    "('04', 'LAB', 'T', 'NULL OFFSET', 'KV04', 'C', 4, 2, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, "
    "0, 0, '15', 'NULL ROW'), "
    "('05', 'LAB', 'T', 'TEXT OFFSET', 'KV05', 'D', 4, 2, 'abc', NULL, NULL, NULL, NULL, 0, 0, "
    "0, 0, 0, '30', 'TEXT ROW'), "
    "('01', 'CLINIC', 'T', 'CLINIC FRIDGE', 'KV11', 'E', 4, 2, '0', NULL, NULL, NULL, NULL, -1, "
    "0, 0, 0, 0, '0', '')",
};

// Lists a combo box's entries in order, so a whole list can be compared at once.
QStringList items(const QComboBox& box)
{
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result << box.itemText(i);
    return result;
}

} // namespace

// The server connection comes from the environment. m_odbcIni is a temporary directory that
// initTestCase makes the ODBC configuration location for the whole run.
class TestSensorSetup : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    QTemporaryDir m_odbcIni;

    // Each test that needs data calls this first, so it starts from a freshly filled database; a
    // returned error fails the test with its text.
    void arrangeServer()
    {
        const QString error = test::fillFreshServerDatabase(m_server, database, serverRows);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Runs one statement on the test database, so a test can change the data under a window that
    // is already built.
    void runOnServer(const char* statement)
    {
        const QString error = test::runOnServer(m_server, database, statement);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Owns the installation for one branch, the test services built on its df and ds, and the
    // window. The members are declared, and so constructed, in that order, because each uses the
    // one before it.
    struct Screen
    {
        explicit Screen(std::unique_ptr<test::Installation> at)
            : installation(std::move(at)), services(installation->df, *installation->ds),
              window(services.context)
        {
            // Closing must not delete the window, which this Screen owns as a member.
            window.setAttribute(Qt::WA_DeleteOnClose, false);
        }

        template <typename T> T* get(const char* name) { return child<T>(window, name); }
        // Reads a control by name whatever its kind: a line edit's text, a combo box's current
        // text, otherwise a label's text.
        QString text(const char* name)
        {
            if (auto* edit = window.findChild<QLineEdit*>(name))
                return edit->text();
            if (auto* combo = window.findChild<QComboBox*>(name))
                return combo->currentText();
            return get<QLabel>(name)->text();
        }
        bool checked(const char* name) { return get<QCheckBox>(name)->isChecked(); }
        bool hidden(const char* name) { return get<QWidget>(name)->isHidden(); }
        QComboBox* combo(const char* name) { return get<QComboBox>(name); }
        test::RecordingDialogs& dialogs() { return services.dialogs; }

        // Qt emits activated only for user choices, not for setCurrentIndex, so the signal is
        // raised by hand to run the window's handler as a user pick would.
        void pickDepartment(const QString& name)
        {
            QComboBox* dept = combo("dept");
            dept->setCurrentIndex(dept->findText(name));
            emit dept->activated(dept->currentIndex());
        }
        void pickSensor(const QString& id)
        {
            QComboBox* s1 = combo("s1");
            s1->setCurrentIndex(s1->findText(id));
            emit s1->activated(s1->currentIndex());
        }
        // Clears the edit text, then types key by key, so the combo's own input handling applies,
        // as the later upper-casing and three-character check shows.
        void typeSensor(const QString& id)
        {
            combo("s1")->setEditText(QString());
            QTest::keyClicks(combo("s1")->lineEdit(), id);
        }

        std::unique_ptr<test::Installation> installation;
        test::SetupServices services;
        TSensorupd_form window;
    };

    // way selects the branch; the tests pass "mySQL" or "ODBC driver name".
    std::unique_ptr<Screen> screen(const QString& way)
    {
        return std::make_unique<Screen>(test::installationAt(way, m_server, database));
    }

    // Every field of the window, for checking that something changed nothing.
    static QStringList allFields(Screen& s)
    {
        QStringList fields;
        for (const char* name : {"dept", "s1", "s3", "s4", "s5", "s6", "s7", "s8", "s11", "s12",
                                 "s13", "F1", "F2", "F3", "Alarm_freq", "d1"})
            fields << s.text(name);
        // A ticked check box is recorded as X and an unticked one as -.
        for (const char* name :
             {"status_box", "alarm_box", "audible_box", "email_box", "phone_box"})
            fields << (s.checked(name) ? "X" : "-");
        return fields;
    }

private slots:
    // Points the ODBC configuration at the temporary directory before any installation is built.
    void initTestCase() { test::useOdbcIniIn(m_odbcIni.path()); }
    // Removes the named connection that the checksum in writesNothing opens, so a later test can
    // create it again.
    void cleanup() { QSqlDatabase::removeDatabase("arrange"); }

    void hasTheGivenControls()
    {
        arrangeServer();
        auto s = screen("mySQL");
        QCOMPARE(s->window.size(), QSize(610, 347));
        QCOMPARE(s->window.windowTitle(), QString("Veltrin® SP"));
        QCOMPARE(s->text("top_label"), QString("    Sensor Setup"));
        QCOMPARE(s->text("Label9"), QString("Calibration Offset (°C):"));
        QCOMPARE(s->text("dataserver"), QString("Connecting..."));
        const QList<std::pair<const char*, const char*>> captions{{"Button1", "+ &Next"},
                                                                  {"Button2", "- &Prev"},
                                                                  {"SpeedButton2", "&View"},
                                                                  {"SpeedButton5", "&Clear View"},
                                                                  {"SpeedButton7", "E&xit"}};
        for (const auto& [name, caption] : captions)
            QCOMPARE(s->get<QPushButton>(name)->text(), QString(caption));
        QCOMPARE(s->get<QCheckBox>("alarm_box")->text(), QString("ALARM ACTIVATED"));
        QCOMPARE(s->get<QCheckBox>("email_box")->text(), QString("Email to PC or Mobile Device"));
        QCOMPARE(s->get<QPushButton>("Button1")->toolTip(),
                 QString("TOGGLE THROUGH ENTERED SENSORS FORWARDS"));
        QCOMPARE(s->get<QCheckBox>("status_box")->toolTip(),
                 QString("CHECK BOX IF SENSOR IS ACTIVE\r\n AND YOU WANT DATA COLLECTED "));
        QCOMPARE(s->combo("s1")->toolTip(),
                 QString("           TYPE IN SENSOR ID               \r\n"
                         "FORMAT SHOULD BE IN SEQUENTIAL ORDER: 00-99"));
        // Every value field is read-only; 32767 is QLineEdit's default maximum length.
        for (const char* name :
             {"s3", "s4", "s5", "s6", "s7", "s8", "s11", "s12", "s13", "Alarm_freq"}) {
            QVERIFY2(s->get<QLineEdit>(name)->isReadOnly(), name);
            // Shown values are never cut.
            QCOMPARE(s->get<QLineEdit>(name)->maxLength(), 32767);
        }
        // Before any View the calibration row, the humidity rows and the alarm options hide.
        for (const char* name :
             {"Label9", "s8", "F3", "s11", "label_s13", "audible_box", "Alarm_freq", "Label_freq"})
            QVERIFY2(s->hidden(name), name);
    }

    // Activation shows the first department's first sensor; Next steps to a "T", which hides
    // the humidity rows and, without an alarm, the alarm options.
    void viewsATrhThenAT_data() { test::addBranchRows(); }
    void viewsATrhThenAT()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // Activation lists the departments in alphabetical order. Picking LAB then lists its five
        // sensors, shows 01 and raises no box.
        s->window.FormActivate();
        QCOMPARE(items(*s->combo("dept")), QStringList({"CLINIC", "EMPTY", "LAB"}));
        s->pickDepartment("LAB");
        QCOMPARE(s->dialogs().texts(), QStringList());
        QCOMPARE(items(*s->combo("s1")), QStringList({"01", "02", "03", "04", "05"}));
        // Worked values for sensor 01: expected 5 with deviation 3 gives 8.0 and 2.0 °C, and
        // humidity 50 with 10 gives 60.0 and 40.0 %. In Fahrenheit, 8 °C is 46.4 and 2 °C is 35.6.
        // The 0.5 °C offset is a difference, so it becomes 0.9. FACTORY_ID and ACTIVE_CODE are
        // shown joined in s5. Flags of -1 show as X and 0 as -, and an ALARM_FREQ of af shows the
        // immediate text.
        const QStringList trh{"LAB",
                              "01",
                              "TRH",
                              "VACCINE FRIDGE, BACK ROOM BY THE SINK",
                              "KV0123456789ABCDEFGHIJZYXWVUTSRQPONMLKJIHGFE",
                              "8.0° C",
                              "2.0° C",
                              "0.5° C",
                              "60.0 %",
                              "40.0 %",
                              "1.5 %",
                              "46.4° F",
                              "35.6° F",
                              "0.9° F",
                              "0 = Immediately on Exception",
                              "11/30/2026 07:00 ADMIN",
                              "X",
                              "X",
                              "X",
                              "X",
                              "-"};
        QCOMPARE(allFields(*s), trh);
        // Texts longer than their boxes show their beginnings.
        for (const char* name : {"s4", "s5"})
            QCOMPARE(s->get<QLineEdit>(name)->cursorPosition(), 0);
        for (const char* name : {"s11", "s12", "s13", "label_s11", "audible_box", "phone_box",
                                 "email_box", "Alarm_freq", "Label_freq", "Label9", "F3"})
            QVERIFY2(!s->hidden(name), name);
        // The View found its record: bar at 100, a second, then hidden.
        QVERIFY(s->hidden("dataserver") && s->hidden("ProgressBar2"));
        // The View pauses only in whole seconds, so the total is a multiple of 1000 ms.
        QCOMPARE(s->services.pause.totalMs() % 1000, 0);

        // Next moves to 02, where expected 21.5 plus deviation 2 gives 23.5 °C, or 74.3 °F; a zero
        // offset shows as 0° F with no decimal.
        s->get<QPushButton>("Button1")->click();
        QCOMPARE(s->text("s1"), QString("02"));
        QCOMPARE(s->text("s3"), QString("T"));
        QCOMPARE(s->text("s6"), QString("23.5° C"));
        QCOMPARE(s->text("F1"), QString("74.3° F"));
        QCOMPARE(s->text("F3"), QString("0° F"));
        QCOMPARE(s->text("Alarm_freq"), QString("120"));
        QVERIFY(!s->checked("status_box") && !s->checked("alarm_box"));
        for (const char* name : {"s11", "s12", "s13", "label_s12", "audible_box", "phone_box",
                                 "email_box", "Alarm_freq", "Label_freq"})
            QVERIFY2(s->hidden(name), name);
        // For a T the calibration row s8 stays shown.
        QVERIFY(!s->hidden("s8"));

        // Sensor 03 is a THS: its -1.5 °C offset shows as -2.7 °F, and the phone option is shown
        // because its alarm is on.
        s->get<QPushButton>("Button1")->click();
        QCOMPARE(s->text("s4"), QString("FREEZER"));
        QCOMPARE(s->text("F3"), QString("-2.7° F"));
        QVERIFY(!s->hidden("phone_box"));
        // Two Prev clicks return to 01; a third, at the start of the list, reports the start in a
        // box.
        s->get<QPushButton>("Button2")->click();
        s->get<QPushButton>("Button2")->click();
        QCOMPARE(s->text("s1"), QString("01"));
        s->get<QPushButton>("Button2")->click();
        QCOMPARE(s->dialogs().texts(), QStringList{"Start of Sensor List"});
    }

    // The indicator through an activation: the department load (25, 45), its sensor load
    // (65, 75), the sensor load again (25, 55), the View of the first sensor (75, then 100,
    // a second) and hidden.
    void theIndicatorFollowsTheLoads()
    {
        arrangeServer();
        auto s = screen("mySQL");
        // The valueChanged signal records every value the progress bar takes.
        QStringList bar;
        connect(s->get<QProgressBar>("ProgressBar2"), &QProgressBar::valueChanged, this,
                [&bar](int value) { bar << QString::number(value); });
        s->window.FormActivate();
        QCOMPARE(bar, QStringList({"25", "45", "65", "75", "25", "55", "75", "100"}));
        // Exactly one second of pause, the hold at 100 after the View.
        QCOMPARE(s->services.pause.totalMs(), 1000);
        QVERIFY(s->hidden("dataserver") && s->hidden("ProgressBar2"));
        // A sensor not on file leaves the indicator as it stands.
        s->get<QLabel>("dataserver")->show();
        s->get<QProgressBar>("ProgressBar2")->show();
        s->typeSensor("77");
        s->get<QPushButton>("SpeedButton2")->click();
        QVERIFY(!s->hidden("dataserver") && !s->hidden("ProgressBar2"));
        // The View of an unknown ID last set the bar to 85 and stopped there.
        QCOMPARE(bar.last(), QString("85"));
    }

    // A hint keeps its CR LF; the tool-tip shows its lines.
    void hintsShowTheirLines()
    {
        arrangeServer();
        auto s = screen("mySQL");
        // A long hide pause keeps the tool-tip up while QTRY_COMPARE polls.
        setHintHidePause(*qApp, 30000);
        s->window.show();
        QWidget* box = s->get<QCheckBox>("status_box");
        // A ToolTip help event sent straight to the box shows its tool-tip without any hovering.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &help);
        QTRY_COMPARE(QToolTip::text(),
                     QString("CHECK BOX IF SENSOR IS ACTIVE\n AND YOU WANT DATA COLLECTED "));
        QVERIFY(box->toolTip().contains("\r\n"));
    }

    // A typed ID is viewed in the chosen department; one not on file changes nothing.
    void viewsATypedSensorId_data() { test::addBranchRows(); }
    void viewsATypedSensorId()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // CLINIC sorts first, so activation shows its sensor 01.
        s->window.FormActivate();
        QCOMPARE(s->text("s4"), QString("CLINIC FRIDGE"));
        s->dialogs().clear();
        s->typeSensor("99x");
        QCOMPARE(s->text("s1"), QString("99X")); // upper case, three characters at most
        // CLINIC has no sensor 0. The fields are snapshotted so the test can show that the failed
        // View changes none of them.
        s->typeSensor("0");
        const QStringList before = allFields(*s);
        s->get<QPushButton>("SpeedButton2")->click();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR NOT ON FILE"});
        QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Information);
        QCOMPARE(allFields(*s), before);

        // Setting the department combo's text without an activation is enough for View to search
        // LAB.
        s->combo("dept")->setEditText("LAB");
        s->typeSensor("03");
        s->get<QPushButton>("SpeedButton2")->click();
        QCOMPARE(s->text("s4"), QString("FREEZER"));
        QCOMPARE(s->text("s3"), QString("THS"));
    }

    // On the SQL Server branch an offset that cannot be read is reported by the command
    // that ran View, and the rest of the row is shown all the same: the previous sensor's
    // active and alarm settings never stay. MySQL says "ERROR 216: ".
    void anUnreadableOffsetStillShowsTheRest_data()
    {
        // Each row gives the branch, the sensor with the bad offset (04 holds NULL, 05 the text
        // abc), how that sensor is reached, the expected box kind and the expected text.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString null = "'' is not a valid floating point value";
        const QString text = "'abc' is not a valid floating point value";
        QTest::newRow("MySQL, NULL, Next")
            << "mySQL"
            << "04"
            << "next" << int(DialogKind::Plain) << "ERROR 216: " + null;
        QTest::newRow("MySQL, text, pick")
            << "mySQL"
            << "05"
            << "pick" << int(DialogKind::Plain) << "ERROR 216: " + text;
        QTest::newRow("SQL Server, NULL, Next") << "ODBC driver name"
                                                << "04"
                                                << "next" << int(DialogKind::Error) << null;
        QTest::newRow("SQL Server, text, View") << "ODBC driver name"
                                                << "05"
                                                << "view" << int(DialogKind::Error) << text;
        QTest::newRow("SQL Server, NULL, pick")
            << "ODBC driver name"
            << "04"
            << "pick" << int(DialogKind::Plain) << "ERROR 208:" + null;
    }
    void anUnreadableOffsetStillShowsTheRest()
    {
        QFETCH(QString, way);
        QFETCH(QString, sensor);
        QFETCH(QString, command);
        QFETCH(int, kind);
        QFETCH(QString, message);
        arrangeServer();
        auto s = screen(way);
        s->window.FormActivate();
        s->pickDepartment("LAB");
        // The "THS" before it is active, alarmed and phones.
        s->pickSensor("03");
        QVERIFY(s->checked("status_box") && s->checked("alarm_box") && s->checked("phone_box"));
        s->dialogs().clear();
        // For next, the sensor just before the target is picked first (03 before 04, 04 before
        // 05). The boxes are cleared again because picking 04 reports its own offset.
        if (command == "next") {
            s->pickSensor(sensor == "04" ? "03" : "04");
            s->dialogs().clear();
            s->get<QPushButton>("Button1")->click();
        } else if (command == "pick") {
            s->pickSensor(sensor);
        } else {
            s->typeSensor(sensor);
            s->get<QPushButton>("SpeedButton2")->click();
        }
        QCOMPARE(s->dialogs().texts(), QStringList{message});
        QCOMPARE(int(s->dialogs().boxes().first().kind), kind);
        QCOMPARE(s->text("s1"), sensor);
        // s8 shows the raw offset text, which is empty for NULL, and F3 shows no number. F1 is 4 +
        // 2 = 6 °C, or 42.8 °F.
        QCOMPARE(s->text("s8"), (sensor == "04" ? QString() : QString("abc")) + "° C");
        QCOMPARE(s->text("F3"), QString("° F"));
        QCOMPARE(s->text("F1"), QString("42.8° F"));
        // Every flag of 04 and 05 is 0, so these unticked boxes prove that the ticks of 03 were
        // replaced.
        QVERIFY(!s->checked("status_box"));
        QVERIFY(!s->checked("alarm_box"));
        QVERIFY(!s->checked("phone_box"));
        QVERIFY(s->hidden("phone_box") && s->hidden("Alarm_freq"));
        // The hidden alarm frequency still holds the row's raw ALARM_FREQ.
        QCOMPARE(s->text("Alarm_freq"), QString(sensor == "04" ? "15" : "30"));
        QCOMPARE(s->text("d1"), QString(sensor == "04" ? "NULL ROW" : "TEXT ROW"));
    }

    // Next past the last sensor says so and resets; a View then finds nothing until a
    // department is chosen again. Clear View resets the same way.
    void theEndOfTheListResets_data() { test::addBranchRows(); }
    void theEndOfTheListResets()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        s->window.FormActivate();
        s->pickDepartment("LAB");
        // 05 is the last LAB sensor, so Next runs past the end.
        s->pickSensor("05");
        s->dialogs().clear();
        s->get<QPushButton>("Button1")->click();
        QCOMPARE(s->dialogs().texts(), QStringList{"NO MORE SENSORS"});
        // In the reset state the texts are empty except for the unit-only values, the zero values
        // and the frequency text. The status box is ticked and the other boxes are clear.
        const QStringList reset{"",   "",    "",     "",    "",
                                "",   "",    "0° C", "",    "",
                                "0%", "° F", "° F",  "° F", "0 = Immediately on Exception",
                                "",   "X",   "-",    "-",   "-",
                                "-"};
        QCOMPARE(allFields(*s), reset);
        QVERIFY(s->hidden("s11") && s->hidden("Alarm_freq"));
        QVERIFY(!s->hidden("s8") && !s->hidden("F3"));
        s->dialogs().clear();
        // The department was reset as well, so even 01 is not found.
        s->typeSensor("01");
        s->get<QPushButton>("SpeedButton2")->click();
        QCOMPARE(s->dialogs().texts(), QStringList{"SENSOR NOT ON FILE"});

        // Picking LAB again shows its first sensor; Clear View then brings back the same reset
        // state.
        s->pickDepartment("LAB");
        QCOMPARE(s->text("s1"), QString("01"));
        s->get<QPushButton>("SpeedButton5")->click();
        QCOMPARE(allFields(*s), reset);
    }

    // A department without sensors says "NO MORE SENSORS" once per activation: the window's
    // own box does not count as coming from another window.
    void noSensorsSaysSoOncePerActivation()
    {
        arrangeServer();
        // CLINIC sorts first, so without its sensors the first activation lands on an empty
        // department.
        runOnServer("DELETE FROM SENSORS WHERE DEPT = 'CLINIC'");
        auto s = screen("mySQL");
        QWidget mainWindow;
        QDialog box(&s->window);
        mainWindow.resize(100, 100);
        mainWindow.show();
        // The main window is active first, so showing the setup window counts as an activation
        // from another window and raises the message.
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        s->window.show();
        QTRY_COMPARE(s->dialogs().texts(), QStringList{"NO MORE SENSORS"});
        // The window manager's activation of the new window is no return to it.
        QVERIFY(QTest::qWaitForWindowActive(&s->window));
        QTest::qWait(20);
        QCOMPARE(s->dialogs().texts(), QStringList{"NO MORE SENSORS"});
        auto* tracker = s->window.findChild<ActivationTracker*>();
        QVERIFY(tracker);
        box.resize(100, 100);
        box.show();
        // Three bounces of focus between the window and its own dialog raise no new box.
        for (int i = 0; i < 3; ++i) {
            tracker->focusChanged(box.windowHandle());
            tracker->focusChanged(s->window.windowHandle());
        }
        QCOMPARE(s->dialogs().texts(), QStringList{"NO MORE SENSORS"});
        // Coming back from the main window reloads and resets, what was shown is gone.
        s->pickDepartment("LAB");
        QCOMPARE(s->text("s1"), QString("01"));
        // Focus coming from the main window reloads: the message comes once more, and the
        // department and the type are cleared.
        tracker->focusChanged(mainWindow.windowHandle());
        tracker->focusChanged(s->window.windowHandle());
        QCOMPARE(s->dialogs().texts(), QStringList({"NO MORE SENSORS", "NO MORE SENSORS"}));
        QCOMPARE(s->text("dept"), QString());
        QCOMPARE(s->text("s3"), QString());
    }

    // A sensor list that cannot be loaded: MySQL says "ERROR 226: ", the SQL Server branch
    // reports through the command (204 when a department is picked).
    void aFailedSensorListIsNumbered_data() { test::addBranchRows(); }
    void aFailedSensorListIsNumbered()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        s->window.FormActivate();
        // Dropping the table after activation makes each later sensor load fail, while the window
        // keeps the lists it already has.
        runOnServer("DROP TABLE SENSORS");
        s->dialogs().clear();
        s->pickDepartment("LAB");
        // Next then steps on in the list it kept, past its only sensor.
        const QStringList texts = s->dialogs().texts();
        // One error box, then NO MORE SENSORS, because Next steps past the only sensor in the kept
        // list.
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.last(), QString("NO MORE SENSORS"));
        QVERIFY2(texts.first().startsWith(way == "mySQL" ? "ERROR 226: " : "ERROR 204:"),
                 qPrintable(texts.first()));
        // A text longer than 11 characters holds more than the bare code prefix.
        QVERIFY(texts.first().size() > 11);
        QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Plain);
        // The list it had stays.
        QCOMPARE(items(*s->combo("s1")), QStringList{"01"});

        // Opening either list: 207 for the sensors, 206 for the departments (whose load
        // loads the sensors too).
        s->dialogs().clear();
        // Opening either popup reloads its list, so each opening reports one failure.
        for (const char* name : {"s1", "dept"}) {
            s->combo(name)->showPopup();
            s->combo(name)->hidePopup();
        }
        const QStringList opened = s->dialogs().texts();
        QCOMPARE(opened.size(), 2);
        if (way == "mySQL") {
            QVERIFY(opened.at(0).startsWith("ERROR 226: ") &&
                    opened.at(1).startsWith("ERROR 226: "));
        } else {
            QVERIFY2(opened.at(0).startsWith("ERROR 207:"), qPrintable(opened.at(0)));
            QVERIFY2(opened.at(1).startsWith("ERROR 206:"), qPrintable(opened.at(1)));
        }
    }

    void popupsShowTheirTexts()
    {
        arrangeServer();
        auto s = screen("mySQL");
        s->window.show();
        QTRY_COMPARE(s->text("s1"), QString("01")); // the first activation
        s->dialogs().clear();
        // A click on s8, a click on Label17 and a double-click in the sensor edit each show an
        // information box whose lines are separated by CR alone.
        QTest::mouseClick(s->get<QLineEdit>("s8"), Qt::LeftButton);
        QTest::mouseClick(s->get<QLabel>("Label17"), Qt::LeftButton);
        QTest::mouseDClick(s->combo("s1")->lineEdit(), Qt::LeftButton);
        QCOMPARE(s->dialogs().texts(),
                 QStringList({"IF YOUR SENSOR IS NOT EQUAL TO A NIST STANDARD\r"
                              "THEN USE THIS BOX TO ENTER IN OFFSET IN °C\r"
                              "IF YOUR SENSOR READING IS BELOW THE NIST STANDARD\r"
                              "THEN ENTER IN A NEGATIVE NUMBER",
                              "CHECK BOX IF YOU WANT TO ACTIVATE SENSOR\r"
                              "AND SEND READINGS TO DATABASE",
                              "TYPE IN A UNIQUE ID FROM 00-99\r"
                              "FOR THE SENSOR YOU ARE ENTERING"}));
        for (const auto& box : s->dialogs().boxes())
            QCOMPARE(box.kind, DialogKind::Information);
    }

    // Ticking the boxes and stepping through the list leaves the table as it was.
    void writesNothing()
    {
        arrangeServer();
        // Reads the result of MySQL's CHECKSUM TABLE, whose second column is the checksum, on the
        // separately named connection that cleanup removes. Each step runs only if the one before
        // it succeeded.
        const auto checksum = [this] {
            QSqlDatabase db = test::directConnection(m_server, database, "arrange");
            QSqlQuery q(db);
            (void)(db.open() && q.exec("CHECKSUM TABLE SENSORS") && q.next());
            return q.value(1).toLongLong();
        };
        const qlonglong before = checksum();
        auto s = screen("ODBC driver name");
        s->window.FormActivate();
        s->pickDepartment("LAB");
        // The test ticks the boxes, clicks Next six times over five sensors so it runs past the
        // end, and then exits; the checksum must stay the same.
        for (const char* name : {"status_box", "alarm_box", "phone_box"})
            s->get<QCheckBox>(name)->click();
        for (int i = 0; i < 6; ++i)
            s->get<QPushButton>("Button1")->click();
        s->window.exit_btnClick();
        QCOMPARE(checksum(), before);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(TestSensorSetup)
#include "test_sensor_setup.moc"
