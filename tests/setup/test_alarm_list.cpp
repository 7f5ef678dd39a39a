/*
 * Tests the alarm call list setup screen against a server database seeded with two departments, of
 * which only LAB has a call list with some NULL columns. Screen copies the test services' context
 * but replaces the pause with a recorder, so waits and ProgressBar2 values land in one ordered
 * log. Tests pick departments by emitting the combo's activated signal, then compare the 18 field
 * texts, the dialogs and the log. Failure tests drop tables or columns on the server to compare
 * what each database branch reports and what stays shown.
 */
#include "common/ActivationTracker.h"
#include "common/Pause.h"
#include "setup/SetupHarness.h"
#include "setup/TAlarmList_form.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::child;
using test::TestServer;

namespace {

// Database that arrangeServer recreates for each test that calls it.
const char* const database = "kelvra_alarm_list";

// CLINIC, the first department, has no call list; LAB's has NULL columns.
const char* const serverRows[] = {
    "INSERT INTO REG (REG_NAME, DEPT) VALUES ('LAB', 'LAB'), ('CLINIC', 'CLINIC')",
    "INSERT INTO CALLLIST (DEPT, PERSON1, PERSON2, PERSON3, PERSON4, PERSON5, NUMBER1, NUMBER2, "
    "NUMBER3, NUMBER4, NUMBER5, EMAIL1, EMAIL2, EMAIL3, EMAIL4, EMAIL5, TAPI_DEVICE, WAVEFILE, "
    "CHANGED) VALUES ('LAB', 'ANNA BELL', 'PAT O''NEIL', 'NIGHT DESK', NULL, NULL, "
    "'603-555-0101', '603-555-0102', '603-555-0199', NULL, NULL, 'anna@lab.example', NULL, "
    "'desk@lab.example', NULL, NULL, NULL, "
    "'C:\\\\Program Files\\\\Norvale_SP\\\\Sounds\\\\alarm.wav', '11/30/2026 07:00 ADMIN')",
};

// Records the indicator's bar and the waits in one sequence.
class RecordingPause final : public Pause
{
public:
    // Writes into Screen's log, so waits interleave in order with the progress values recorded
    // there.
    explicit RecordingPause(QStringList& log) : m_log(log) {}
    // Records the wait instead of sleeping, so the tests run without real delays.
    void wait(int milliseconds) override { m_log << QString("wait %1").arg(milliseconds); }

private:
    QStringList& m_log;
};

} // namespace

class TestAlarmList : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    QTemporaryDir m_odbcIni;

    void arrangeServer()
    {
        // fillFreshServerDatabase returns an empty string on success.
        const QString error = test::fillFreshServerDatabase(m_server, database, serverRows);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void runOnServer(const char* statement)
    {
        const QString error = test::runOnServer(m_server, database, statement);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    struct Screen
    {
        // Construction follows declaration order: services before context, log before the pause
        // that refers to it, and context before the window built from it.
        explicit Screen(std::unique_ptr<test::Installation> at)
            : installation(std::move(at)), services(installation->df, *installation->ds),
              context(withPause(services.context, pause)), window(context)
        {
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            // Every value ProgressBar2 takes is appended to the log as a number.
            QObject::connect(get<QProgressBar>("ProgressBar2"), &QProgressBar::valueChanged,
                             [this](int value) { log << QString::number(value); });
        }
        // Copies the context with the given pause in place of the original; formats is not one of
        // the constructor arguments, so it is copied afterwards.
        static AppContext withPause(const AppContext& from, Pause& pause)
        {
            AppContext context{from.dialogs, from.clock, pause,        from.screen, from.desktop,
                               from.df,      from.ds,    from.session, from.audit};
            context.formats = from.formats;
            return context;
        }

        template <typename T> T* get(const char* name) { return child<T>(window, name); }
        QString text(const char* name)
        {
            // A line edit's text if one has this name, otherwise a label's, so labels such as
            // top_label and dataserver can be read too.
            if (auto* edit = window.findChild<QLineEdit*>(name))
                return edit->text();
            return get<QLabel>(name)->text();
        }
        QStringList fields()
        {
            QStringList all;
            // 13 is skipped because the screen has no s13 edit, giving 17 edits plus d1, so 18
            // entries. The order is person names s1–s5, s6, the wave file s7, numbers s8–s12,
            // e-mails s14–s18 and the change stamp d1.
            for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18})
                all << text(qPrintable(QString("s%1").arg(k)));
            all << text("d1");
            return all;
        }
        bool indicatorHidden()
        {
            // The indicator counts as hidden only when both its caption and its bar are hidden.
            return get<QLabel>("dataserver")->isHidden() &&
                   get<QProgressBar>("ProgressBar2")->isHidden();
        }
        void pickDepartment(int index)
        {
            auto* dept = get<QComboBox>("dept");
            dept->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, so it is emitted here to run the screen's
            // department handler.
            emit dept->activated(index);
        }
        test::RecordingDialogs& dialogs() { return services.dialogs; }

        std::unique_ptr<test::Installation> installation;
        test::SetupServices services;
        QStringList log;
        RecordingPause pause{log};
        AppContext context;
        TAlarmList_form window;
    };

    std::unique_ptr<Screen> screen(const QString& way)
    {
        return std::make_unique<Screen>(test::installationAt(way, m_server, database));
    }

