/*
 * End-to-end tests of the main menu form's sign-on, password change, menu access, idle sign-out
 * and exit, each run against a real local database file. A Start builds one run of the program:
 * the data objects over the file, a frozen clock, recording dialogs, a session, an audit trail and
 * the form, tied together through one context. Tests seed USERS rows with store, act through
 * fields, buttons, menu items or timer signals, then read back the recorded boxes, session state,
 * USERS columns and audit rows. Several Starts on one path in turn stand for restarts, because the
 * file keeps rows, lockout counts and audit history between them. Answers to boxes are queued
 * before the action that opens them.
 */
#include "common/AccessList.h"
#include "common/LocalUserQueries.h"
#include "common/Pause.h"
#include "common/ScreenMetrics.h"
#include "common/SignOnRules.h"
#include "data/DataAccess.h"
#include "data/PasswordHash.h"
#include "data/SignOnLockout.h"
#include "shell/TSPmenu_form.h"
#include "support/FixedClock.h"
#include "support/RecordingDialogs.h"
#include "support/TestServices.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kelvra;

namespace {

// Stands in for restarting the program. Each request is counted and reported as done, so a test
// can check how often the form asked to restart while the process keeps running.
class RecordingRestart final : public ProgramRestart
{
public:
    bool restart() override
    {
        ++restarts;
        return true;
    }
    int restarts = 0;
};

// One USERS row as Start::store writes it. Brace initialisation fills id, password, access, status
// and okToSign in that order. A status of 0 makes the user inactive, and okToSign 0 refuses daily
// sign-out while other granted screens stay reachable.
struct StoredUser
{
    QString id;
    QString password; // stored as given: a hash, or an older plain password
    QString access;
    int status = 1;
    int okToSign = -1;
    QString name = QStringLiteral("Ann Example");
};

// One start of the program on a local database file that outlives it.
struct Start
{
    // Members are built in declaration order, not in the order of this list. df and ds therefore
    // exist before the audit trail and context that refer to them, and form comes last with a
    // complete context. The screen is fixed at 1024 by 768 so layout results do not depend on the
    // machine.
    explicit Start(const QString& databasePath)
        : df(databasePath), ds(df, [](const QString&) {}), screen(QSize(1024, 768)),
          session(clock), context{dialogs, clock, pause, screen, desktop, df, ds, session, audit},
          form(context)
    {
        // The restart hook is set before anything can be clicked, so a password change never
        // reaches a real restart.
        form.setProgramRestart(&restart);
        // Hashes the form writes use the same 1000 iterations as quickHash, so seeded users are
        // not treated as weaker and rehashed at sign-on.
        form.setPasswordHashIterations(1000);
    }

    bool focused(const char* name) { return form.focusWidget() == field(name); }

    template <typename T> T* child(const char* name) { return form.findChild<T*>(name); }
    QLineEdit* field(const char* name) { return child<QLineEdit>(name); }

    // Clearing the field and then sending real key presses runs the field's own input handling,
    // upper-casing and the 20-character cap, which setText skips.
    void type(const char* name, const QString& text)
    {
        field(name)->clear();
        QTest::keyClicks(field(name), text);
    }

    // setText bypasses typing, so the values arrive exactly as given, lower case included.
    // Clicking the button runs the whole sign-on path.
    void signOn(const QString& id, const QString& password)
    {
        field("user_id")->setText(id);
        field("user_pwd")->setText(password);
        child<QPushButton>("logon_btn")->click();
    }

    // False as soon as any one of the three top-level menus is disabled.
    bool menusEnabled()
    {
        for (const char* menu : {"Admin1", "UserDef1", "Observations1"})
            if (!form.topMenu(menu)->menuAction()->isEnabled())
                return false;
        return true;
    }

    // Appends a row through the same data layer the form uses. LOG_IN starts at 0 so tests can see
    // sign-on set it to 1 and sign-off reset it. A failed open or post fails the test, though
    // QVERIFY returns only from this helper.
    void store(const StoredUser& user)
    {
        QVERIFY(OpenSql(df.AdoView, SqlStatement(" Select * from USERS")));
        AppendRow(df.AdoView);
        WriteField(df.AdoView, "USER_ID", user.id);
        WriteField(df.AdoView, "USER_NAME", user.name);
        WriteField(df.AdoView, "USER_PASSWORD", user.password);
        WriteField(df.AdoView, "ACCESS_LIST", user.access);
        WriteField(df.AdoView, "STATUS_FLAG", user.status);
        WriteField(df.AdoView, "OK_TO_SIGN", user.okToSign);
        WriteField(df.AdoView, "LOG_IN", 0);
        QVERIFY(PostRow(df.AdoView));
        CloseSql(df.AdoView);
    }

    QString column(const QString& id, const QString& name)
    {
        if (!OpenSql(df.AdoView, SqlStatement(" Select * from USERS Where USER_ID = ")
                                     << quoted(id)))
            return QString("<error>");
        const QString value =
            AtEnd(df.AdoView) ? QString("<none>") : ReadField(df.AdoView, name).asText();
        CloseSql(df.AdoView);
        return value;
    }

    // Each audit row as "user | event | details".
    QStringList trail()
    {
        QList<AuditRow> rows;
        // A read failure yields the single line "<error>", which no expected trail contains.
        if (!audit.readAll(&rows))
            return {QStringLiteral("<error>")};
        QStringList lines;
        for (const AuditRow& row : rows)
            lines << row.programUser + " | " + row.event + " | " + row.details;
        return lines;
    }

    // From now on no audit row can be written.
    void refuseAuditRows()
    {
        // The trigger aborts every later insert into AUDIT with the message "audit refused", so a
        // test can find that message carried into the form's error box.
        QSqlQuery query(df.ADOConnection1.database());
        QVERIFY(query.exec("CREATE TRIGGER refuse BEFORE INSERT ON AUDIT BEGIN "
                           "SELECT RAISE(ABORT, 'audit refused'); END"));
    }

