/*
 * Drives the server-settings panel of the main menu form against a live database server named by
 * the environment, checking which fields it shows, what it stores and what it reports. Each test
 * builds a Harness, which wires a temporary settings file, recording dialogs, a fixed clock, a
 * session and an audit trail into one AppContext and then into the form. Results are read back
 * from the recorded boxes, the stored panel row and the audit lines. initTestCase must run first:
 * it recreates two databases, adds a REG table to only one of them, and creates a login whose
 * password holds connection-string separators. Tests open the panel with Server_Setup, type values
 * through enter, and press Button6 to test or Save to store.
 */
#include "common/AccessList.h"
#include "common/Pause.h"
#include "common/ScreenMetrics.h"
#include "data/DataAccess.h"
#include "shell/MainLayout.h"
#include "shell/ServerConfig.h"
#include "shell/TSPmenu_form.h"
#include "support/AuditLines.h"
#include "support/FixedClock.h"
#include "support/RecordingDialogs.h"
#include "support/TestEnvironment.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::TestServer;

namespace {

// This database gets a REG table with one row in initTestCase; the bare one below gets none, so a
// test can connect where that table is missing.
const QString database = QStringLiteral("server_config");
const QString databaseWithoutReg = QStringLiteral("server_config_bare");
// A login whose password holds the separators of a connection string.
const QString separatorUser = QStringLiteral("semi");
const QString separatorPassword = QStringLiteral("a;b=c");

// Members are built in declaration order, so dir, df, ds and the services exist before context is
// built from them, and form is built last from context; reordering the fields would hand unbuilt
// objects on.
struct Harness
{
    // The settings file lives inside the temporary directory, so every Harness starts with no
    // stored server settings, and the directory is removed with the Harness.
    Harness()
        : df(dir.filePath("Database/sensordb.db")), ds(df, {}), screen(QSize(1024, 768)),
          session(clock), context{dialogs, clock, pause, screen, desktop, df, ds, session, audit},
          form(context)
    {
        // Short test time-outs keep attempts against closed or silent ports brief;
        // aSilentServerFailsWithinTheTimeOut bounds its elapsed time by them.
        form.serverConfig().setTimeouts(test::testTimeouts);
        ds.InstalledCompanyName = QStringLiteral("ACME");
        // ANN is the user the audit lines and every save after the first one name.
        session.setUserId(QStringLiteral("ANN"));
    }

    // Looks a widget up by object name anywhere in the form; a name with no match gives null.
    template <typename T> T* child(const char* name) { return form.findChild<T*>(name); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    // ComboBox1 holds the database type and Button5 is Save, as the tests use them.
    QComboBox* type() { return child<QComboBox>("ComboBox1"); }
    QPushButton* save() { return child<QPushButton>("Button5"); }

    // Types the values of a connection to the test server.
    void enter(const QString& typeText, const QString& address, const QString& db,
               const QString& user, const QString& password, const QString& provider = {})
    {
        // The type is set as free text, so texts outside the list, and the placeholder itself, can
        // be tried.
        this->type()->setEditText(typeText);
        edit("Edit8")->setText(address);
        edit("dbname")->setText(db);
        edit("Edit9")->setText(user);
        edit("Edit10")->setText(password);
        // An empty provider is the default for mySQL tests, which show no provider field.
        edit("provideredit")->setText(provider);
    }

    // Gives the session the listed rights, signs it on and enables the menus, which
    // opensWithoutStoredSettings needs before triggering its menu item.
    void signOnWith(const QStringList& access)
    {
        session.setAccessList(access);
        session.setSignedOn(true);
        form.setMenusEnabled(true);
    }

    QTemporaryDir dir;
    Tdf df;
    Tds ds;
    test::RecordingDialogs dialogs;
    test::FixedClock clock;
    NoPause pause;
    FixedScreenMetrics screen;
    test::NoDesktop desktop;
    Session session;
    AuditTrail audit{df, clock, AuditOrigin{QStringLiteral("TESTWS"), QStringLiteral("tester")}};
    AppContext context;
    TSPmenu_form form;
};

// Binding port 0 lets the system pick a free local port; the listener is closed before returning,
// so connecting there is refused rather than answered.
int portNobodyListensOn()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// One expected message box: its kind and its exact text.
struct Box
{
    DialogKind kind;
    QString text;
};

// Texts are compared first, so a wrong count or wording fails with both lists shown; the kinds
// loop relies on that check having proved both lists the same length.
void compareBoxes(const test::RecordingDialogs& dialogs, const QList<Box>& expected)
{
    QStringList texts;
    for (const Box& box : expected)
        texts << box.text;
    QCOMPARE(dialogs.texts(), texts);
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(dialogs.boxes().at(i).kind, expected.at(i).kind);
}

} // namespace

// m_server is filled once in initTestCase; tests that need another port copy it and change only
// the port, while the _data functions read the server from the environment themselves.
class TestServerConfig : public QObject
{
    Q_OBJECT