private slots:
    void initTestCase() { test::useOdbcIniIn(m_odbcIni.path()); }
    void cleanup() { QSqlDatabase::removeDatabase("arrange"); }

    void hasTheGivenControls()
    {
        arrangeServer();
        auto s = screen("mySQL");
        // 32767 is QLineEdit's default maximum length, so the edits keep the default.
        QCOMPARE(s->window.size(), QSize(655, 422));
        QCOMPARE(s->text("top_label"), QString("Alarm Call List"));
        QCOMPARE(s->text("dataserver"), QString("Connecting..."));
        QCOMPARE(s->get<QPushButton>("view_btn")->text(), QString("&View"));
        QCOMPARE(s->get<QPushButton>("clear_btn")->text(), QString("&Clear"));
        QCOMPARE(s->get<QPushButton>("exit_btn")->text(), QString("E&xit"));
        for (int k : {1, 5, 6, 7, 8, 12, 14, 18}) {
            auto* edit = s->get<QLineEdit>(qPrintable(QString("s%1").arg(k)));
            QVERIFY(edit->isReadOnly());
            QCOMPARE(edit->maxLength(), 32767);
        }
        QVERIFY(s->window.findChild<QLineEdit*>("s13") == nullptr);
        QVERIFY(s->indicatorHidden());
    }

    // The first department has no list; LAB's shows with its NULL columns empty, and the
    // indicator runs 65, 85, a second, 100, a second.
    void showsADepartmentsList_data() { test::addBranchRows(); }
    void showsADepartmentsList()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        // Activation loads departments and picks the first, CLINIC, whose missing list ends the
        // sequence at 65 with an information box and no waits.
        s->window.FormActivate();
        QCOMPARE(s->get<QComboBox>("dept")->currentText(), QString("CLINIC"));
        QCOMPARE(s->dialogs().texts(), QStringList{"NO INFORMATION STORED"});
        QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Information);
        QCOMPARE(s->log, QStringList({"25", "45", "65"}));
        QVERIFY(s->indicatorHidden());
        QCOMPARE(s->fields(), QStringList(18, QString()));

        s->log.clear();
        s->dialogs().clear();
        // LAB's list finishes the sequence: 85, a one-second wait, 100, then another wait.
        s->pickDepartment(1);
        QCOMPARE(s->dialogs().texts(), QStringList());
        QCOMPARE(s->fields(),
                 QStringList({"ANNA BELL", "PAT O'NEIL", "NIGHT DESK", "", "", "",
                              "C:\\Program Files\\Norvale_SP\\Sounds\\alarm.wav", "603-555-0101",
                              "603-555-0102", "603-555-0199", "", "", "anna@lab.example", "",
                              "desk@lab.example", "", "", "11/30/2026 07:00 ADMIN"}));
        QCOMPARE(s->log, QStringList({"85", "wait 1000", "100", "wait 1000"}));
        QVERIFY(s->indicatorHidden());
        // A long text shows its beginning.
        QCOMPARE(s->get<QLineEdit>("s7")->cursorPosition(), 0);

        // A department without a list empties what was shown.
        s->pickDepartment(0);
        QCOMPARE(s->dialogs().texts(), QStringList{"NO INFORMATION STORED"});
        QCOMPARE(s->fields(), QStringList(18, QString()));
    }

    // With the list on show, activation reloads and shows the first department's list.
    void activationRunsTheWholeSequence()
    {
        arrangeServer();
        // The list is moved to CLINIC, so the first department has one to show on activation.
        runOnServer("UPDATE CALLLIST SET DEPT = 'CLINIC'");
        auto s = screen("mySQL");
        // A second window that takes focus away and gives it back, so the screen can be activated
        // a second time.
        QWidget mainWindow;
        mainWindow.resize(100, 100);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        s->window.show();
        // Showing the screen activates it asynchronously, so the test polls until the list
        // appears.
        QTRY_COMPARE(s->text("s1"), QString("ANNA BELL"));
        QVERIFY(QTest::qWaitForWindowActive(&s->window));
        QCOMPARE(s->log, QStringList({"25", "45", "65", "85", "wait 1000", "100", "wait 1000"}));
        s->get<QPushButton>("clear_btn")->click();
        QCOMPARE(s->fields(), QStringList(18, QString()));
        // Reporting focus moving to the other window and back counts as a new activation, which
        // reloads the list emptied by Clear.
        auto* tracker = s->window.findChild<ActivationTracker*>();
        tracker->focusChanged(mainWindow.windowHandle());
        tracker->focusChanged(s->window.windowHandle());
        QCOMPARE(s->text("s1"), QString("ANNA BELL"));
        QCOMPARE(s->dialogs().texts(), QStringList());
    }

    // Picking the list's empty name only hides the indicator.
    void anEmptyDepartmentOnlyHidesTheIndicator()
    {
        arrangeServer();
        // A row with a blank department lands at index 0 of the list, pushing LAB to index 2.
        runOnServer("INSERT INTO REG (REG_NAME, DEPT) VALUES ('   ', '')");
        auto s = screen("mySQL");
        s->window.FormActivate();
        s->pickDepartment(2);
        QCOMPARE(s->text("s1"), QString("ANNA BELL"));
        // The indicator is shown by hand so that hiding it is observable.
        s->get<QLabel>("dataserver")->show();
        s->get<QProgressBar>("ProgressBar2")->show();
        s->dialogs().clear();
        s->log.clear();
        s->pickDepartment(0);
        QCOMPARE(s->get<QComboBox>("dept")->currentText(), QString());
        QVERIFY(s->indicatorHidden());
        QCOMPARE(s->text("s1"), QString("ANNA BELL"));
        QCOMPARE(s->dialogs().texts(), QStringList());
        QCOMPARE(s->log, QStringList());
    }

    // The SQL Server branch names the failures; MySQL ends silently. Both hide the indicator.
    void failuresByBranch_data() { test::addBranchRows(); }
    void failuresByBranch()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        s->window.FormActivate();
        s->pickDepartment(1);
        // The table is dropped after LAB is shown, so the fields still hold its values when View
        // fails.
        runOnServer("DROP TABLE CALLLIST");
        s->dialogs().clear();
        s->get<QPushButton>("view_btn")->click();
        QVERIFY(s->indicatorHidden());
        // What was shown stays.
        QCOMPARE(s->text("s1"), QString("ANNA BELL"));
        // With REG also gone, activation fails to load departments as well; the SQL Server branch
        // then shows three boxes in order.
        runOnServer("DROP TABLE REG");
        s->window.FormActivate();
        const QStringList texts = s->dialogs().texts();
        if (way == "mySQL") {
            QCOMPARE(texts, QStringList());
        } else {
            QCOMPARE(texts.size(), 3);
            QVERIFY2(texts.at(0).startsWith("Open Calllist: ") && texts.at(0).size() > 15,
                     qPrintable(texts.at(0)));
            QVERIFY2(texts.at(1).startsWith("Error in Loading Depts: "), qPrintable(texts.at(1)));
            QVERIFY(texts.at(2).startsWith("Open Calllist: "));
        }
        // A failed list keeps its departments.
        QCOMPARE(s->get<QComboBox>("dept")->count(), 2);
    }

    // A list without one of its columns: the fields read before it stay, the rest keep what
    // they showed; the SQL Server branch names the column, MySQL stays silent.
    void aMissingColumnKeepsWhatWasRead_data() { test::addBranchRows(); }
    void aMissingColumnKeepsWhatWasRead()
    {
        QFETCH(QString, way);
        arrangeServer();
        // NUMBER2 feeds s9. s14, the first e-mail field, is read after it, so both should keep the
        // text set below.
        runOnServer("ALTER TABLE CALLLIST DROP COLUMN NUMBER2");
        auto s = screen(way);
        s->window.FormActivate();
        // "BEFORE" marks the fields that the failed read never wrote.
        s->get<QLineEdit>("s9")->setText("BEFORE");
        s->get<QLineEdit>("s14")->setText("BEFORE");
        s->dialogs().clear();
        s->log.clear();
        s->pickDepartment(1);
        QCOMPARE(s->text("s1"), QString("ANNA BELL"));
        QCOMPARE(s->text("s7"), QString("C:\\Program Files\\Norvale_SP\\Sounds\\alarm.wav"));
        QCOMPARE(s->text("s8"), QString("603-555-0101"));
        QCOMPARE(s->text("s9"), QString("BEFORE"));
        QCOMPARE(s->text("s14"), QString("BEFORE"));
        QCOMPARE(s->dialogs().texts(),
                 way == "mySQL" ? QStringList()
                                : QStringList{"Error in View: Field 'NUMBER2' not found"});
        if (way != "mySQL")
            QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Plain);
        // No 85 in the log means that the closing steps never ran.
        QVERIFY(!s->log.contains("85")); // no closing steps
        QVERIFY(s->indicatorHidden());
    }

    // Enter moves on to the next field and types nothing.
    void enterMovesTheFocus()
    {
        arrangeServer();
        auto s = screen("mySQL");
        s->window.show();
        QTRY_COMPARE(s->dialogs().texts(), QStringList{"NO INFORMATION STORED"});
        s->get<QLineEdit>("s1")->setFocus();
        // Return is sent to the focused edit to show that it moves focus and adds no text.
        QTest::keyClick(s->get<QLineEdit>("s1"), Qt::Key_Return);
        QVERIFY(!s->get<QLineEdit>("s1")->hasFocus());
        QCOMPARE(s->text("s1"), QString());
    }

    void exitEmptiesTheFields()
    {
        arrangeServer();
        auto s = screen("mySQL");
        s->window.show();
        QTRY_COMPARE(s->dialogs().texts(), QStringList{"NO INFORMATION STORED"});
        s->pickDepartment(1);
        QCOMPARE(s->text("s1"), QString("ANNA BELL"));
        // Exit hides the screen and empties every field.
        s->get<QPushButton>("exit_btn")->click();
        QVERIFY(!s->window.isVisible());
        QCOMPARE(s->fields(), QStringList(18, QString()));
    }
};

QTEST_MAIN(TestAlarmList)
#include "test_alarm_list.moc"
