/*
 * Exercises the user accounts screen against a freshly filled server database, through each data
 * branch the rows of test::addBranchRows supply. Each test builds a Screen that owns an
 * installation, its setup services and the form, and then drives the form's slots directly. It
 * reads the results back from three places: the widgets, the dialogs recorded in place of real
 * message boxes, and the USERS rows read through a separate reader. Server departments are shown
 * read-only. Under the extra department "YOU", program users can be added, updated and deleted,
 * and each change must also write an audit row.
 */
#include "common/ActivationTracker.h"
#include "data/DataAccess.h"
#include "data/PasswordHash.h"
#include "setup/SetupHarness.h"
#include "setup/TUserupd_form.h"
#include "support/AuditLines.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::child;
using test::TestServer;

namespace {

// Name of the server database that arrangeServer refills and that every installation in this file
// connects to.
const char* const database = "kelvra_users";

// CLINIC has no users; LAB's names differ in letter case only where the order shows it.
const char* const serverRows[] = {
    "INSERT INTO REG (REG_NAME, DEPT) VALUES ('LAB', 'LAB'), (' CLINIC ', 'CLINIC')",
    "INSERT INTO USERS (DEPT, USER_ID, USER_NAME, USER_PASSWORD, ACCESS_LIST, STATUS_FLAG, "
    "OK_TO_SIGN, CHANGED) VALUES "
    "('LAB', 'NS1', 'NIGHT SHIFT', 'MOON', 'HOURLY LOGS\\r\\nDAILY SIGN OUT\\r\\nMONTHLY LOGS', "
    "-1, 0, '11/30/2026 07:00 COLLECTOR'), "
    "('LAB', 'AB2', 'anna', 'X1', 'HOURLY LOGS', 0, -1, ''), "
    "('LAB', 'AB1', 'Anna', 'X2', 'HOURLY LOGS\\rHOURLY GRAPHS', -1, -1, ''), "
    "('PHARMACY', 'PH1', 'AARON', 'PW', 'HOURLY LOGS', -1, -1, '')",
};

// Collects the combo box's item texts in index order, so a whole list can be compared in one
// QCOMPARE.
QStringList items(const QComboBox& box)
{
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result << box.itemText(i);
    return result;
}

// Collects the list widget's line texts in row order; the access list lines are compared this way.
QStringList lines(const QListWidget& list)
{
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->text();
    return result;
}

// A USERS row as read back by Screen::stored. exists stays false when the query fails to open or
// finds no row, so tests can check for absence. The flags hold -1 for set and 0 for clear, as the
// seeded rows and the checkbox tests show.
struct StoredUser
{
    bool exists = false;
    QString name, password, accessList, changed;
    qlonglong status = 0, okToSign = 0;
};

} // namespace