    TestServer m_server;

private slots:
    void initTestCase()
    {
        // Supplies the address, port, user and password every test connects with.
        m_server = TestServer::fromEnvironment();
        QVERIFY(test::recreateDatabase(m_server, database));
        QVERIFY(test::recreateDatabase(m_server, databaseWithoutReg));
        {
            QSqlDatabase db = test::directConnection(m_server, database, "server-config-setup");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            for (const QString& statement :
                 {QString("CREATE TABLE REG (REG_NAME varchar(50))"),
                  QString("INSERT INTO REG VALUES ('ACME')"),
                  QString("DROP USER IF EXISTS '%1'@'127.0.0.1'").arg(separatorUser),
                  QString("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'")
                      .arg(separatorUser, separatorPassword)})
                QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
            db.close();
        }
        // The setup sits in its own block so db is closed and out of scope before its connection
        // name is removed; Qt warns about removing a connection still in use.
        QSqlDatabase::removeDatabase("server-config-setup");
    }

    void opensWithoutStoredSettings()
    {
        Harness h;
        // Until a type is chosen the combo's own text says so.
        QCOMPARE(h.type()->currentText(), QString("Choose Database Type"));
        QCOMPARE(h.type()->currentIndex(), -1);
        // The password field masks through echo mode and shows '*' through the style hint.
        QCOMPARE(h.edit("Edit10")->echoMode(), QLineEdit::Password);
        QCOMPARE(h.edit("Edit10")->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter,
                                                      nullptr, h.edit("Edit10")),
                 int('*'));

        // Every field is filled first, so opening the panel can be seen to clear them.
        h.type()->setEditText("SQL 2005");
        for (const char* name :
             {"Edit8", "Edit9", "Edit10", "dbname", "provideredit", "securityedit",
              "datacombatedit", "marsedit", "persistedit", "customconnect"})
            h.edit(name)->setText(QString("typed ") + name);
        h.child<QLabel>("changed")->setText("old");
        h.signOnWith({AccessName::ServerConfig});
        h.form.menuItem("ServerConfig1")->trigger();

        // The panel is placed at the centre of the form, computed by centredIn from the form size
        // and the panel size.
        QVERIFY(!h.child<QWidget>("server_panel")->isHidden());
        QCOMPARE(
            h.child<QWidget>("server_panel")->pos(),
            centredIn(h.form.width(), h.form.height(), h.child<QWidget>("server_panel")->size()));
        for (const char* emptied : {"Edit8", "Edit9", "Edit10", "dbname", "provideredit",
                                    "securityedit", "datacombatedit", "customconnect"})
            QVERIFY2(h.edit(emptied)->text().isEmpty(), emptied);
        QVERIFY(h.child<QLabel>("changed")->text().isEmpty());
        // The type and two of the options stay as they were.
        QCOMPARE(h.type()->currentText(), QString("SQL 2005"));
        QCOMPARE(h.edit("marsedit")->text(), QString("typed marsedit"));
        QCOMPARE(h.edit("persistedit")->text(), QString("typed persistedit"));
        // With nothing stored Save starts disabled; a successful test or save enables it.
        QVERIFY(!h.save()->isEnabled());
        QVERIFY(h.dialogs.boxes().isEmpty());

