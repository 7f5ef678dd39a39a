/*
 * Tests the pieces a screen is built from: ScreenFrame, which sets the window's conventions, Enter
 * handling and printing; SensorPickers, which fills a department and a sensor combo box from the
 * database and steps through sensors; ConnectingIndicator, which shows load progress; and
 * ActivationTracker, which reloads when focus comes back from another window of the program.
 * FrameWindow wires these up as a real screen does, with callbacks that count views, end actions,
 * blankings and activations. Database tests rebuild a server database through arrangeServer, and
 * many of them run once for each branch row added by addBranchRows, building the installation for
 * that way. RecordingDialogs records boxes instead of showing them, and NoPause records pauses
 * without waiting.
 */
#include "DemoInstallation.h"
#include "DemoWriter.h"
#include "common/ActivationTracker.h"
#include "common/ConnectingIndicator.h"
#include "common/DecimalText.h"
#include "common/DropDownComboBox.h"
#include "common/Pause.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "support/RecordingDialogs.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::TestServer;

namespace {

// The fixture pads one REG name with blanks to test trimming, and adds departments containing "_"
// and an "X" in the same place so that a LIKE pattern with an unescaped "_" would match both.
// STATUS_FLAG -1 marks an active sensor; LAB's sensor '02' has 0 and is inactive.
const char* const fixtureRows[] = {
    "INSERT INTO REG (REG_NAME, DEPT) VALUES ('  LAB  ', 'LAB'), ('PHARMACY', 'PHARMACY'), "
    "('LAB_1', 'LAB_1'), ('LABX1', 'LABX1')",
    "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, STATUS_FLAG) VALUES "
    "('00', 'LAB', 'T', -1), ('01', 'LAB', 'TRH', -1), ('02', 'LAB', 'THS', 0), "
    "('00', 'PHARMACY', 'T', -1), ('10', 'LAB_1', 'T', -1), ('11', 'LAB_1', 'T', -1), "
    "('20', 'LABX1', 'T', -1)",
};

// A small screen made of the frame's pieces, as a real screen would use them.
class FrameWindow : public QWidget
{
public:
    // The pickers' callbacks read pickers through this, which is safe only because they run after
    // construction has finished. The indicator goes to the pickers only when the options ask for
    // it on sensor loads; otherwise the loads leave the indicator alone.
    FrameWindow(Tds& ds, Dialogs& dialogs, Pause& pause, SensorPickers::Options options)
    {
        resize(600, 300);
        top_panel = new QWidget(this);
        top_panel->setObjectName("top_panel");
        top_panel->setGeometry(0, 0, 600, 40);
        dataserver = new QLabel("Connecting...", top_panel);
        dataserver->setObjectName("dataserver");
        ProgressBar2 = new QProgressBar(top_panel);
        ProgressBar2->setObjectName("ProgressBar2");
        dept = new DropDownComboBox(this);
        dept->setObjectName("dept");
        dept->setEditable(true);
        dept->setGeometry(10, 60, 200, 24);
        s1 = new DropDownComboBox(this);
        s1->setObjectName("s1");
        s1->setGeometry(220, 60, 60, 24);
        note = new QLineEdit(this);
        note->setObjectName("note");
        note->setGeometry(300, 60, 100, 24);
        auto* bottom = new QWidget(this);
        bottom->setObjectName("bottom_panel");
        bottom->setGeometry(0, 250, 600, 50);
        // The frame takes the top and bottom panels; the printing test shows that a double-click
        // on the top panel prints the window.
        frame = new ScreenFrame(*this, top_panel, bottom, dialogs, {});
        indicator = std::make_unique<ConnectingIndicator>(*dataserver, *ProgressBar2, pause);
        pickers = new SensorPickers(
            *this, *dept, s1, ds, dialogs, options,
            {.view = [this] { views << pickers->department() + "/" + pickers->sensorId(); },
             .endOfList = [this] { ++endActions; },
             .beforeStep = [this] { ++blankings; }},
            options.indicatorOnSensorLoad ? indicator.get() : nullptr);
        // The tracker counts activations in place of a screen's reload.
        tracker = new ActivationTracker(*this, [this] { ++activations; });
    }