    // Counts rows by stepping to the end. -1 marks a failed query, which no expected count equals.
    int userCount()
    {
        if (!OpenSql(df.AdoView, SqlStatement(" Select * from USERS")))
            return -1;
        int count = 0;
        for (; !AtEnd(df.AdoView); NextRow(df.AdoView))
            ++count;
        CloseSql(df.AdoView);
        return count;
    }

    Tdf df;
    Tds ds;
    test::RecordingDialogs dialogs;
    test::FixedClock clock;
    NoPause pause;
    FixedScreenMetrics screen;
    test::NoDesktop desktop;
    Session session;
    // Audit rows written by this run are tagged with a fixed origin.
    AuditTrail audit{df, clock, AuditOrigin{QStringLiteral("TESTWS"), QStringLiteral("tester")}};
    // Holds references to the members declared above it, so it must stay declared after them and
    // before form.
    AppContext context;
    RecordingRestart restart;
    // Declared last so it is built after, and destroyed before, everything its context refers to.
    TSPmenu_form form;
};

// A cheap hash keeps the tests fast; each start writes hashes of the same strength.
QString quickHash(const QString& password)
{
    return hashPassword(password, 1000);
}

// Two names, each ending in CR LF including the last. The user gets sensor setup and hourly graphs
// but not, for example, USER ACCOUNTS.
const QString someAccess = QStringLiteral("SENSOR SETUP\r\nHOURLY GRAPHS\r\n");

} // namespace

class TestSignOn : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