        // Button8 hides the panel without storing anything.
        h.child<QPushButton>("Button8")->click();
        QVERIFY(h.child<QWidget>("server_panel")->isHidden());
        QVERIFY(!readServerPanel(h.df));
    }

    void savesAndShowsWhoChangedTheSettings()
    {
        Harness h;
        // Save_Server is called directly because Save is still disabled right after Server_Setup.
        h.form.serverConfig().Server_Setup();
        h.enter("SQL 2005", "10.0.0.5,1433", "sensors", "monitor", "p;w=1", "SQLNCLI");
        h.edit("securityedit")->setText("SSPI");
        h.edit("datacombatedit")->setText("80");
        h.edit("marsedit")->setText("True");
        h.edit("persistedit")->setText("False");
        h.edit("customconnect")->setText("Provider=SQLNCLI;Network Address=h");
        // The first save, as a successful test makes it.
        h.form.serverConfig().Save_Server();

        // The first save stores every field and records Admin as who, not the signed-on ANN, with
        // the fixed clock's time as the changed stamp.
        std::optional<StoredServerSettings> stored = readServerPanel(h.df);
        QVERIFY(stored);
        const ServerSettings& s = stored->values;
        QCOMPARE(QStringList({s.type, s.address, s.database, s.user, s.password, s.provider,
                              s.integratedSecurity, s.dataTypeCompatibility, s.marsConnection,
                              s.persistSecurityInfo, s.customConnect, s.who, s.changed}),
                 QStringList({"SQL 2005", "10.0.0.5,1433", "sensors", "monitor", "p;w=1", "SQLNCLI",
                              "SSPI", "80", "True", "False", "Provider=SQLNCLI;Network Address=h",
                              "Admin", "12/11/2026 - 10:00"}));
        // The label joins the stored stamp and who with " by ".
        QCOMPARE(h.child<QLabel>("changed")->text(), QString("12/11/2026 - 10:00 by Admin"));
        QVERIFY(h.save()->isEnabled());

        // Later saves name the signed-on user; the panel is filled again from the table.
        h.clock.set(QDateTime(QDate(2026, 12, 12), QTime(9, 5)));
        // Save is enabled now, so a click saves.
        h.edit("Edit9")->setText("operator");
        h.save()->click();
        QCOMPARE(h.child<QLabel>("changed")->text(), QString("12/12/2026 - 09:05 by ANN"));
        QCOMPARE(readServerPanel(h.df)->values.user, QString("operator"));
        QVERIFY(h.dialogs.boxes().isEmpty());

        // Exit saves nothing; opening again shows what is stored.
        h.edit("Edit9")->setText("not saved");
        h.child<QPushButton>("Button8")->click();
        // Changing the type after exit shows that Server_Setup takes the type from the stored row,
        // not from the combo; with SQL 2005 back, the MARS field shows again.
        h.type()->setEditText("mySQL");
        h.form.serverConfig().Server_Setup();
        QCOMPARE(h.edit("Edit9")->text(), QString("operator"));
        QCOMPARE(h.edit("Edit10")->text(), QString("p;w=1"));
        QCOMPARE(h.type()->currentText(), QString("SQL 2005"));
        QVERIFY(!h.edit("marsedit")->isHidden());
    }

    // A save with no chosen type shows one error and writes no row.
    void refusesToSaveWithoutAType()
    {
        Harness h;
        h.form.serverConfig().Server_Setup();
        h.edit("Edit8")->setText("10.0.0.5");
        h.form.serverConfig().Save_Server();
        compareBoxes(h.dialogs, {{DialogKind::Error, "Choose a Database Type!"}});
        QVERIFY(!readServerPanel(h.df));
    }