class TestUserAccounts : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // Lives as long as the test object, because initTestCase points the ODBC configuration into
    // this directory.
    QTemporaryDir m_odbcIni;

    // Empties the server database and loads serverRows into it. A non-empty return value is the
    // error text, and it fails the current test.
    void arrangeServer()
    {
        const QString error = test::fillFreshServerDatabase(m_server, database, serverRows);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Members are built in declaration order: installation first, then services from its data
    // objects, then window from services.context. Reordering the fields would hand unconstructed
    // objects to the constructors.
    struct Screen
    {
        explicit Screen(std::unique_ptr<test::Installation> at)
            : installation(std::move(at)), services(installation->df, *installation->ds),
              window(services.context)
        {
            // window is a plain member, not allocated on the heap, so it must not delete itself
            // when it is closed.
            window.setAttribute(Qt::WA_DeleteOnClose, false);
        }

        // Looks up a named child of the form through test::child; the helpers below are shorthands
        // over it.
        template <typename T> T* get(const char* name) { return child<T>(window, name); }
        QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
        QComboBox* combo(const char* name) { return get<QComboBox>(name); }
        QListWidget* programs() { return get<QListWidget>("s5"); }
        test::RecordingDialogs& dialogs() { return services.dialogs; }

        // If the name is not in the list, findText gives -1 and the combo is left with no current
        // item. setCurrentIndex does not emit activated, so the signal is raised by hand to run
        // the form's handler as a user pick would.
        void pickDepartment(const QString& name)
        {
            QComboBox* dept = combo("dept");
            dept->setCurrentIndex(dept->findText(name));
            emit dept->activated(dept->currentIndex());
        }

        // Fills the fields of a new program user.
        void type(const QString& id, const QString& name, const QString& password,
                  const QStringList& access)
        {
            // The password goes in as key clicks after a clear, so it passes through the box's
            // user-input path; setText would bypass that path.
            edit("s1")->setText(id);
            combo("s2")->setEditText(name);
            edit("s3")->clear();
            QTest::keyClicks(edit("s3"), password);
            programs()->clear();
            programs()->addItems(access);
        }

        // Reads with its own Tdf on the installation's database path, so it sees what was stored
        // and not the form's current view. quoted(id) carries IDs such as O'NEIL into the
        // statement.
        StoredUser stored(const QString& id)
        {
            StoredUser user;
            Tdf reader(installation->df.databasePath());
            Dataset& view = reader.AdoView;
            if (!OpenSql(view, SqlStatement("Select * from USERS Where USER_ID = ") << quoted(id)))
                return user;
            if (!AtEnd(view))
                user = {true,
                        ReadField(view, "USER_NAME").asText(),
                        ReadField(view, "USER_PASSWORD").asText(),
                        ReadField(view, "ACCESS_LIST").asText(),
                        ReadField(view, "CHANGED").asText(),
                        ReadField(view, "STATUS_FLAG").asInt(),
                        ReadField(view, "OK_TO_SIGN").asInt()};
            CloseSql(view);
            return user;
        }

        std::unique_ptr<test::Installation> installation;
        test::SetupServices services;
        TUserupd_form window;
    };

    // way selects the data branch; the tests use "mySQL" or the values of the "way" column.
    std::unique_ptr<Screen> screen(const QString& way)
    {
        return std::make_unique<Screen>(test::installationAt(way, m_server, database));
    }

    // The program's users, with one user added through the screen.
    std::unique_ptr<Screen> programUsersScreen()
    {
        // FormActivate loads the departments. Picking "YOU" switches to program users, and
        // clearing the dialogs drops the message about CLINIC having no users. The add that
        // follows leaves exactly one stored user, O'NEIL, active, and one audit row.
        arrangeServer();
        auto s = screen("mySQL");
        s->window.FormActivate();
        s->pickDepartment("YOU");
        s->dialogs().clear();
        s->type("O'NEIL", "PAT O'NEIL", "SECRET", {"HOURLY LOGS", "DAILY SIGN OUT"});
        s->get<QCheckBox>("s6")->setChecked(true);
        s->window.add_btnClick();
        return s;
    }

private slots:
    // Runs once, before any data object opens a connection.
    void initTestCase() { test::useOdbcIniIn(m_odbcIni.path()); }
    // Tests open a direct connection named "arrange" to drop tables. Removing it after each test
    // lets the next one reuse the name.
    void cleanup() { QSqlDatabase::removeDatabase("arrange"); }

    void hasTheGivenControls()
    {
        arrangeServer();
        auto s = screen("mySQL");
        // Before FormActivate the server label still reads "Connecting...", as checked below.
        QCOMPARE(s->window.size(), QSize(528, 415));
        QCOMPARE(s->get<QLabel>("top_label")->text(), QString("User Accounts"));
        QCOMPARE(s->get<QLabel>("dataserver")->text(), QString("Connecting..."));
        const QList<std::pair<const char*, const char*>> buttons{
            {"Button1", "ADD SP USER"},     {"Button2", "UPDATE SP USER"},
            {"Button3", "DELETE SP USER"},  {"Button4", "Load Programs"},
            {"Button5", "Remove Selected"}, {"view_btn", "&View"},
            {"clear_btn", "&Clear View"},   {"exit_btn", "E&xit"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(s->get<QPushButton>(name)->text(), QString(caption));
        QCOMPARE(s->edit("s3")->echoMode(), QLineEdit::Password);
        // The masking character is read from the style's password hint, so the check holds
        // whichever style draws the box.
        QCOMPARE(s->edit("s3")->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                   s->edit("s3")),
                 int('*'));
        QCOMPARE(s->get<QCheckBox>("s6")->text(), QString("Active"));
        QCOMPARE(s->get<QCheckBox>("s7")->text(), QString("OK to Sign Logs"));
    }

    // The server's users are listed and shown as stored, and nothing of them can be edited.
    void showsDepartmentUsersReadOnly_data() { test::addBranchRows(); }
    void showsDepartmentUsersReadOnly()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        s->window.FormActivate();
        // The REG row ' CLINIC ' appears here as "CLINIC", without its blanks. "YOU" follows the
        // server's departments.
        QCOMPARE(items(*s->combo("dept")), QStringList({"CLINIC", "LAB", "YOU"}));
        // CLINIC, first, has nobody.
        QCOMPARE(s->dialogs().texts(), QStringList{"NO USERS ENTERED AT LOCATION"});
        QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Information);
        QVERIFY(s->get<QLabel>("dataserver")->isHidden());
        s->dialogs().clear();
        s->window.view_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"A USER ID IS REQUIRED"});

        s->dialogs().clear();
        s->pickDepartment("LAB");
        // LAB has users, so picking it raises no dialog.
        QVERIFY(s->dialogs().boxes().isEmpty());
        // The first by name, letter case aside, then by ID.
        QCOMPARE(s->edit("s1")->text(), QString("AB1"));
        QCOMPARE(s->combo("s2")->currentText(), QString("Anna"));
        QCOMPARE(s->edit("s3")->text(), QString("X2"));
        // The AB1 row separates its entries with a bare carriage return, and it still shows as two
        // lines.
        QCOMPARE(lines(*s->programs()), QStringList({"HOURLY LOGS", "HOURLY GRAPHS"}));
        // Server users are read-only, so every edit button is hidden.
        for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button5"})
            QVERIFY2(s->get<QPushButton>(name)->isHidden(), name);
        QVERIFY(s->edit("s1")->isReadOnly());
        QVERIFY(s->edit("s3")->isReadOnly());

        s->window.s2DropDown();
        // Sorted by name ignoring case, then by ID: "Anna" and "anna" tie on the name, and AB1
        // sorts before AB2. Each entry in the dropped-down list reads name|ID.
        QCOMPARE(items(*s->combo("s2")), QStringList({"Anna|AB1", "anna|AB2", "NIGHT SHIFT|NS1"}));
        QCOMPARE(s->combo("s2")->maxVisibleItems(), 10);
        s->combo("s2")->setCurrentIndex(2);
        emit s->combo("s2")->activated(2);
        QCOMPARE(s->edit("s1")->text(), QString("NS1"));
        // After a pick, the list collapses to the chosen name alone.
        QCOMPARE(items(*s->combo("s2")), QStringList{"NIGHT SHIFT"});
        QCOMPARE(s->combo("s2")->currentText(), QString("NIGHT SHIFT"));
        QCOMPARE(lines(*s->programs()),
                 QStringList({"HOURLY LOGS", "DAILY SIGN OUT", "MONTHLY LOGS"}));
        // STATUS_FLAG -1 checks Active, and OK_TO_SIGN 0 leaves "OK to Sign Logs" clear.
        QVERIFY(s->get<QCheckBox>("s6")->isChecked());
        QVERIFY(!s->get<QCheckBox>("s7")->isChecked());
        QCOMPARE(s->get<QLabel>("d1")->text(), QString("11/30/2026 07:00 COLLECTOR"));

        // A user of another department is not on file here.
        s->dialogs().clear();
        s->edit("s1")->setText("PH1");
        s->window.view_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NOT ON FILE"});
        QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Error);
    }

    void listsProgramUsersOnceAfterEveryActivation()
    {
        arrangeServer();
        auto s = screen("mySQL");
        QWidget mainWindow;
        mainWindow.resize(100, 100);
        mainWindow.show();
        s->window.show();
        // show() triggers the first activation asynchronously, so the test waits until departments
        // appear.
        QTRY_VERIFY(s->combo("dept")->count() > 0); // the first activation
        auto* tracker = s->window.findChild<ActivationTracker*>();
        QVERIFY(tracker);
        // Focus moves away and back three times. The department list must still hold "YOU" only
        // once.
        for (int i = 0; i < 3; ++i) {
            tracker->focusChanged(mainWindow.windowHandle());
            tracker->focusChanged(s->window.windowHandle());
        }
        QCOMPARE(items(*s->combo("dept")), QStringList({"CLINIC", "LAB", "YOU"}));
        // A failed load keeps the list and its "YOU".
        QSqlDatabase db = test::directConnection(m_server, database, "arrange");
        QVERIFY(db.open());
        // With REG gone, the next load fails, and the list keeps its earlier contents.
        QVERIFY(QSqlQuery(db).exec("DROP TABLE REG"));
        s->window.FormActivate();
        QCOMPARE(items(*s->combo("dept")), QStringList({"CLINIC", "LAB", "YOU"}));
    }

    // SQL Server reports a failed department list and a failed View; MySQL stays silent.
    void reportsServerFailuresOnTheSqlServerBranch_data() { test::addBranchRows(); }
    void reportsServerFailuresOnTheSqlServerBranch()
    {
        QFETCH(QString, way);
        arrangeServer();
        auto s = screen(way);
        s->window.FormActivate();
        s->pickDepartment("LAB");
        s->dialogs().clear();
        QSqlDatabase db = test::directConnection(m_server, database, "arrange");
        QVERIFY(db.open());
        // The USERS table is dropped first so that View fails. REG is then dropped so that the
        // next department load fails too.
        QVERIFY(QSqlQuery(db).exec("DROP TABLE USERS"));
        s->edit("s1")->setText("NS1");
        s->window.view_btnClick();
        QVERIFY(QSqlQuery(db).exec("DROP TABLE REG"));
        s->window.FormActivate();
        const QStringList texts = s->dialogs().texts();
        // The user list that cannot be read ends the load without a word.
        if (way == "mySQL") {
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join(", ")));
        } else {
            QCOMPARE(texts.size(), 2);
            QVERIFY2(texts.at(0).startsWith("User View Error "), qPrintable(texts.at(0)));
            // "User View Error " is 16 characters long, so a longer text proves the server's error
            // was appended.
            QVERIFY2(texts.at(0).size() > 16, "with the error's text");
            QVERIFY2(texts.at(1).startsWith("Open SQL Error: "), qPrintable(texts.at(1)));
        }
    }

    void addsAProgramUser()
    {
        auto s = programUsersScreen();
        QVERIFY2(s->dialogs().boxes().isEmpty(), qPrintable(s->dialogs().texts().join(", ")));
        // The fields are emptied after an add.
        QVERIFY(s->edit("s1")->text().isEmpty());
        QVERIFY(s->edit("s3")->text().isEmpty());
        QCOMPARE(s->programs()->count(), 0);

        const StoredUser user = s->stored("O'NEIL");
        QVERIFY(user.exists);
        QCOMPARE(user.name, QString("PAT O'NEIL"));
        // The password is stored as a hash that checkPassword accepts for the typed text, not as
        // the text itself.
        QVERIFY(isPasswordHash(user.password));
        QVERIFY(checkPassword("SECRET", user.password).matches);
        // Every access entry, the last one included, is followed by a CR LF pair.
        QCOMPARE(user.accessList, QString("HOURLY LOGS\r\nDAILY SIGN OUT\r\n"));
        QCOMPARE(user.status, -1);
        QCOMPARE(user.okToSign, 0);
        // CHANGED holds the fixed clock's minute followed by ADMIN.
        QCOMPARE(user.changed, QString("12/11/2026 09:05 ADMIN"));

        // The list and View under "YOU".
        s->window.s2DropDown();
        QCOMPARE(items(*s->combo("s2")), QStringList{"PAT O'NEIL|O'NEIL"});
        emit s->combo("s2")->activated(0);
        QCOMPARE(s->edit("s1")->text(), QString("O'NEIL"));
        QCOMPARE(lines(*s->programs()), QStringList({"HOURLY LOGS", "DAILY SIGN OUT"}));
        // After View the password box holds some text, but none of the stored hash.
        QVERIFY(!s->edit("s3")->text().isEmpty());
        QVERIFY(!user.password.contains(s->edit("s3")->text()));
        // Under "YOU" the fields stay editable and the add button is shown, unlike for server
        // users.
        QVERIFY(!s->edit("s1")->isReadOnly());
        QVERIFY(!s->get<QPushButton>("Button1")->isHidden());

        s->window.add_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"ALREADY ON FILE"});
        // A refused duplicate add leaves the stored hash untouched.
        QCOMPARE(s->stored("O'NEIL").password, user.password);

        // A typed ID is a value, never statement text.
        s->dialogs().clear();
        s->edit("s1")->setText("' OR '1'='1");
        s->window.view_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NOT ON FILE"});
    }

    // Each row leaves exactly one required field empty. It names the message expected and the
    // field that should receive focus.
    void refusesAnIncompleteUser_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("access");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no ID") << ""
                               << "N"
                               << "P" << QStringList{"HOURLY LOGS"} << "A USER ID IS REQUIRED"
                               << "s1";
        QTest::newRow("no name") << "NEW"
                                 << ""
                                 << "P" << QStringList{"HOURLY LOGS"} << "A USER NAME IS REQUIRED"
                                 << "s2";
        QTest::newRow("no password")
            << "NEW"
            << "N"
            << "" << QStringList{"HOURLY LOGS"} << "A USER PASSWORD IS REQUIRED"
            << "s3";
        QTest::newRow("no program")
            << "NEW"
            << "N"
            << "P" << QStringList() << "ACCESS TO AT LEAST ONE PROGRAM IS REQUIRED"
            << "s5";
    }
    void refusesAnIncompleteUser()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QStringList, access);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto s = programUsersScreen();
        s->window.show();
        // QApplication::focusWidget only reports a widget once the window is active, hence the
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&s->window));
        // The first show reloads: back to the program's users.
        QTRY_VERIFY(s->get<QPushButton>("Button1")->isHidden());
        s->pickDepartment("YOU");
        // Add and update are checked with the same empty field, and each must refuse with the same
        // message and focus.
        for (auto command : {&TUserupd_form::add_btnClick, &TUserupd_form::update_btnClick}) {
            s->dialogs().clear();
            s->type(id, name, password, access);
            (s->window.*command)();
            QCOMPARE(s->dialogs().texts(), QStringList{message});
            QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Information);
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
        // Neither command stored anything under the ID NEW.
        QVERIFY(!s->stored("NEW").exists);
    }

    // An update keeps the stored hash while the box is unedited since View.
    void updatesAProgramUser()
    {
        auto s = programUsersScreen();
        const QString hash = s->stored("O'NEIL").password;
        s->edit("s1")->setText("O'NEIL");
        s->window.view_btnClick();
        s->combo("s2")->setEditText("PATRICIA O'NEIL");
        s->get<QCheckBox>("s7")->setChecked(true);
        // Load fills the list with 13 programs. Removing row 0 leaves 12, which are saved as 12 CR
        // LF-terminated entries starting with COMPANY REGISTRATION.
        s->window.load_btnClick();
        QCOMPARE(s->programs()->count(), 13);
        s->programs()->setCurrentRow(0);
        s->window.delsel_btnClick();
        s->window.update_btnClick();
        QVERIFY(s->dialogs().boxes().isEmpty());
        // Unlike an add, an update does not empty the fields.
        QCOMPARE(s->edit("s1")->text(), QString("O'NEIL")); // the fields stay
        StoredUser user = s->stored("O'NEIL");
        QCOMPARE(user.password, hash);
        QCOMPARE(user.name, QString("PATRICIA O'NEIL"));
        QCOMPARE(user.okToSign, -1);
        QVERIFY(user.accessList.startsWith("COMPANY REGISTRATION\r\nSERVER DATABASE ADMIN\r\n"));
        QCOMPARE(user.accessList.count("\r\n"), 12);

        // Typed over: the new password's hash.
        s->edit("s3")->selectAll();
        QTest::keyClicks(s->edit("s3"), "newsecret");
        // Lower-case input is upper-cased by the box, so the new hash is of NEWSECRET.
        QCOMPARE(s->edit("s3")->text(), QString("NEWSECRET"));
        s->window.update_btnClick();
        user = s->stored("O'NEIL");
        QVERIFY(user.password != hash);
        QVERIFY(checkPassword("NEWSECRET", user.password).matches);

        s->edit("s1")->setText("NOBODY");
        s->window.update_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NOT ON FILE"});
        // Updating an unknown ID refuses and creates no row.
        QVERIFY(!s->stored("NOBODY").exists);
    }

    void userChangesAreRecordedWithTheirFields()
    {
        auto s = programUsersScreen();
        s->edit("s1")->setText("O'NEIL");
        s->window.view_btnClick();
        s->combo("s2")->setEditText("PATRICIA O'NEIL");
        s->get<QCheckBox>("s7")->setChecked(true);
        s->programs()->clear();
        s->programs()->addItems({"HOURLY LOGS", "MONTHLY LOGS"});
        s->edit("s3")->selectAll();
        QTest::keyClicks(s->edit("s3"), "newsecret");
        // The audit row of this update lists the renamed name, the password as only changed
        // without its value, access additions and removals, and the OK_TO_SIGN change.
        s->window.update_btnClick();
        // Saved again unchanged.
        s->window.view_btnClick();
        // Saving unchanged values still writes an audit row, with "changed: nothing".
        s->window.update_btnClick();
        // No is the answer that deletes (see deletesOnlyOnAnExplicitNo), so this produces the
        // delete audit row.
        s->dialogs().answerNext(DialogAnswer::No);
        s->window.delete_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"CANCEL DELETE?"});
        const QStringList lines = test::auditLines(s->services.audit);
        QCOMPARE(lines,
                 (QStringList{
                     "ADMIN | PROGRAM USER ADDED | by ADMIN; user ID O'NEIL; USER_NAME \"PAT "
                     "O'NEIL\"; ACCESS_LIST HOURLY LOGS, DAILY SIGN OUT; STATUS_FLAG yes; "
                     "OK_TO_SIGN no",
                     "ADMIN | PROGRAM USER CHANGED | by ADMIN; user ID O'NEIL; changed: USER_NAME "
                     "\"PAT O'NEIL\" -> \"PATRICIA O'NEIL\"; USER_PASSWORD; ACCESS_LIST +MONTHLY "
                     "LOGS, -DAILY SIGN OUT; OK_TO_SIGN no -> yes",
                     "ADMIN | PROGRAM USER CHANGED | by ADMIN; user ID O'NEIL; changed: nothing",
                     "ADMIN | PROGRAM USER DELETED | by ADMIN; user ID O'NEIL; USER_NAME "
                     "\"PATRICIA O'NEIL\"",
                 }));
        // Neither the typed password nor hash text may appear in the audit.
        QVERIFY(!lines.join('\n').contains("SECRET"));
        QVERIFY(!lines.join('\n').contains("pbkdf2"));
        // The audit trail's own verify reports the chain of rows unbroken after these four writes.
        QVERIFY(s->services.audit.verify().intact);
    }

    void aUserChangeWithoutItsAuditRowChangesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("add") << "add";
        QTest::newRow("update") << "update";
        QTest::newRow("delete") << "delete";
    }

    void aUserChangeWithoutItsAuditRowChangesNothing()
    {
        QFETCH(QString, action);
        auto s = programUsersScreen();
        const StoredUser before = s->stored("O'NEIL");
        // From here every audit row is refused. Each action must then be undone as a whole, with
        // no partial USERS change.
        QVERIFY(test::refuseAuditRows(s->installation->df));
        s->dialogs().clear();
        if (action == "add") {
            s->type("NEW1", "NEW USER", "SECRET", {"HOURLY LOGS"});
            s->window.add_btnClick();
        } else {
            s->edit("s1")->setText("O'NEIL");
            s->window.view_btnClick();
            s->combo("s2")->setEditText("SOMEBODY ELSE");
            if (action == "update") {
                s->window.update_btnClick();
            } else {
                // No confirms the delete, so the delete path reaches the refused audit write.
                s->dialogs().answerNext(DialogAnswer::No);
                s->window.delete_btnClick();
            }
        }
        const QString box = s->dialogs().texts().last();
        QCOMPARE(s->dialogs().boxes().last().kind, DialogKind::Error);
        QVERIFY2(box.startsWith("AUDIT TRAIL NOT WRITTEN - NOTHING CHANGED\r\n"), qPrintable(box));
        QVERIFY(box.contains("audit refused"));
        QVERIFY(!s->stored("NEW1").exists);
        const StoredUser after = s->stored("O'NEIL");
        QVERIFY(after.exists);
        QCOMPARE(after.name, before.name);
        QCOMPARE(after.changed, before.changed);
        // Only the audit row of the add in programUsersScreen remains.
        QCOMPARE(test::auditLines(s->services.audit).size(), 1);
    }

    void removeSelectedNeedsASelection()
    {
        auto s = programUsersScreen();
        s->window.load_btnClick();
        s->programs()->clearSelection();
        // Neither a selection nor a current row, so Remove Selected has nothing to act on.
        s->programs()->setCurrentRow(-1);
        s->window.delsel_btnClick();
        // All 13 programs stay; the 10th is HOURLY GRAPHS, as after a fresh load.
        QCOMPARE(s->programs()->count(), 13);
        QCOMPARE(s->programs()->item(9)->text(), QString("HOURLY GRAPHS"));
    }

    // Only an explicit No deletes.
    void deletesOnlyOnAnExplicitNo_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << int(DialogAnswer::Yes) << false;
        QTest::newRow("Escape or closed") << int(DialogAnswer::Dismissed) << false;
        QTest::newRow("No") << int(DialogAnswer::No) << true;
    }
    void deletesOnlyOnAnExplicitNo()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        auto s = programUsersScreen();
        s->edit("s1")->setText("O'NEIL");
        s->window.view_btnClick();
        s->dialogs().answerNext(DialogAnswer(answer));
        s->window.delete_btnClick();
        // The question asks whether to cancel, so No means go on with the delete. Yes, and closing
        // the box, keep the user.
        QCOMPARE(s->dialogs().boxes().first().text, QString("CANCEL DELETE?"));
        QCOMPARE(s->dialogs().boxes().first().buttons, DialogButtons::YesNo);
        QCOMPARE(s->dialogs().boxes().first().kind, DialogKind::Confirmation);
        QCOMPARE(s->stored("O'NEIL").exists, !deleted);
        if (deleted) {
            QCOMPARE(s->dialogs().texts(), QStringList{"CANCEL DELETE?"});
            QVERIFY(s->edit("s1")->text().isEmpty());
        } else {
            // A kept user is reported and its fields stay in place. After a delete the fields are
            // emptied.
            QCOMPARE(s->dialogs().texts(), QStringList({"CANCEL DELETE?", "RECORD NOT DELETED!"}));
            QCOMPARE(s->edit("s1")->text(), QString("O'NEIL"));
        }
        s->dialogs().clear();
        s->edit("s1")->setText("NOBODY");
        // An unknown ID is refused before any question is asked.
        s->window.delete_btnClick();
        QCOMPARE(s->dialogs().texts(), QStringList{"NOT ON FILE"});
    }

    void clearEmptiesTheFields()
    {
        auto s = programUsersScreen();
        s->edit("s1")->setText("O'NEIL");
        s->window.view_btnClick();
        s->window.clear_btnClick();
        QVERIFY(s->edit("s1")->text().isEmpty());
        QVERIFY(s->combo("s2")->currentText().isEmpty());
        QVERIFY(s->edit("s3")->text().isEmpty());
        QCOMPARE(s->programs()->count(), 0);
        QVERIFY(!s->get<QCheckBox>("s6")->isChecked());
        QVERIFY(s->get<QLabel>("d1")->text().isEmpty());
    }

    void typedIdsAndPasswordsAreUpperCaseUpToTwenty()
    {
        arrangeServer();
        auto s = screen("mySQL");
        for (const char* name : {"s1", "s3"}) {
            QLineEdit* edit = s->edit(name);
            // 26 letters typed; only the first 20 stay, in upper case.
            QTest::keyClicks(edit, "abcdefghijklmnopqrstuvwxyz");
            QCOMPARE(edit->text(), QString("ABCDEFGHIJKLMNOPQRST"));
        }
    }
};

QTEST_MAIN(TestUserAccounts)
#include "test_user_accounts.moc"