private slots:
    // QtTest calls init before every test function and every data row. Incrementing m_runs gives
    // each one a fresh path, and so an empty database, inside the one temporary directory, while
    // the Starts within a test share theirs.
    void init() { m_path = m_dir.filePath(QString("db%1/sensordb.db").arg(++m_runs)); }

    // Showing the form with no users opens the sign-on panel centred across and a third of the way
    // down. Menus stay disabled, no box is shown, and focus is in the user ID field.
    void showingOffersTheSignOnPanel()
    {
        Start s(m_path);
        s.form.show();
        QWidget* panel = s.child<QWidget>("logon_panel");
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->pos(), QPoint(s.form.width() / 2 - panel->width() / 2,
                                      s.form.height() / 3 - panel->height() / 2));
        QVERIFY(!s.menusEnabled());
        QCOMPARE(s.child<QLabel>("Label1")->text(), QString("Logged Off"));
        QVERIFY(s.dialogs.boxes().isEmpty());
        QVERIFY(s.focused("user_id"));
    }

    void fieldsTakeTwentyUpperCaseCharactersAndHideThePassword()
    {
        Start s(m_path);
        s.form.show();
        s.type("user_id", "o'neil");
        QCOMPARE(s.field("user_id")->text(), QString("O'NEIL"));
        // Typed text is upper-cased as it arrives. The key typed after Home lands at the start
        // with the cursor just after it, so upper-casing must not move the cursor to the end.
        QTest::keyClick(s.field("user_id"), Qt::Key_Home);
        QTest::keyClicks(s.field("user_id"), "x");
        QCOMPARE(s.field("user_id")->text(), QString("XO'NEIL"));
        QCOMPARE(s.field("user_id")->cursorPosition(), 1);
        // Every field, the password fields included, stops typed input at 20 characters.
        for (const char* name : {"user_id", "user_pwd", "cpwd", "pwd1", "pwd2"}) {
            s.type(name, "abcdefghij1234567890xyz");
            QCOMPARE(s.field(name)->text(), QString("ABCDEFGHIJ1234567890"));
            // Text the program sets is never cut.
            s.field(name)->setText(QString(30, 'A'));
            QCOMPARE(s.field(name)->text().size(), 30);
        }
        // Password fields echo an asterisk per character. This is checked through the style hint
        // the field uses.
        for (const char* name : {"user_pwd", "cpwd", "pwd1", "pwd2"}) {
            QLineEdit* edit = s.field(name);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit),
                     int('*'));
        }
        // Pasted text goes through the same upper-casing as typed text.
        QGuiApplication::clipboard()->setText("pa55-word");
        s.field("user_pwd")->clear();
        s.field("user_pwd")->paste();
        QCOMPARE(s.field("user_pwd")->text(), QString("PA55-WORD"));
    }

    // With an empty USERS table, signing on with the bootstrap word as both ID and password
    // creates the first administrator. The new user has every access name, signing rights and
    // active status. It is marked in LOG_IN and its password is stored hashed. The must-change
    // message is shown as an error.
    void bootstrapCreatesTheFirstAdministratorAndDemandsANewPassword()
    {
        Start s(m_path);
        s.clock.set(QDateTime(QDate(2026, 12, 11), QTime(9, 5)));
        s.form.show();
        s.signOn(bootstrapWord, bootstrapWord);
        QCOMPARE(s.dialogs.boxes().size(), 1);
        QCOMPARE(s.dialogs.boxes().first().kind, DialogKind::Error);
        QCOMPARE(s.dialogs.boxes().first().text, mustChangePasswordText());
        QCOMPARE(s.column(bootstrapWord, "USER_NAME"), QString("Server Admin"));
        QCOMPARE(s.column(bootstrapWord, "ACCESS_LIST"), firstAdministratorAccessText());
        QCOMPARE(s.column(bootstrapWord, "OK_TO_SIGN"), QString("-1"));
        QCOMPARE(s.column(bootstrapWord, "STATUS_FLAG"), QString("1"));
        QCOMPARE(s.column(bootstrapWord, "LOG_IN"), QString("1"));
        QCOMPARE(s.column(bootstrapWord, "SIGNATURE"), QString());
        // CHANGED holds the clock time as month/day/year hours:minutes, followed by the ID of
        // whoever made the change, here the new administrator itself.
        QCOMPARE(s.column(bootstrapWord, "CHANGED"), "12/11/2026 09:05 " + bootstrapWord);
        const QString stored = s.column(bootstrapWord, "USER_PASSWORD");
        QVERIFY(isPasswordHash(stored));
        QVERIFY(checkPassword(bootstrapWord, stored).matches);
        // Not signed on: the change panel waits, without Cancel.
        QVERIFY(!s.session.isSignedOn());
        QVERIFY(!s.menusEnabled());
        QVERIFY(s.child<QWidget>("logon_panel")->isHidden());
        QVERIFY(s.child<QWidget>("chapwd_panel")->isVisible());
        QVERIFY(!s.child<QPushButton>("cancel_btn")->isEnabled());
        QVERIFY(s.focused("cpwd"));
    }

    // The bootstrap word works only on an empty table. Any row, even the administrator it created,
    // turns it into an ordinary invalid sign-on.
    void bootstrapWordIsRefusedOnceSomebodyExists_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::newRow("another user") << "ANN";
        QTest::newRow("the administrator it made") << bootstrapWord;
    }

    void bootstrapWordIsRefusedOnceSomebodyExists()
    {
        QFETCH(QString, existing);
        Start s(m_path);
        s.store({existing, quickHash("ABC123"), someAccess});
        s.signOn(bootstrapWord, bootstrapWord);
        QCOMPARE(s.dialogs.texts(), QStringList{"INVALID USER ID / PASSWORD COMBINATION"});
        // The refused attempt adds no row.
        QCOMPARE(s.userCount(), 1);
        QVERIFY(!s.session.isSignedOn());
    }

    // Empty fields are caught before any lookup and focus the empty field; every other refusal
    // sends focus back to the user ID. An inactive user with the right password gets USER NOT
    // ACTIVE, but with a wrong one gets the same message as an unknown ID, because the password is
    // checked before the status. IDs and passwords full of quotes are matched as literal text and
    // simply fail, while an ID with an apostrophe signs on normally.
    void signOnOutcomes_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString invalid = "INVALID USER ID / PASSWORD COMBINATION";
        QTest::newRow("no user ID") << ""
                                    << "ABC123"
                                    << "A USER ID IS REQURIED"
                                    << "user_id";
        QTest::newRow("no password") << "ANN"
                                     << ""
                                     << "A PASSWORD IS REQURIED"
                                     << "user_pwd";
        QTest::newRow("wrong password") << "ANN"
                                        << "ABC124" << invalid << "user_id";
        QTest::newRow("unknown user") << "BOB"
                                      << "ABC123" << invalid << "user_id";
        QTest::newRow("inactive") << "OLD"
                                  << "ABC123"
                                  << "USER NOT ACTIVE"
                                  << "user_id";
        QTest::newRow("inactive, wrong password") << "OLD"
                                                  << "XYZ" << invalid << "user_id";
        QTest::newRow("hostile ID") << "' OR '1'='1"
                                    << "ABC123" << invalid << "user_id";
        QTest::newRow("hostile password") << "ANN"
                                          << "' OR '1'='1" << invalid << "user_id";
        QTest::newRow("hostile both") << "' OR '1'='1"
                                      << "' OR '1'='1" << invalid << "user_id";
        QTest::newRow("apostrophe in the ID") << "O'NEIL"
                                              << "ABC123"
                                              << ""
                                              << "";
        QTest::newRow("signs on") << "ANN"
                                  << "ABC123"
                                  << ""
                                  << "";
    }

    void signOnOutcomes()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Start s(m_path);
        // Three users share one password: two active and one with status 0.
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.store({"O'NEIL", quickHash("ABC123"), someAccess});
        s.store({"OLD", quickHash("ABC123"), someAccess, 0});
        s.form.show();
        s.signOn(id, password);
        // Exactly one box on failure and none on success.
        QCOMPARE(s.dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(s.session.isSignedOn(), message.isEmpty());
        QCOMPARE(s.menusEnabled(), message.isEmpty());
        if (message.isEmpty()) {
            // Success sets LOG_IN, names the user in the status label, hides the sign-on panel and
            // starts the idle timer.
            QCOMPARE(s.column(id, "LOG_IN"), QString("1"));
            QCOMPARE(s.child<QLabel>("Label1")->text(), QString("Logged On: Ann Example"));
            QCOMPARE(s.session.userId(), id);
            QVERIFY(s.child<QWidget>("logon_panel")->isHidden());
            QVERIFY(s.form.findChild<QTimer*>("log_out_timer")->isActive());
        } else {
            QCOMPARE(s.dialogs.boxes().first().kind, DialogKind::Error);
            QVERIFY(s.focused(qPrintable(focus)));
            QVERIFY(s.child<QWidget>("logon_panel")->isVisible());
            // A refused attempt leaves ANN's LOG_IN at 0, even when ANN's ID was typed.
            QCOMPARE(s.column("ANN", "LOG_IN"), QString("0"));
        }
        // No outcome adds or removes a user row.
        QCOMPARE(s.userCount(), 3);
    }

    // Return in the password field signs on and is consumed by the form, so the field itself never
    // emits returnPressed.
    void enterInThePasswordSignsOnAndGoesNoFurther()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.field("user_id")->setText("ANN");
        s.field("user_pwd")->setText("ABC123");
        QSignalSpy returns(s.field("user_pwd"), &QLineEdit::returnPressed);
        QTest::keyClick(s.field("user_pwd"), Qt::Key_Return);
        QVERIFY(s.session.isSignedOn());
        QCOMPARE(returns.count(), 0);
    }

    // A stored plain password is compared as text and signs on. In the same sign-on it is replaced
    // with a hash of the same password.
    void anOlderPlainPasswordIsAcceptedOnceAndHashed()
    {
        Start s(m_path);
        s.store({"ANN", "ABC123", someAccess});
        s.signOn("ANN", "ABC123");
        QVERIFY(s.session.isSignedOn());
        const QString stored = s.column("ANN", "USER_PASSWORD");
        QVERIFY(isPasswordHash(stored));
        QVERIFY(checkPassword("ABC123", stored).matches);
    }

    void accessListDecidesEveryMenuItem_data()
    {
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("CR LF") << "\r\n";
        QTest::newRow("CR") << "\r";
    }

    void accessListDecidesEveryMenuItem()
    {
        // Lists separated by CR LF and by lone CR must grant the same four names.
        QFETCH(QString, lineEnd);
        Start s(m_path);
        const QStringList granted = {AccessName::SensorSetup, AccessName::HourlyGraphs,
                                     AccessName::DailySignOut, AccessName::MonthlyLogs};
        // okToSign 0 keeps DAILY SIGN OUT in the list but withholds the right to sign.
        s.store({"ANN", quickHash("ABC123"), granted.join(lineEnd), 1, 0});
        QList<ScreenId> created;
        // Every screen factory is replaced with one that records its id and returns an empty
        // widget, so the test can tell which menu item actually built a screen.
        for (ScreenId id :
             {ScreenId::CompanyRegistration, ScreenId::SensorSetup, ScreenId::UserAccounts,
              ScreenId::AlarmCallList, ScreenId::SensorReadings, ScreenId::DailySignout,
              ScreenId::HourlyLogReport, ScreenId::HourlyGraphs, ScreenId::MonthlyLogReport,
              ScreenId::MonthlyGraphs, ScreenId::ExceptionReport, ScreenId::ServerAdmin})
            s.form.setScreenFactory(id, [&created, id](AppContext&) {
                created.append(id);
                return new QWidget;
            });
        s.signOn("ANN", "ABC123");
        // The session keeps the names as parsed, in stored order, whichever line ending was used.
        QCOMPARE(s.session.accessList(), granted);
        QCOMPARE(s.session.okToSign(), 0);
        struct Item
        {
            const char* name;
            QString access;
            ScreenId screen;
        };
        // Each menu item is paired with the access name that guards it and the screen it should
        // build. Daily sign-out and server config are checked separately below.
        const Item items[] = {
            {"CompanyRegistration1", AccessName::CompanyRegistration,
             ScreenId::CompanyRegistration},
            {"ServerDatabaseAdmin1", AccessName::ServerDatabaseAdmin, ScreenId::ServerAdmin},
            {"Sensors1", AccessName::SensorSetup, ScreenId::SensorSetup},
            {"users1", AccessName::UserAccounts, ScreenId::UserAccounts},
            {"AlarmCallList1", AccessName::AlarmCallList, ScreenId::AlarmCallList},
            {"CheckALLSensor1", AccessName::SensorReadings, ScreenId::SensorReadings},
            {"Real_Time_Table", AccessName::HourlyLogs, ScreenId::HourlyLogReport},
            {"HourlyGraphs1", AccessName::HourlyGraphs, ScreenId::HourlyGraphs},
            {"DataLogs1", AccessName::MonthlyLogs, ScreenId::MonthlyLogReport},
            {"MonthlyGraphs1", AccessName::MonthlyGraphs, ScreenId::MonthlyGraphs},
            {"CALL_LOG", AccessName::ExceptionReport, ScreenId::ExceptionReport},
        };
        for (const Item& item : items) {
            s.dialogs.clear();
            created.clear();
            s.form.menuItem(item.name)->trigger();
            // A granted item builds its screen exactly once with no box. Any other item shows the
            // refusal and builds nothing.
            if (granted.contains(item.access)) {
                QVERIFY2(s.dialogs.boxes().isEmpty(), item.name);
                QCOMPARE(created, QList<ScreenId>{item.screen});
            } else {
                QCOMPARE(s.dialogs.texts(), QStringList{"ACCESS NOT AUTHORIZED!"});
                QVERIFY2(created.isEmpty(), item.name);
            }
        }
        s.dialogs.clear();
        // Server config is refused too. Its screen id is not among the factories set above, so
        // only the box is checked.
        s.form.menuItem("ServerConfig1")->trigger();
        QCOMPARE(s.dialogs.texts(), QStringList{"ACCESS NOT AUTHORIZED!"});
        // Granted, but without the permission to sign.
        s.dialogs.clear();
        created.clear();
        s.form.menuItem("DailySignout1")->trigger();
        QCOMPARE(s.dialogs.texts(), QStringList{"YOU ARE NOT AUTHORIZED TO SIGN DAILY LOGS"});
        QVERIFY(created.isEmpty());
        // Closes every screen the launcher opened before the Start is destroyed.
        s.form.launcher().closeAll();
    }

    // Each problem shows one error box and focuses the field to correct. Current-password problems
    // go to cpwd; a missing, short or unmixed new password goes to pwd1; a missing or mismatched
    // confirmation goes to pwd2.
    void passwordChangeReportsEachProblem_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no current") << ""
                                    << ""
                                    << ""
                                    << "CURRENT PASSWORD IS REQUIRED"
                                    << "cpwd";
        QTest::newRow("wrong current") << "ABC124"
                                       << "NEW123"
                                       << "NEW123"
                                       << "CURRENT PASSWORD IS INCORRECT"
                                       << "cpwd";
        QTest::newRow("no new") << "ABC123"
                                << ""
                                << ""
                                << "A NEW PASSWORD IS REQUIRED"
                                << "pwd1";
        QTest::newRow("no confirmation") << "ABC123"
                                         << "NEW123"
                                         << ""
                                         << "PLEASE CONFIRM YOUR NEW PASSWORD"
                                         << "pwd2";
        QTest::newRow("mismatch") << "ABC123"
                                  << "NEW123"
                                  << "NEW124"
                                  << "ENTRIES DO NOT MATCH!"
                                  << "pwd2";
        QTest::newRow("short") << "ABC123"
                               << "N1"
                               << "N1"
                               << "PASSWORD MUST BE AT LEAST 6 CHARACTERS!"
                               << "pwd1";
        QTest::newRow("letters only") << "ABC123"
                                      << "NEWONE"
                                      << "NEWONE"
                                      << "PASSWORD MUST CONTAIN A MIX OF ALPHANUMERIC CHARACTERS!"
                                      << "pwd1";
    }

    void passwordChangeReportsEachProblem()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        s.form.menuItem("ChangeYourPassword1")->trigger();
        s.field("cpwd")->setText(current);
        s.field("pwd1")->setText(newPassword);
        s.field("pwd2")->setText(confirmation);
        // Clears the boxes from sign-on so only the update's box is counted.
        s.dialogs.clear();
        s.child<QPushButton>("update_btn")->click();
        QCOMPARE(s.dialogs.texts(), QStringList{message});
        QCOMPARE(s.dialogs.boxes().first().kind, DialogKind::Error);
        QVERIFY(s.focused(qPrintable(focus)));
        // After any refusal the change panel stays open, the stored hash still matches the old
        // password, and no restart is requested.
        QVERIFY(s.child<QWidget>("chapwd_panel")->isVisible());
        QVERIFY(checkPassword("ABC123", s.column("ANN", "USER_PASSWORD")).matches);
        QCOMPARE(s.restart.restarts, 0);
    }

    void passwordChangeNeedsTheSignOnPasswordStill()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        // Somebody else changed the password meanwhile.
        QVERIFY(storePassword(s.df, "ANN", quickHash("XYZ789")));
        s.form.menuItem("ChangeYourPassword1")->trigger();
        s.field("cpwd")->setText("XYZ789");
        s.field("pwd1")->setText("NEW123");
        s.field("pwd2")->setText("NEW123");
        s.dialogs.clear();
        s.child<QPushButton>("update_btn")->click();
        // The typed current password matches the row as it now stands, yet the update is refused
        // as if the row were missing. Focus goes to the new password, and the row keeps the other
        // password.
        QCOMPARE(s.dialogs.texts(), QStringList{"FAILED TO FIND YOUR USER RECORD"});
        QVERIFY(s.focused("pwd1"));
        QVERIFY(checkPassword("XYZ789", s.column("ANN", "USER_PASSWORD")).matches);
    }

    // Cancel hides the change panel and empties both new-password fields, while the session stays
    // signed on.
    void cancelEmptiesTheNewPasswordsAndHides()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        s.form.menuItem("ChangeYourPassword1")->trigger();
        QVERIFY(s.child<QWidget>("chapwd_panel")->isVisible());
        s.field("cpwd")->setText("ABC123");
        s.field("pwd1")->setText("NEW123");
        s.field("pwd2")->setText("NEW123");
        s.child<QPushButton>("cancel_btn")->click();
        QVERIFY(s.child<QWidget>("chapwd_panel")->isHidden());
        QCOMPARE(s.field("pwd1")->text(), QString());
        QCOMPARE(s.field("pwd2")->text(), QString());
        QVERIFY(s.session.isSignedOn());
    }

    // From the empty table to a sixteen-character password and back in after the restart.
    void firstSignOnThroughTheRestart()
    {
        const QString chosen = "KELVRA-2026-ABCD";
        // Sixteen characters fits under the 20-character typing cap, so the whole password
        // survives.
        QCOMPARE(chosen.size(), 16);
        {
            Start s(m_path);
            s.form.show();
            // Lower-case typing is upper-cased by the fields, so the bootstrap word still matches.
            // Return signs on and raises the change panel.
            s.type("user_id", bootstrapWord.toLower());
            s.type("user_pwd", bootstrapWord.toLower());
            QTest::keyClick(s.field("user_pwd"), Qt::Key_Return);
            // Drops the must-change box so only the update's boxes remain.
            s.dialogs.clear();
            s.type("cpwd", bootstrapWord);
            // The new password is typed in lower case and the confirmation in upper case. Both
            // become upper case in their fields, so they match.
            s.type("pwd1", chosen.toLower());
            s.type("pwd2", chosen);
            // The clock moves before the update so the CHANGED stamp records the new time.
            s.clock.set(QDateTime(QDate(2026, 12, 11), QTime(10, 30)));
            s.child<QPushButton>("update_btn")->click();
            // Success shows two confirmation boxes in turn, then requests exactly one restart and
            // hides the form.
            QCOMPARE(s.dialogs.texts(), (QStringList{"YOUR PASSWORD HAS BEEN CHANGED.",
                                                     "NEED TO RESTART SYSTEM...."}));
            for (const auto& box : s.dialogs.boxes())
                QCOMPARE(box.kind, DialogKind::Confirmation);
            QCOMPARE(s.restart.restarts, 1);
            QVERIFY(!s.form.isVisible());
            // The sign-on password field ends up holding the new password, not the bootstrap word.
            QCOMPARE(s.field("user_pwd")->text(), chosen);
            QVERIFY(s.child<QWidget>("chapwd_panel")->isHidden());
            QCOMPARE(s.column(bootstrapWord, "CHANGED"), "12/11/2026 10:30 " + bootstrapWord);
            // The restart does not mark the user signed off.
            QCOMPARE(s.column(bootstrapWord, "LOG_IN"), QString("1"));
            QVERIFY(isPasswordHash(s.column(bootstrapWord, "USER_PASSWORD")));
        }
        // A second Start on the same file stands for the restarted program. The new password signs
        // on with full access and the administrator's name.
        Start again(m_path);
        again.form.show();
        again.type("user_id", bootstrapWord);
        again.type("user_pwd", chosen);
        QCOMPARE(again.field("user_pwd")->text(), chosen);
        again.child<QPushButton>("logon_btn")->click();
        QVERIFY(again.dialogs.boxes().isEmpty());
        QVERIFY(again.session.isSignedOn());
        QVERIFY(again.menusEnabled());
        QCOMPARE(again.session.accessList(), allAccessNames());
        QCOMPARE(again.child<QLabel>("Label1")->text(), QString("Logged On: Server Admin"));
        // The bootstrap word no longer works.
        Start third(m_path);
        // Built while again still exists, so two runs use the file at once.
        third.signOn(bootstrapWord, bootstrapWord);
        QCOMPARE(third.dialogs.texts(), QStringList{"INVALID USER ID / PASSWORD COMBINATION"});
    }

    // The two times sit one minute apart, on either side of the fifteen-minute limit counted from
    // the sign-on moment.
    void idleSessionIsSignedOutByTheTimer_data()
    {
        QTest::addColumn<QTime>("timer");
        QTest::addColumn<bool>("signsOut");
        QTest::newRow("10:15") << QTime(10, 15) << false;
        QTest::newRow("10:16") << QTime(10, 16) << true;
    }

    void idleSessionIsSignedOutByTheTimer()
    {
        QFETCH(QTime, timer);
        QFETCH(bool, signsOut);
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        QTimer* logOut = s.form.findChild<QTimer*>("log_out_timer");
        // The timer fires every 30 seconds. The test emits its timeout directly instead of
        // waiting.
        QCOMPARE(logOut->interval(), 30000);
        s.clock.set(QDateTime(QDate(2026, 12, 11), timer));
        QVERIFY(QMetaObject::invokeMethod(logOut, "timeout"));
        // An idle sign-out hides the form, ends the session and clears LOG_IN, with no box shown.
        QCOMPARE(s.form.isVisible(), !signsOut);
        QCOMPARE(s.session.isSignedOn(), !signsOut);
        QCOMPARE(s.column("ANN", "LOG_IN"), QString(signsOut ? "0" : "1"));
        QVERIFY(s.dialogs.boxes().isEmpty());
    }

    void timerSignsOutWhileABoxIsOpen()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        s.clock.set(QDateTime(QDate(2026, 12, 11), QTime(10, 20)));
        // whileNextBoxIsOpen runs the timer's slot from inside the exit box. The box and the
        // sign-out therefore both happen during the one trigger below.
        s.dialogs.whileNextBoxIsOpen(
            [&s] { QMetaObject::invokeMethod(&s.form, "log_out_timerTimer"); });
        // The exit question is open when the timer fires; its answer then acts on nothing.
        s.dialogs.answerNext(DialogAnswer::Cancel);
        s.form.menuItem("AmbrixEXIT")->trigger();
        QCOMPARE(s.dialogs.texts(), QStringList{"Are you sure you want to Exit?"});
        QVERIFY(!s.form.isVisible());
        QVERIFY(!s.session.isSignedOn());
        QCOMPARE(s.column("ANN", "LOG_IN"), QString("0"));
    }

    // OK ends the session: the form hides, LOG_IN goes to 0 and the idle timer stops. Cancel
    // leaves all three as they were.
    void exitAsksAndMarksTheUserSignedOff_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("OK") << int(DialogAnswer::Ok) << true;
        QTest::newRow("Cancel") << int(DialogAnswer::Cancel) << false;
    }

    void exitAsksAndMarksTheUserSignedOff()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        // The answer is queued before the item is triggered, because the box is answered as it
        // opens.
        s.dialogs.answerNext(DialogAnswer(answer));
        s.form.menuItem("AmbrixEXIT")->trigger();
        QCOMPARE(s.dialogs.texts(), QStringList{"Are you sure you want to Exit?"});
        QCOMPARE(s.form.isVisible(), !ends);
        QCOMPARE(s.session.isSignedOn(), !ends);
        QCOMPARE(s.column("ANN", "LOG_IN"), QString(ends ? "0" : "1"));
        QCOMPARE(s.form.findChild<QTimer*>("log_out_timer")->isActive(), !ends);
    }

    // Minimising and restoring must not bring back the sign-on panel or clear the fields; the user
    // ID from sign-on is still there.
    void minimisingAndRestoringKeepsTheSession()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        s.form.showMinimized();
        // Events are processed so each window state change reaches the form before the next step.
        QCoreApplication::processEvents();
        s.form.setWindowState(s.form.windowState() & ~Qt::WindowMinimized);
        s.form.show();
        QCoreApplication::processEvents();
        QVERIFY(s.session.isSignedOn());
        QVERIFY(s.menusEnabled());
        QVERIFY(s.child<QWidget>("logon_panel")->isHidden());
        QCOMPARE(s.child<QLabel>("Label1")->text(), QString("Logged On: Ann Example"));
        QCOMPARE(s.field("user_id")->text(), QString("ANN"));
    }

    void unreadableLocalDatabaseStopsEverySignOn()
    {
        // A file of 4096 'x' bytes exists at the path but is no database, so opening it fails.
        QDir().mkpath(QFileInfo(m_path).path());
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        Start s(m_path);
        s.form.show();
        const QString missing = "Database Not Found, Restore Previous Backup";
        // The plain box appears as soon as the form shows, and the sign-on panel still appears.
        QCOMPARE(s.dialogs.texts(), QStringList{missing});
        QCOMPARE(s.dialogs.boxes().first().kind, DialogKind::Plain);
        QVERIFY(s.child<QWidget>("logon_panel")->isVisible());
        s.dialogs.clear();
        // Every later attempt, the bootstrap word included, repeats the same box and never signs
        // on.
        s.signOn(bootstrapWord, bootstrapWord);
        QCOMPARE(s.dialogs.texts(), QStringList{missing});
        QVERIFY(!s.session.isSignedOn());
    }

    // The production strength signs on too; the time it takes is printed for the record.
    void signOnEventsAreRecordedWithoutPasswords()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.store({"OLD", quickHash("ABC123"), someAccess, 0});
        s.form.show();
        // Four attempts in a row each leave one audit row: an unknown ID, a wrong password, an
        // inactive user, then a success.
        s.signOn("BOB", "ABC123");
        s.signOn("ANN", "WRONG1");
        s.signOn("OLD", "ABC123");
        s.signOn("ANN", "ABC123");
        // USER ACCOUNTS is not in someAccess, so this item is refused and recorded.
        s.form.menuItem("users1")->trigger();
        // OK is queued so the exit goes through and records the sign-off.
        s.dialogs.answerNext(DialogAnswer::Ok);
        s.form.menuItem("AmbrixEXIT")->trigger();
        const QStringList trail = s.trail();
        // Failures are counted per ID, each ID starting at 1 of 5, and the inactive refusal
        // carries no count. The reason for each failure is written, never the typed password.
        QCOMPARE(trail, (QStringList{
                            "BOB | SIGN-ON FAILED | user ID BOB; unknown user ID; failure 1 of 5",
                            "ANN | SIGN-ON FAILED | user ID ANN; wrong password; failure 1 of 5",
                            "OLD | SIGN-ON FAILED | user ID OLD; user not active",
                            "ANN | SIGN-ON SUCCEEDED | user ID ANN",
                            "ANN | MENU ACCESS REFUSED | USER ACCOUNTS",
                            "ANN | SIGNED OFF | exit",
                        }));
        QVERIFY(!trail.join('\n').contains("ABC123"));
        QVERIFY(!trail.join('\n').contains("WRONG1"));
        // The trail must also pass its own integrity check after these writes.
        QVERIFY(s.audit.verify().intact);
    }

    // A refusal for lack of signing rights is recorded with its reason after the access name.
    void dailySignOutRefusalIsRecorded()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), "DAILY SIGN OUT\r\n", 1, 0});
        s.signOn("ANN", "ABC123");
        s.form.menuItem("DailySignout1")->trigger();
        QCOMPARE(s.dialogs.texts(), QStringList{"YOU ARE NOT AUTHORIZED TO SIGN DAILY LOGS"});
        QCOMPARE(s.trail().last(),
                 QString("ANN | MENU ACCESS REFUSED | DAILY SIGN OUT: not authorized to sign"));
    }

    // An idle sign-off records inactivity as its reason and clears LOG_IN.
    void inactivitySignOffIsRecorded()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        s.clock.set(QDateTime(QDate(2026, 12, 11), QTime(10, 16)));
        QVERIFY(QMetaObject::invokeMethod(s.form.findChild<QTimer*>("log_out_timer"), "timeout"));
        QVERIFY(!s.session.isSignedOn());
        QCOMPARE(s.trail().last(), QString("ANN | SIGNED OFF | inactivity"));
        QCOMPARE(s.column("ANN", "LOG_IN"), QString("0"));
    }

    // The bootstrap path writes four rows in order: the administrator added, the forced change
    // with its reason, the change itself, and the sign-off before the restart. The new password
    // appears in none of them.
    void firstAdministratorPasswordChangeAndRestartAreRecorded()
    {
        Start s(m_path);
        s.form.show();
        s.signOn(bootstrapWord, bootstrapWord);
        s.type("cpwd", bootstrapWord);
        s.type("pwd1", "KELVRA-2026");
        s.type("pwd2", "KELVRA-2026");
        s.child<QPushButton>("update_btn")->click();
        QCOMPARE(s.restart.restarts, 1);
        const QStringList trail = s.trail();
        QCOMPARE(trail,
                 (QStringList{
                     "SP | PROGRAM USER ADDED | by SP; user ID SP; first administrator (bootstrap "
                     "sign-on)",
                     "SP | FORCED PASSWORD CHANGE | user ID SP; password shorter than 6 characters",
                     "SP | PASSWORD CHANGED | user ID SP",
                     "SP | SIGNED OFF | restart after password change",
                 }));
        QVERIFY(!trail.join('\n').contains("KELVRA-2026"));
    }

    // When the audit row cannot be written, the password change is abandoned. There is one error
    // box that starts with the notice and carries the database's message; the old hash is kept, no
    // restart is requested, and the session stays signed on.
    void passwordChangeWithoutItsAuditRowChangesNothing()
    {
        Start s(m_path);
        s.store({"ANN", quickHash("ABC123"), someAccess});
        s.form.show();
        s.signOn("ANN", "ABC123");
        const QString before = s.column("ANN", "USER_PASSWORD");
        s.form.menuItem("ChangeYourPassword1")->trigger();
        s.type("cpwd", "ABC123");
        s.type("pwd1", "NEWPASS-1");
        s.type("pwd2", "NEWPASS-1");
        // The trigger goes in only after the panel is filled, so the sign-on rows were written
        // normally.
        s.refuseAuditRows();
        s.child<QPushButton>("update_btn")->click();
        QCOMPARE(s.dialogs.boxes().size(), 1);
        QCOMPARE(s.dialogs.boxes().first().kind, DialogKind::Error);
        QVERIFY(
            s.dialogs.texts().first().startsWith("AUDIT TRAIL NOT WRITTEN - NOTHING CHANGED\r\n"));
        QVERIFY(s.dialogs.texts().first().contains("audit refused"));
        QCOMPARE(s.column("ANN", "USER_PASSWORD"), before);
        QCOMPARE(s.restart.restarts, 0);
        QVERIFY(s.session.isSignedOn());
    }

    // Four failures in one run and a fifth after a restart lock the ID, because the count lives in
    // the database file. The fifth failure still gives the ordinary invalid message, and it sets
    // the lock for fifteen minutes from that attempt: a failure at 10:01 locks until 10:16.
    void fiveFailuresLockTheIdForFifteenMinutes()
    {
        const QString locked = "ACCOUNT LOCKED - TRY AGAIN LATER";
        const QString invalid = "INVALID USER ID / PASSWORD COMBINATION";
        {
            Start s(m_path);
            s.store({"ANN", quickHash("ABC123"), someAccess});
            s.form.show();
            for (int i = 0; i < 4; ++i)
                s.signOn("ANN", "WRONG1");
            QCOMPARE(s.dialogs.texts(), QStringList(4, invalid));
        }
        // A restart keeps the count: the fifth failure in a row locks.
        Start s(m_path);
        s.clock.set(QDateTime(QDate(2026, 12, 11), QTime(10, 1), QTimeZone::utc()));
        s.form.show();
        // Lower-case ann counts against ANN.
        s.signOn("ann", "WRONG1");
        QCOMPARE(s.dialogs.texts(), QStringList{invalid});
        s.dialogs.clear();
        // Refused whatever password is typed, the right one too.
        s.signOn("ANN", "ABC123");
        // At 10:15:59 the lock still holds, one second short.
        s.clock.set(QDateTime(QDate(2026, 12, 11), QTime(10, 15, 59), QTimeZone::utc()));
        s.signOn("ANN", "WRONG1");
        QCOMPARE(s.dialogs.texts(), QStringList(2, locked));
        QCOMPARE(s.dialogs.boxes().first().kind, DialogKind::Error);
        QVERIFY(s.focused("user_id"));
        QVERIFY(!s.session.isSignedOn());
        QVERIFY(!s.menusEnabled());
        // Another ID signs on meanwhile.
        s.store({"BOB", quickHash("ABC123"), someAccess});
        // A separate run on the same file, at the same moment, shows the lock holds only against
        // ANN.
        Start other(m_path);
        other.clock.set(s.clock.now());
        other.signOn("BOB", "ABC123");
        QVERIFY(other.session.isSignedOn());
        // Fifteen minutes after the fifth failure the right password signs on.
        s.dialogs.clear();
        // At 10:16, exactly fifteen minutes after the fifth failure, the lock has ended.
        s.clock.set(QDateTime(QDate(2026, 12, 11), QTime(10, 16), QTimeZone::utc()));
        s.signOn("ANN", "ABC123");
        QVERIFY(s.dialogs.texts().isEmpty());
        QVERIFY(s.session.isSignedOn());
        const QStringList trail = s.trail();
        // Each attempt refused during the lock leaves its own row. The fifth failure records the
        // lock's end in UTC.
        QCOMPARE(trail.filter("SIGN-ON REFUSED: ACCOUNT LOCKED").size(), 2);
        QVERIFY(trail.contains("ANN | SIGN-ON FAILED | user ID ANN; wrong password; failure 5 of "
                               "5; locked until 2026-12-11T10:16:00.000Z"));
        QCOMPARE(trail.last(), QString("ANN | SIGN-ON SUCCEEDED | user ID ANN"));
    }

    // A success clears the count. Had the first run's four failures been kept, the second run's
    // first failure would have been the fifth and locked the ID, and the right password afterwards
    // would be refused.
    void fourFailuresThenASuccessStartTheCountAgain()
    {
        {
            Start s(m_path);
            s.store({"ANN", quickHash("ABC123"), someAccess});
            for (int i = 0; i < 4; ++i)
                s.signOn("ANN", "WRONG1");
            s.signOn("ANN", "ABC123");
            QVERIFY(s.session.isSignedOn());
        }
        Start s(m_path);
        for (int i = 0; i < 4; ++i)
            s.signOn("ANN", "WRONG1");
        s.dialogs.clear();
        s.signOn("ANN", "ABC123");
        QVERIFY(s.dialogs.texts().isEmpty());
        QVERIFY(s.session.isSignedOn());
    }

    // Wrong passwords with the bootstrap ID count like any other and reach the lock message. Yet
    // the right bootstrap word on an empty table still creates the administrator and raises the
    // change panel.
    void theBootstrapIsNotLockedOut()
    {
        Start s(m_path);
        s.form.show();
        for (int i = 0; i < 6; ++i)
            s.signOn(bootstrapWord, "WRONG1");
        QCOMPARE(s.dialogs.texts().last(), QString("ACCOUNT LOCKED - TRY AGAIN LATER"));
        s.dialogs.clear();
        s.signOn(bootstrapWord, bootstrapWord);
        QCOMPARE(s.dialogs.texts(), QStringList{mustChangePasswordText()});
        QCOMPARE(s.userCount(), 1);
        QVERIFY(s.child<QWidget>("chapwd_panel")->isVisible());
    }

    // Uses the production iteration count for both the form and the stored hash, and prints how
    // long one sign-on takes.
    void signsOnWithTheProductionHash()
    {
        Start s(m_path);
        s.form.setPasswordHashIterations(passwordHashIterations);
        s.store({"ANN", hashPassword("ABC123"), someAccess});
        QElapsedTimer elapsed;
        elapsed.start();
        s.signOn("ANN", "ABC123");
        qInfo("sign-on with %d iterations: %lld ms", passwordHashIterations, elapsed.elapsed());
        QVERIFY(s.session.isSignedOn());
    }

private:
    int m_runs = 0;
};

// A full application object is created because these tests show widgets and use the clipboard.
QTEST_MAIN(TestSignOn)
#include "test_sign_on.moc"