    // Only the exact texts SQL 2000 and SQL 2005 show the SQL Server fields; another case, a
    // trailing blank, the bare SQL, the placeholder and empty text all hide them.
    void showsSqlServerFieldsForTheirTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("shown");
        QTest::newRow("SQL 2000") << "SQL 2000" << true;
        QTest::newRow("SQL 2005") << "SQL 2005" << true;
        QTest::newRow("mySQL") << "mySQL" << false;
        QTest::newRow("SQL") << "SQL" << false;
        QTest::newRow("other case") << "sql 2000" << false;
        QTest::newRow("trailing blank") << "SQL 2000 " << false;
        QTest::newRow("no type") << "Choose Database Type" << false;
        QTest::newRow("empty") << "" << false;
    }

    void showsSqlServerFieldsForTheirTypes()
    {
        QFETCH(QString, type);
        QFETCH(bool, shown);
        Harness h;
        h.form.serverConfig().Server_Setup();
        // A different text is set first so the tested text is always a real change; for every row
        // except SQL 2000 the fields were shown beforehand, so hiding must actually happen.
        h.type()->setEditText(type == "SQL 2000" ? "mySQL" : "SQL 2000");
        h.type()->setEditText(type);
        for (const char* name :
             {"provideredit", "provider_caption", "securityedit", "security_caption",
              "datacombatedit", "datacombat_caption", "marsedit", "mars_caption", "persistedit",
              "persist_caption", "customconnect", "customconnect_caption", "customconnect_example"})
            QVERIFY2(h.child<QWidget>(name)->isHidden() != shown, name);
        // These widgets show for every type.
        for (const char* always : {"Edit8", "ComboBox1", "dbname", "Edit9", "Edit10", "changed"})
            QVERIFY2(!h.child<QWidget>(always)->isHidden(), always);
        QVERIFY(!h.child<QWidget>("server_panel")->isHidden());
    }

    // Choosing from the list updates visibility and typedValues just as typing does; index 1 is
    // SQL 2005 and index 2 is mySQL.
    void picksATypeFromTheList()
    {
        Harness h;
        QCOMPARE(h.type()->count(), 3);
        h.type()->setCurrentIndex(1);
        QCOMPARE(h.type()->currentText(), QString("SQL 2005"));
        QVERIFY(!h.edit("marsedit")->isHidden());
        h.type()->setCurrentIndex(2);
        QCOMPARE(h.form.serverConfig().typedValues().type, QString("mySQL"));
        QVERIFY(h.edit("marsedit")->isHidden());
    }

    // Each row either connects or fails, as its connects column says; the separator login names no
    // database.
    void testsMySql_data()
    {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("nobodyListens");
        QTest::addColumn<bool>("connects");
        const TestServer server = TestServer::fromEnvironment();
        QTest::newRow("good login, company found")
            << database << server.user << server.password << false << true;
        QTest::newRow("good login, no REG table")
            << databaseWithoutReg << server.user << server.password << false << true;
        QTest::newRow("separators in the password")
            << "" << separatorUser << separatorPassword << false << true;
        QTest::newRow("wrong password") << database << server.user << "wrong" << false << false;
        QTest::newRow("unknown database")
            << "no_such_db" << server.user << server.password << false << false;
        QTest::newRow("nobody listens")
            << database << server.user << server.password << true << false;
    }

    void testsMySql()
    {
        QFETCH(QString, db);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, nobodyListens);
        QFETCH(bool, connects);
        Harness h;
        TestServer at = m_server;
        if (nobodyListens)
            at.port = portNobodyListensOn();
        h.form.serverConfig().Server_Setup();
        h.enter("mySQL", at.address(), db, user, password);
        // Save is enabled by hand so a failed test can be seen to disable it.
        h.save()->setEnabled(true);
        h.child<QPushButton>("Button6")->click();

        // A failed mySQL test shows one error, disables Save and stores nothing.
        if (!connects) {
            compareBoxes(h.dialogs, {{DialogKind::Error, "Connection to mySQL Failed"}});
            QVERIFY(!h.save()->isEnabled());
            QVERIFY(!readServerPanel(h.df));
            return;
        }
        // A successful test stores the typed values at once, as a first save with who Admin.
        compareBoxes(h.dialogs, {{DialogKind::Plain, "Connection to mySQL Success!"}});
        QVERIFY(h.save()->isEnabled());
        const std::optional<StoredServerSettings> stored = readServerPanel(h.df);
        QVERIFY(stored);
        QCOMPARE(stored->values.type, QString("mySQL"));
        QCOMPARE(stored->values.address, at.address());
        QCOMPARE(stored->values.password, password);
        QCOMPARE(stored->values.who, QString("Admin"));
        QCOMPARE(h.child<QLabel>("changed")->text(), QString("12/11/2026 - 10:00 by Admin"));
    }

    void testsSqlServerTypesThroughOdbc_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<bool>("nobodyListens");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("stored");
        const TestServer server = TestServer::fromEnvironment();
        const QStringList success{"Connection Success!"};
        const QString customString =
            QString("Provider=MariaDB Unicode;Network Address=%1;Initial Catalog=%2;User "
                    "ID=%3;Password=%4")
                .arg(server.address(), database, server.user, server.password);
        QTest::newRow("SQL 2000") << "SQL 2000" << server.user << server.password << "" << false
                                  << success << true;
        QTest::newRow("SQL 2005") << "SQL 2005" << server.user << server.password << "" << false
                                  << success << true;
        // The bare SQL type, which hides the SQL Server fields, still tests through ODBC like SQL
        // 2000.
        QTest::newRow("SQL tests as SQL 2000")
            << "SQL" << server.user << server.password << "" << false << success << true;
        QTest::newRow("separators in the password")
            << "SQL 2000" << separatorUser << separatorPassword << "" << false << success << true;
        // The fields hold a wrong user and password, yet the custom string's real credentials
        // connect; the row still stores the typed fields and the custom string.
        QTest::newRow("custom string wins over the fields")
            << "SQL 2000"
            << "nobody"
            << "wrong" << customString << false << success << true;
        // The connection succeeds through the custom string, then the save is refused for lack of
        // a type, so two boxes show and nothing is stored.
        QTest::newRow("custom string without a type")
            << "Choose Database Type"
            << ""
            << "" << customString << false
            << QStringList{"Connection Success!", "Choose a Database Type!"} << false;
        // Without a type or custom string there is no provider to try, and the message ends with
        // an empty provider name.
        QTest::newRow("no type, no custom string")
            << "Choose Database Type" << server.user << server.password << "" << false
            << QStringList{"Unsupported DB provider: "} << false;
        QTest::newRow("wrong password")
            << "SQL 2000" << server.user << "wrong"
            << "" << false << QStringList{"Connection Failed: "} << false;
        QTest::newRow("nobody listens") << "SQL 2005" << server.user << server.password << ""
                                        << true << QStringList{"Connection Failed: "} << false;
    }

    void testsSqlServerTypesThroughOdbc()
    {
        QFETCH(QString, type);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, custom);
        QFETCH(bool, nobodyListens);
        QFETCH(QStringList, texts);
        QFETCH(bool, stored);
        Harness h;
        TestServer at = m_server;
        if (nobodyListens)
            at.port = portNobodyListensOn();
        h.form.serverConfig().Server_Setup();
        // The separator login gets no database name, as in the mySQL rows.
        h.enter(type, at.address(), user == separatorUser ? QString() : database, user, password,
                "MariaDB Unicode");
        h.edit("customconnect")->setText(custom);
        h.child<QPushButton>("Button6")->click();

        const QStringList shown = h.dialogs.texts();
        QCOMPARE(shown.size(), texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Only the Connection Failed prefix is compared loosely and must have text after it;
            // every other text must match exactly, and only Connection Success! shows as a plain
            // box.
            const bool failed = texts.at(i) == "Connection Failed: ";
            if (failed) {
                // The driver's own text follows.
                QVERIFY2(shown.at(i).startsWith(texts.at(i)) &&
                             shown.at(i).size() > texts.at(i).size(),
                         qPrintable(shown.at(i)));
            } else {
                QCOMPARE(shown.at(i), texts.at(i));
            }
            QCOMPARE(h.dialogs.boxes().at(i).kind,
                     texts.at(i) == "Connection Success!" ? DialogKind::Plain : DialogKind::Error);
        }
        // Save starts disabled here, so it is enabled only where the first box reports success; a
        // failed ODBC test leaves it disabled, as it was.
        QCOMPARE(h.save()->isEnabled(), texts.first() == "Connection Success!");
        const std::optional<StoredServerSettings> row = readServerPanel(h.df);
        QCOMPARE(bool(row), stored);
        if (stored) {
            // The stored type, password and custom string are the typed ones, even where the
            // custom string carried other credentials.
            QCOMPARE(row->values.type, type);
            QCOMPARE(row->values.password, password);
            QCOMPARE(row->values.customConnect, custom);
        }
    }

    // What a test saved is what the program connects with at its next start, separators in
    // the password included.
    void theNextStartConnectsWithTheSavedSettings_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("mySQL") << "mySQL";
        QTest::newRow("SQL 2000 through ODBC") << "SQL 2000";
        QTest::newRow("SQL 2005 through ODBC") << "SQL 2005";
    }

    void theNextStartConnectsWithTheSavedSettings()
    {
        QFETCH(QString, type);
        Harness h;
        h.form.serverConfig().Server_Setup();
        h.enter(type, m_server.address(), QString(), separatorUser, separatorPassword,
                "MariaDB Unicode");
        h.child<QPushButton>("Button6")->click();
        QVERIFY(readServerPanel(h.df));

        // A fresh Tds built from the same settings file reads the stored row and connects the way
        // a program start does.
        Tds next(h.df, {}, test::testTimeouts);
        QCOMPARE(next.DbType, type);
        // mySQL uses the MyQuery1 dataset, the SQL Server types the AdoView one.
        Dataset& rows = type == "mySQL" ? next.MyQuery1 : next.AdoView;
        const SqlOutcome outcome = OpenSql(rows, SqlStatement("SELECT CURRENT_USER() AS WHO"));
        QVERIFY2(outcome, qPrintable(outcome.error()));
        // CURRENT_USER() returns the account the server matched, so this proves the separator
        // login was used with its full password.
        QCOMPARE(ReadField(rows, "WHO").asText(), separatorUser + "@127.0.0.1");
        CloseSql(rows);
    }

    // A failed SQL Server test leaves Save as it was.
    void aFailedSqlServerTestKeepsSaveEnabled()
    {
        Harness h;
        h.form.serverConfig().Server_Setup();
        h.enter("SQL 2000", m_server.address(), database, m_server.user, "wrong",
                "MariaDB Unicode");
        // Save is enabled beforehand; unlike a failed mySQL test, the failed ODBC test leaves it
        // on.
        h.save()->setEnabled(true);
        h.child<QPushButton>("Button6")->click();
        QVERIFY(h.save()->isEnabled());
    }

    // Each test adds a TESTED line with its result, and the successful mySQL test also adds a
    // SAVED line because a successful test saves.
    void testsAndSavesAreRecordedWithoutThePassword()
    {
        Harness h;
        h.form.serverConfig().Server_Setup();
        h.enter("mySQL", m_server.address(), database, m_server.user, "wrong");
        h.child<QPushButton>("Button6")->click();
        h.enter("mySQL", m_server.address(), database, m_server.user, m_server.password);
        h.child<QPushButton>("Button6")->click();
        h.enter("SQL 2005", "10.0.0.5,1433", "sensors", "monitor", "p;w=1", "SQLNCLI");
        h.edit("customconnect")->setText("Provider=SQLNCLI;Password={se;cret};User ID=monitor");
        h.save()->click();
        const QString mySql = QString("type mySQL; address %1; database %2; user %3")
                                  .arg(m_server.address(), database, m_server.user);
        const QStringList lines = test::auditLines(h.audit);
        // mySQL lines list only type, address, database and user; SQL Server lines add the option
        // fields, and the password inside the custom string becomes ***, braces and all.
        QCOMPARE(
            lines,
            (QStringList{
                "ANN | SERVER SETTINGS TESTED | " + mySql + "; result: Connection to mySQL Failed",
                "ANN | SERVER SETTINGS TESTED | " + mySql +
                    "; result: Connection to mySQL Success!",
                "ANN | SERVER SETTINGS SAVED | " + mySql,
                "ANN | SERVER SETTINGS SAVED | type SQL 2005; address 10.0.0.5,1433; database "
                "sensors; user monitor; provider SQLNCLI; integrated security ; data type "
                "compatibility ; MARS ; persist security info ; custom string "
                "Provider=SQLNCLI;Password=***;User ID=monitor",
            }));
        QVERIFY(!lines.join('\n').contains("se;cret"));
        QVERIFY(!lines.join('\n').contains("p;w=1"));
        // Skipped for an empty server password, which every text contains.
        if (!m_server.password.isEmpty())
            QVERIFY(!lines.join('\n').contains(m_server.password));
    }

    void aSaveWithoutItsAuditRowChangesNothing()
    {
        Harness h;
        h.form.serverConfig().Server_Setup();
        h.enter("mySQL", "10.0.0.5", "sensors", "monitor", "secret");
        h.save()->setEnabled(true);
        h.save()->click();
        // Audit rows are refused only after the first save has stored monitor.
        QVERIFY(test::refuseAuditRows(h.df));
        h.edit("Edit9")->setText("operator");
        // This second save must fail as a whole: one error box opening with the audit message, and
        // the stored user still monitor.
        h.save()->click();
        QCOMPARE(h.dialogs.boxes().size(), 1);
        QCOMPARE(h.dialogs.boxes().first().kind, DialogKind::Error);
        QVERIFY(
            h.dialogs.texts().first().startsWith("AUDIT TRAIL NOT WRITTEN - NOTHING CHANGED\r\n"));
        QCOMPARE(readServerPanel(h.df)->values.user, QString("monitor"));
    }

    // Each row gives a type, its provider and the prefix of the one failure message expected from
    // a server that accepts but never answers.
    void aSilentServerFailsWithinTheTimeOut_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("message");
        QTest::newRow("mySQL") << "mySQL"
                               << ""
                               << "Connection to mySQL Failed";
        QTest::newRow("SQL 2000 through MariaDB's driver") << "SQL 2000"
                                                           << "MariaDB Unicode"
                                                           << "Connection Failed: ";
        QTest::newRow("SQL 2005 through FreeTDS") << "SQL 2005"
                                                  << "SQLOLEDB.1"
                                                  << "Connection Failed: ";
    }

    void aSilentServerFailsWithinTheTimeOut()
    {
        QFETCH(QString, type);
        QFETCH(QString, provider);
        QFETCH(QString, message);
        // Listens but never speaks: the kernel completes the connection.
        QProcess silent;
        // The helper writes the port it listens on as its first output line, read below.
        silent.start(SILENT_LISTENER_EXE, QStringList());
        // Waits up to ten seconds for that line; without it there is no port to test.
        QVERIFY(silent.waitForReadyRead(10000));
        TestServer mute = m_server;
        mute.port = silent.readLine().trimmed().toInt();
        QVERIFY(mute.port > 0);

        Harness h;
        h.form.serverConfig().Server_Setup();
        h.enter(type, mute.address(), database, m_server.user, m_server.password, provider);
        QElapsedTimer timer;
        timer.start();
        h.child<QPushButton>("Button6")->click();
        // Milliseconds are cut to whole seconds; for example 7900 ms counts as 7.
        const qint64 seconds = timer.elapsed() / 1000;
        QCOMPARE(h.dialogs.texts().size(), 1);
        QVERIFY2(h.dialogs.texts().first().startsWith(message),
                 qPrintable(h.dialogs.texts().first()));
        // A guard against a hang, not a speed goal: the time-out, with room for retries.
        QVERIFY2(seconds <= 3 * test::testTimeouts.loginSeconds + 2,
                 qPrintable(QString("took %1 s").arg(seconds)));
        // A failed test against the silent server stores nothing.
        QVERIFY(!readServerPanel(h.df));
        // Stops the listener and waits up to five seconds for it to exit.
        silent.kill();
        silent.waitForFinished(5000);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs the private slots in
// declaration order, each _data function before its test.
QTEST_MAIN(TestServerConfig)
#include "test_server_config.moc"