    QWidget* top_panel;
    QLabel* dataserver;
    QProgressBar* ProgressBar2;
    DropDownComboBox* dept;
    DropDownComboBox* s1;
    QLineEdit* note;
    ScreenFrame* frame;
    std::unique_ptr<ConnectingIndicator> indicator;
    SensorPickers* pickers;
    ActivationTracker* tracker;
    // Each view records "department/sensor", so a view with no sensor chosen shows as "LAB/".
    QStringList views;
    int endActions = 0;
    int blankings = 0;
    int activations = 0;
};

// Lists every item text of a combo box in index order; an empty box gives an empty list.
QStringList items(const QComboBox& box)
{
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result << box.itemText(i);
    return result;
}

} // namespace

class TestScreenFrame : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // ODBC settings written here live as long as the test object, because initTestCase points the
    // ODBC ini at this folder for the whole run.
    QTemporaryDir m_odbcIni;

    // Every call recreates the database, so no test sees another's rows; with withRows false the
    // tables are left empty.
    void arrangeServer(bool withRows = true)
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, "kelvra_frame");
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        if (withRows)
            for (const char* rows : fixtureRows)
                QVERIFY2(q.exec(rows), qPrintable(q.lastError().text()));
    }

    // Members are destroyed in reverse order, so the window goes before the pause, the dialogs and
    // the installation it refers to.
    struct Screen
    {
        std::unique_ptr<test::Installation> installation;
        test::RecordingDialogs dialogs;
        NoPause pause;
        std::unique_ptr<FrameWindow> window;
    };

    std::unique_ptr<Screen> screen(const QString& way, SensorPickers::Options options = {})
    {
        auto s = std::make_unique<Screen>();
        s->installation = test::installationAt(way, m_server, "kelvra_frame");
        s->window =
            std::make_unique<FrameWindow>(*s->installation->ds, s->dialogs, s->pause, options);
        // ScreenFrame turns on delete-on-close; it is turned off because the unique_ptr owns the
        // window and would otherwise delete it a second time.
        s->window->setAttribute(Qt::WA_DeleteOnClose, false);
        return s;
    }

private slots:
    void initTestCase() { test::useOdbcIniIn(m_odbcIni.path()); }
    void cleanup() { QSqlDatabase::removeDatabase("arrange"); }

    void followsTheWindowConventions()
    {
        test::RecordingDialogs dialogs;
        QWidget window;
        window.resize(700, 400);
        // Null top and bottom panels are accepted; the window size set beforehand becomes its
        // fixed size.
        ScreenFrame frame(window, nullptr, nullptr, dialogs, {});
        QCOMPARE(window.windowTitle(), QString("Veltrin® SP"));
        QCOMPARE(window.minimumSize(), QSize(700, 400));
        QCOMPARE(window.maximumSize(), QSize(700, 400));
        QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The centres are compared in tens of pixels, leaving room for frame and rounding
        // differences on the platform.
        QCOMPARE(window.geometry().center().x() / 10, area.center().x() / 10);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
    }

    void listsDepartmentsTrimmedAndQueriesThemTrimmed_data() { test::addBranchRows(); }
    void listsDepartmentsTrimmedAndQueriesThemTrimmed()
    {
        QFETCH(QString, way);
        arrangeServer();
        const auto s = screen(way);
        // load_depts returns false when the query fails (see aFailedLoadKeepsThePicker).
        QVERIFY(s->window->pickers->load_depts());
        // The padded '  LAB  ' shows as "LAB"; "LABX1" comes before "LAB_1" because 'X' sorts
        // before '_'. The first department becomes current, and at most three rows are shown at
        // once.
        QCOMPARE(items(*s->window->dept), QStringList({"LAB", "LABX1", "LAB_1", "PHARMACY"}));
        QCOMPARE(s->window->dept->currentText(), QString("LAB"));
        QCOMPARE(s->window->dept->maxVisibleItems(), 3);
        // Load_s1 reads the sensors of the department in the picker's text.
        QVERIFY(s->window->pickers->Load_s1());
        // Active sensors only; no sensor chosen after the load.
        QCOMPARE(items(*s->window->s1), QStringList({"00", "01"}));
        QCOMPARE(s->window->s1->currentIndex(), -1);
        QCOMPARE(s->window->pickers->sensorId(), QString());
        QCOMPARE(s->window->s1->maxVisibleItems(), 10);
    }

    void anEmptyRegLeavesThePickersEmpty_data() { test::addBranchRows(); }
    void anEmptyRegLeavesThePickersEmpty()
    {
        QFETCH(QString, way);
        arrangeServer(false);
        const auto s = screen(way, {.nextGuard = true});
        // A stale item proves that a load clears the picker even when REG returns no rows.
        s->window->dept->addItem("OLD");
        QVERIFY(s->window->pickers->load_depts());
        QCOMPARE(s->window->dept->count(), 0);
        QCOMPARE(s->window->dept->currentText(), QString());
        QVERIFY(s->window->pickers->Load_s1());
        QCOMPARE(s->window->s1->count(), 0);
        // A guarded screen stops without a word.
        s->window->pickers->next_btnClick();
        QVERIFY(s->dialogs.boxes().isEmpty());
        QVERIFY(s->window->views.isEmpty());
    }

    void aFailedLoadKeepsThePicker()
    {
        arrangeServer();
        const auto s = screen("mySQL");
        QVERIFY(s->window->pickers->load_depts());
        // A second connection named "arrange" drops REG behind the pickers' back so that the next
        // load fails; cleanup removes the connection again.
        QSqlDatabase db = test::directConnection(m_server, "kelvra_frame", "arrange");
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("DROP TABLE REG"));
        // A failed load returns false, keeps the four departments already listed and shows no box.
        QVERIFY(!s->window->pickers->load_depts());
        QCOMPARE(s->window->dept->count(), 4);
        QVERIFY(s->dialogs.boxes().isEmpty());
    }

    // On the demo installation: every department listed trimmed, each one's active sensors
    // stepped through in order, the closed department without any.
    void stepsThroughTheDemoInstallation_data() { test::addBranchRows(); }
    void stepsThroughTheDemoInstallation()
    {
        QFETCH(QString, way);
        // The demo installation is generated for a fixed end date, so its departments and sensors
        // are the same on every run.
        QVERIFY(test::recreateDatabase(m_server, "kelvra_frame"));
        const demo::DemoInstallation installation =
            demo::generateDemoInstallation({.endDate = QDate(2026, 12, 11)});
        {
            demo::DemoWriter writer;
            QVERIFY2(writer.open({m_server.host, m_server.port, m_server.user, m_server.password,
                                  "kelvra_frame"}),
                     qPrintable(writer.errorText()));
            QVERIFY2(writer.write(installation), qPrintable(writer.errorText()));
        }
        QStringList departments;
        QMap<QString, QStringList> activeSensors;
        // The expected lists come from the demo data itself: department names trimmed, and only
        // sensors with status -1, grouped under the trimmed department.
        for (const demo::RegRow& reg : installation.reg)
            departments << trimmedOfBlanks(reg.regName);
        for (const demo::SensorRow& sensor : installation.sensors)
            if (sensor.statusFlag == -1)
                activeSensors[trimmedOfBlanks(sensor.dept)] << sensor.sensorId;
        departments.sort();
        QVERIFY(activeSensors.size() < departments.size()); // a department without any

        const auto s = screen(way);
        FrameWindow& w = *s->window;
        QVERIFY(w.pickers->load_depts());
        QStringList listed = items(*w.dept);
        listed.sort();
        QCOMPARE(listed, departments);
        // For each department, Deptclick shows its first sensor and each further Next shows one
        // more, so a list of n sensors takes n − 1 Nexts; a department without sensors shows
        // nothing and raises no box.
        for (int d = 0; d < w.dept->count(); ++d) {
            const QString department = w.dept->itemText(d);
            w.dept->setCurrentIndex(d);
            w.views.clear();
            s->dialogs.clear();
            w.pickers->Deptclick();
            QStringList ids = activeSensors.value(department);
            for (int i = 1; i < ids.size(); ++i)
                w.pickers->next_btnClick();
            QStringList expected;
            ids.sort();
            for (const QString& id : ids)
                expected << department + "/" + id;
            QCOMPARE(w.views, expected);
            QVERIFY(s->dialogs.boxes().isEmpty());
        }
    }

    // Next after a load shows the first sensor; past the last one "NO MORE SENSORS" and the
    // screen's end action.
    void nextStepsThroughTheSensors_data() { test::addBranchRows(); }
    void nextStepsThroughTheSensors()
    {
        QFETCH(QString, way);
        arrangeServer();
        const auto s = screen(way);
        FrameWindow& w = *s->window;
        QVERIFY(w.pickers->load_depts());
        // beforeStep runs before each of the two views, so the blankings count matches the views.
        w.pickers->next_btnClick(); // the empty sensor picker loads first
        w.pickers->next_btnClick();
        QCOMPARE(w.views, QStringList({"LAB/00", "LAB/01"}));
        QCOMPARE(w.blankings, 2);
        // The third Next passes the last sensor: the information box appears, the end action runs
        // once and nothing more is viewed.
        w.pickers->next_btnClick();
        QCOMPARE(s->dialogs.texts(), QStringList{"NO MORE SENSORS"});
        QCOMPARE(s->dialogs.boxes().first().kind, DialogKind::Information);
        QCOMPARE(w.endActions, 1);
        QCOMPARE(w.views.size(), 2);
    }

    // The operator's picks: a department loads its sensors and shows the first; opening a list
    // reloads it; a picked sensor is viewed.
    void picksRunTheirHandlers_data() { test::addBranchRows(); }
    void picksRunTheirHandlers()
    {
        QFETCH(QString, way);
        arrangeServer();
        const auto s = screen(way);
        FrameWindow& w = *s->window;
        // The signals are emitted directly to stand in for the operator: opening the list loads
        // the departments, and activating PHARMACY (index 3) loads its sensors and views the
        // first.
        emit w.dept->droppingDown();
        QCOMPARE(w.dept->count(), 4);
        w.dept->setCurrentIndex(3);
        emit w.dept->activated(3);
        QCOMPARE(w.views, QStringList{"PHARMACY/00"});

        // Clearing the list first shows that opening it reloads it rather than keeping the old
        // items.
        w.s1->clear();
        emit w.s1->droppingDown();
        QCOMPARE(items(*w.s1), QStringList{"00"});
        w.s1->setCurrentIndex(0);
        emit w.s1->activated(0);
        QCOMPARE(w.views, QStringList({"PHARMACY/00", "PHARMACY/00"}));
        // Selections the program makes are no picks.
        w.dept->setCurrentIndex(0);
        QCOMPARE(w.views.size(), 2);
    }

    void aDepartmentPickCanWaitForAName()
    {
        arrangeServer();
        // With this pick an empty department name loads no sensors and views nothing; once a name
        // is typed, its sensors load and the first is shown.
        const auto s = screen(
            "mySQL", {.departmentPick = SensorPickers::DepartmentPick::LoadSensorsThenNextIfNamed});
        s->window->dept->setEditText("");
        s->window->pickers->Deptclick();
        QCOMPARE(s->window->s1->count(), 0);
        QVERIFY(s->window->views.isEmpty());
        s->window->dept->setEditText("LAB_1");
        s->window->pickers->Deptclick();
        QCOMPARE(s->window->views, QStringList{"LAB_1/10"});
    }

    void anUnguardedNextOnAnEmptyListSaysNoMore()
    {
        arrangeServer(false);
        // Without the guard, Next on an empty list runs the same end-of-list box as running past
        // the last sensor.
        const auto s = screen("mySQL", {.nextGuard = false});
        s->window->pickers->next_btnClick();
        QCOMPARE(s->dialogs.texts(), QStringList{"NO MORE SENSORS"});
    }

    void previousFollowsItsRule_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QStringList>("views");
        QTest::addColumn<QStringList>("boxes");
        // From the first sensor: rule A says so at once; rule B first shows no sensor.
        QTest::newRow("rule A") << int(PreviousRule::A) << QStringList{"LAB/00"}
                                << QStringList{"Start of Sensor List", "Start of Sensor List"};
        QTest::newRow("rule B") << int(PreviousRule::B) << QStringList{"LAB/00", "LAB/"}
                                << QStringList{"Start of Sensor List"};
    }

    void previousFollowsItsRule()
    {
        QFETCH(int, rule);
        QFETCH(QStringList, views);
        QFETCH(QStringList, boxes);
        arrangeServer();
        const auto s = screen("mySQL", {.previousRule = PreviousRule(rule)});
        FrameWindow& w = *s->window;
        QVERIFY(w.pickers->load_depts());
        // The first Next loads LAB's sensors and shows 00; both Previous presses then start from
        // the first sensor.
        w.pickers->next_btnClick();
        w.pickers->prev_btnClick();
        w.pickers->prev_btnClick();
        QCOMPARE(w.views, views);
        QCOMPARE(s->dialogs.texts(), boxes);
    }

    void ruleAFromNoSensorViewsAnEmptySensor()
    {
        // With default options, Previous when no sensor is chosen views the department with an
        // empty sensor and leaves the picker without a selection.
        arrangeServer();
        const auto s = screen("mySQL");
        QVERIFY(s->window->pickers->load_depts());
        QVERIFY(s->window->pickers->Load_s1());
        s->window->pickers->prev_btnClick();
        QCOMPARE(s->window->views, QStringList{"LAB/"});
        QCOMPARE(s->window->s1->currentIndex(), -1);
    }

    // A department holding "_" lists its own sensors only, on the list compared with like.
    void wildcardsInADepartmentMatchOnlyThemselves_data() { test::addBranchRows(); }
    void wildcardsInADepartmentMatchOnlyThemselves()
    {
        QFETCH(QString, way);
        arrangeServer();
        // The sensor-setup department list and the all-sensors list, which includes inactive
        // sensors, as the "inactive too" check shows.
        const auto s = screen(way, {.departments = DepartmentListKind::SensorSetup,
                                    .sensors = SensorListKind::AllSensors});
        // The edit text alone decides the department; load_depts is not called first.
        s->window->dept->setEditText("LAB_1");
        QVERIFY(s->window->pickers->Load_s1());
        QCOMPARE(items(*s->window->s1), QStringList({"10", "11"}));
        // "LAB" gets only its own three sensors, not those of LAB_1 or LABX1.
        s->window->dept->setEditText("LAB");
        QVERIFY(s->window->pickers->Load_s1());
        QCOMPARE(items(*s->window->s1), QStringList({"00", "01", "02"})); // inactive too
    }

    void enterInAnEditablePickerAddsNothing()
    {
        arrangeServer();
        const auto s = screen("mySQL");
        QVERIFY(s->window->pickers->load_depts());
        s->window->show();
        s->window->dept->setFocus();
        // Qt's editable combo box would normally insert the typed text on Return; the count
        // staying at four shows that this insert is kept from happening.
        s->window->dept->setEditText("NEW DEPT");
        QTest::keyClick(s->window->dept, Qt::Key_Return);
        QCOMPARE(s->window->dept->count(), 4);
    }

    void enterMovesTheFocusWhereTheScreenWantsIt()
    {
        test::RecordingDialogs dialogs;
        QWidget window;
        window.resize(300, 100);
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        second->move(0, 40);
        // With enterMovesFocus, Return moves to the next widget in tab order, here the second line
        // edit, which was created after the first.
        ScreenFrame frame(window, nullptr, nullptr, dialogs, {.enterMovesFocus = true});
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        // Focus only moves once the window is really active, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        first->setText("ABC");
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(first->text(), QString("ABC"));
    }

    // Sensor setup's loads move the bar 25, 45, 65, 75; a sensor load on its own 25, 55.
    void setupLoadsAdvanceTheIndicator()
    {
        arrangeServer();
        const auto s = screen("mySQL", {.departments = DepartmentListKind::SensorSetup,
                                        .sensors = SensorListKind::AllSensors,
                                        .indicatorOnSensorLoad = true});
        FrameWindow& w = *s->window;
        QVERIFY(w.pickers->load_depts());
        // load_depts leaves the bar at 45 and the sensor load at 75, the indicator still shown
        // until finish is called.
        QCOMPARE(w.indicator->percent(), 45);
        QVERIFY(w.pickers->Load_s1());
        QCOMPARE(w.indicator->percent(), 75);
        QVERIFY(w.indicator->isShown());
        // finish asks the pause for one second, which NoPause only records, so the test does not
        // wait.
        w.indicator->finish();
        QCOMPARE(s->pause.totalMs(), 1000);
        QVERIFY(w.pickers->Load_s1());
        QCOMPARE(w.indicator->percent(), 55);
    }

    void theIndicatorShowsLoadsAndWaitsASecondAtTheEnd()
    {
        QLabel label;
        QProgressBar bar;
        NoPause pause;
        // The label and bar start hidden and appear only on show.
        ConnectingIndicator indicator(label, bar, pause);
        QVERIFY(label.isHidden());
        QVERIFY(bar.isHidden());
        indicator.show(25);
        QVERIFY(!label.isHidden());
        QCOMPARE(indicator.percent(), 25);
        indicator.setPercent(45);
        // finish sets the bar to 100, pauses one second and hides both widgets.
        indicator.finish();
        QCOMPARE(indicator.percent(), 100);
        QCOMPARE(pause.totalMs(), 1000);
        QVERIFY(label.isHidden());
        QVERIFY(bar.isHidden());
    }

    // Reloads only when another window of the program was active before: not after the
    // window's own box, not when coming back from another application.
    void activationFollowsWhereTheFocusCameFrom()
    {
        test::RecordingDialogs dialogs;
        NoPause pause;
        QWidget mainWindow;
        QWidget screenWindow;
        int activations = 0;
        ActivationTracker tracker(screenWindow, [&] { ++activations; });
        // The dialog is a child of the screen window, standing for the window's own message box.
        QDialog box(&screenWindow);
        screenWindow.resize(100, 100);
        screenWindow.show();
        // Activation arrives through the event loop, so the first count is waited for instead of
        // read at once.
        QTRY_COMPARE(activations, 1); // the first show
        for (QWidget* w : {&mainWindow, static_cast<QWidget*>(&box)}) {
            w->resize(100, 100);
            w->show();
        }
        QTest::qWait(50);
        // Resetting the count keeps focus changes made by the window system while showing the
        // other windows out of the checks below.
        activations = 1; // whatever the platform's own focus changes did meanwhile
        QWindow* screenHandle = screenWindow.windowHandle();

        // focusChanged is called directly with window handles in pairs of where focus was and
        // where it went: from the own box, from nothing (another application) and from the main
        // window; only the last reloads.
        tracker.focusChanged(box.windowHandle());
        tracker.focusChanged(screenHandle);
        QCOMPARE(activations, 1);

        tracker.focusChanged(nullptr);
        tracker.focusChanged(screenHandle);
        QCOMPARE(activations, 1);

        tracker.focusChanged(mainWindow.windowHandle());
        tracker.focusChanged(screenHandle);
        QCOMPARE(activations, 2);
    }

    void printsTheWindowOnTheDefaultPrinter_data()
    {
        QTest::addColumn<bool>("hasDefault");
        QTest::newRow("default printer") << true;
        QTest::newRow("no default printer: the dialog asks") << false;
    }

    void printsTheWindowOnTheDefaultPrinter()
    {
        QFETCH(bool, hasDefault);
        QTemporaryDir dir;
        test::RecordingDialogs dialogs;
        dialogs.setPdfPath(dir.filePath("window.pdf"));
        // Without a default printer the printer dialog is asked once; with one it is never shown.
        dialogs.setNoDefaultPrinter(!hasDefault);
        QWidget window;
        window.resize(400, 200);
        auto* top = new QWidget(&window);
        top->setGeometry(0, 0, 400, 40);
        ScreenFrame frame(window, top, nullptr, dialogs, {});
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        // A double-click on the top panel prints the window to the PDF path the dialogs hand out;
        // a non-empty file shows that something was drawn.
        QTest::mouseDClick(top, Qt::LeftButton);
        QVERIFY(QFileInfo(dir.filePath("window.pdf")).size() > 0);
        QCOMPARE(dialogs.printerDialogs(), hasDefault ? 0 : 1);
    }

    // On a 4800 x 6000 dot page at 600 dpi, from a screen of 96 dpi.
    void placesTheWindowImageOnThePage_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRect>("expected");
        const int fit = int(PrintScale::FitToPage);
        const int proportional = int(PrintScale::Proportional);
        // 96 to 600 dpi is a factor of 6.25. Fitting 800 × 400 to the 4800 width scales by 6,
        // giving 4800 × 2400 at the top left; 300 × 600 scaled by 10 to the 6000 height gives 3000
        // wide, centred at (4800 − 3000) / 2 = 900.
        QTest::newRow("fit, wide") << QSize(800, 400) << fit << QRect(0, 0, 4800, 2400);
        QTest::newRow("fit, tall") << QSize(300, 600) << fit << QRect(900, 0, 3000, 6000);
        // Proportional keeps the 6.25 factor: 384 × 192 becomes 2400 × 1200, centred at (4800 −
        // 2400) / 2 = 1200 and placed at the top.
        QTest::newRow("proportional, small")
            << QSize(384, 192) << proportional << QRect(1200, 0, 2400, 1200);
        // 800 pixels are 5000 dots: wider than the page, so it is fitted after all.
        QTest::newRow("proportional, too wide")
            << QSize(800, 400) << proportional << QRect(0, 0, 4800, 2400);
    }

    void placesTheWindowImageOnThePage()
    {
        QFETCH(QSize, image);
        QFETCH(int, scale);
        QFETCH(QRect, expected);
        // The image is placed inside the 4800 × 6000 dot page rectangle at 600 dpi, from a screen
        // of 96 dpi.
        QCOMPARE(windowImageRect(image, 96, {0, 0, 4800, 6000}, 600, PrintScale(scale)), expected);
    }
};

// Qt's test main creates the QApplication that the widget tests need and runs the slots in order.
QTEST_MAIN(TestScreenFrame)
#include "test_screen_frame.moc"
