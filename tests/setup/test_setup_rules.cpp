/*
 * Checks the setup screens' rules for registration and user accounts. Covered are the exact SQL
 * texts, the fixed list of loadable programs, how user entries sort and split, how access lists
 * are stored, the order of field checks, how the password box treats a stored hash, and the audit
 * text for user and company changes. Table-driven slots pair a data function that builds rows with
 * a test function that only compares them, and the remaining slots assert directly.
 */
#include "data/PasswordHash.h"
#include "setup/RegistrationModel.h"
#include "setup/RegistrationQueries.h"
#include "setup/UserAccountsModel.h"
#include "setup/UserAccountsQueries.h"

#include <QtTest>

// Registers UserRecord with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(kelvra::UserRecord)

using namespace kelvra;

class TestSetupRules : public QObject
{
    Q_OBJECT

private slots:
    // Every statement text starts with a single space. The MySQL forms put each clause on its own
    // line after a newline and a space, and the SQL Server forms stay on one line.
    void statementsReadAsWritten_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company record")
            << companyRecord().text() << " Select * from REGISTRATION Where REG_ID = 1";
        QTest::newRow("program users")
            << localUserList().text()
            << " Select USER_NAME, USER_ID from USERS Order by USER_NAME,USER_ID";
        QTest::newRow("program user")
            << localUser("O'NEIL").text() << " Select * from USERS Where USER_ID = 'O'NEIL'";
        const BranchStatement list = departmentUserList("LAB");
        QTest::newRow("department users, SQL Server")
            << list.ado.text()
            << " Select USER_NAME, USER_ID from USERS Where DEPT = 'LAB' Order by "
               "USER_NAME,USER_ID";
        QTest::newRow("department users, MySQL")
            << list.mysql.text()
            << " Select USER_NAME, USER_ID from USERS\n Where DEPT = 'LAB'\n Order by USER_NAME, "
               "USER_ID";
        const BranchStatement user = departmentUser("NS1", "LAB");
        QTest::newRow("department user, SQL Server")
            << user.ado.text() << " Select * from USERS Where USER_ID = 'NS1' And DEPT= 'LAB'";
        QTest::newRow("department user, MySQL")
            << user.mysql.text()
            << " Select * from USERS\n Where USER_ID = 'NS1'\n And DEPT = 'LAB'";
    }
    void statementsReadAsWritten()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Programs come in a fixed order of their own, not alphabetical: 13 names, with USER ACCOUNTS
    // first, EXCEPTION REPORT last and HOURLY GRAPHS at index 9.
    void loadProgramsHasItsOwnOrder()
    {
        const QStringList names = loadProgramNames();
        QCOMPARE(names.size(), 13);
        QCOMPARE(names.at(9), QString("HOURLY GRAPHS"));
        QCOMPARE(names.first(), QString("USER ACCOUNTS"));
        QCOMPARE(names.last(), QString("EXCEPTION REPORT"));
    }

    void entriesSortByNameThenIdLetterCaseAside()
    {
        // Entries are name|id, ordered by name ignoring case and then by id ignoring case. A
        // precedes AB, which precedes alice, and Bob|b1 precedes bob|B2 because the names tie and
        // b1 sorts before B2.
        const QStringList entries = sortedUserEntries(
            {{"bob", "B2"}, {"AB", "X"}, {"A", "Z"}, {"Bob", "b1"}, {"alice", "Q"}});
        QCOMPARE(entries, QStringList({"A|Z", "AB|X", "alice|Q", "Bob|b1", "bob|B2"}));
        QCOMPARE(entryName("NIGHT SHIFT|NS1"), QString("NIGHT SHIFT"));
        QCOMPARE(entryId("NIGHT SHIFT|NS1"), QString("NS1"));
        // An empty entry yields a null id.
        QCOMPARE(entryId(""), QString());
    }

    void accessListEndsEveryLineWithCrLf()
    {
        // Every program name, the last included, is followed by CR LF, and no programs gives an
        // empty string.
        QCOMPARE(storedAccessList({"USER ACCOUNTS", "HOURLY LOGS"}),
                 QString("USER ACCOUNTS\r\nHOURLY LOGS\r\n"));
        QCOMPARE(storedAccessList({}), QString());
    }

    // Checks run in the order id, name, password, programs, and the first one missing decides the
    // focus and the message. The no name row also lacks a password and programs but reports only
    // the name.
    void userChecksRunInOrder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("message");
        const QStringList one{"HOURLY LOGS"};
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "" << QStringList() << int(UserField::UserId)
                                 << "A USER ID IS REQUIRED";
        QTest::newRow("no name") << "NS1"
                                 << ""
                                 << "" << QStringList() << int(UserField::UserName)
                                 << "A USER NAME IS REQUIRED";
        QTest::newRow("no password")
            << "NS1"
            << "NIGHT"
            << "" << one << int(UserField::Password) << "A USER PASSWORD IS REQUIRED";
        QTest::newRow("no program") << "NS1"
                                    << "NIGHT"
                                    << "SECRET" << QStringList() << int(UserField::Programs)
                                    << "ACCESS TO AT LEAST ONE PROGRAM IS REQUIRED";
        // A complete user gets focus None and an empty message.
        QTest::newRow("complete") << "NS1"
                                  << "NIGHT"
                                  << "SECRET" << one << int(UserField::None) << "";
    }
    void userChecksRunInOrder()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QStringList, programs);
        QFETCH(int, focus);
        QFETCH(QString, message);
        const UserCheck check = checkUser({id, name, password, programs});
        QCOMPARE(int(check.focus), focus);
        QCOMPARE(check.message, message);
    }

    void registrationChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("message");
        QTest::newRow("no address")
            << "ACME"
            << ""
            << "" << int(RegistrationField::Address) << "AN ADDRESS IS REQUIRED";
        QTest::newRow("no city") << "ACME"
                                 << "1 MAIN ST"
                                 << "" << int(RegistrationField::CityStateZip)
                                 << "CITY, STATE AND ZIP ARE REQUIRED";
        // checkRegistration does not look at the company name, so an empty name still passes.
        QTest::newRow("complete") << ""
                                  << "1 MAIN ST"
                                  << "SPRINGFIELD" << int(RegistrationField::None) << "";
    }
    void registrationChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, city);
        QFETCH(int, focus);
        QFETCH(QString, message);
        const RegistrationCheck check = checkRegistration({name, address, city});
        QCOMPARE(int(check.focus), focus);
        QCOMPARE(check.message, message);
        // checkFirstRecord requires a company name and treats spaces-only as missing. The next
        // check, run with every row's address and city including empty ones, shows it checks
        // nothing else.
        QCOMPARE(checkFirstRecord({"  ", address, city}).message,
                 QString("A COMPANY NAME IS REQUIRED"));
        QVERIFY(checkFirstRecord({"ACME", address, city}).message.isEmpty());
    }

    // The box shows a placeholder after View; unedited, the stored value is written back.
    void passwordBoxKeepsTheStoredValueUntilEdited()
    {
        // The placeholder returned by viewed differs from the stored hash text, and until edited
        // is called, valueToStore hands back the stored hash unchanged.
        PasswordBox box;
        const QString stored = hashPassword("SECRET", 1000);
        const QString shown = box.viewed(stored);
        QVERIFY(!shown.isEmpty());
        QVERIFY(!stored.contains(shown));
        QCOMPARE(box.valueToStore(shown), stored);
        // Typing the placeholder's very text is an edit like any other.
        box.edited();
        // After an edit the placeholder text itself is hashed as a new password, so the result is
        // a fresh hash that checks against that text.
        const QString typed = box.valueToStore(shown);
        QVERIFY(isPasswordHash(typed));
        QVERIFY(checkPassword(shown, typed).matches);
        // After cleared, the box likewise treats its text as a new password to hash.
        box.cleared();
        QVERIFY(checkPassword("NEWPASS", box.valueToStore("NEWPASS")).matches);
        // A user stored without a password shows an empty box.
        QCOMPARE(box.viewed(""), QString());
        // Viewing an empty stored value leaves no stored password held.
        QVERIFY(!box.holdsStoredPassword());
    }

    void userChangeDetailsNameOnlyWhatChanged_data()
    {
        QTest::addColumn<UserRecord>("after");
        QTest::addColumn<QString>("changes");
        // The baseline has status -1 and OK-to-sign 0, and each row alters it in one or two
        // fields.
        const UserRecord before{
            "ANN", "ANN EXAMPLE", "pbkdf2-sha256$1$a$b", "HOURLY LOGS\r\nMONTHLY LOGS\r\n", -1, 0};
        UserRecord same = before;
        QTest::newRow("nothing") << same << "nothing";
        UserRecord reordered = before;
        // The same lines in a new order are reported as reordered.
        reordered.accessList = "MONTHLY LOGS\r\nHOURLY LOGS\r\n";
        QTest::newRow("access reordered") << reordered << "ACCESS_LIST reordered";
        UserRecord password = before;
        password.storedPassword = "pbkdf2-sha256$1$c$d";
        // A new hash is reported by its column name alone.
        QTest::newRow("password, never its hash") << password << "USER_PASSWORD";
        UserRecord flags = before;
        flags.statusFlag = 1; // any non-zero value is yes
        // Status goes from -1 to 1, both yes, so only OK_TO_SIGN 0 -> -1 is reported.
        flags.okToSign = -1;
        QTest::newRow("flags") << flags << "OK_TO_SIGN no -> yes";
        UserRecord status = before;
        status.statusFlag = 0;
        QTest::newRow("status") << status << "STATUS_FLAG yes -> no";
    }

    void userChangeDetailsNameOnlyWhatChanged()
    {
        QFETCH(UserRecord, after);
        QFETCH(QString, changes);
        const UserRecord before{
            "ANN", "ANN EXAMPLE", "pbkdf2-sha256$1$a$b", "HOURLY LOGS\r\nMONTHLY LOGS\r\n", -1, 0};
        // Details start with the acting user and the user ID, followed by the list of changes.
        QCOMPARE(userChangedDetails("SP", before, after),
                 "by SP; user ID ANN; changed: " + changes);
    }

    void companyChangeDetailsGiveOldAndNewTexts()
    {
        const CompanyRecord before{"ACME", "1 ROAD", "TOWN", ""};
        // Only changed fields appear, each with its old and new text in quotes, and the earlier
        // record is passed by pointer.
        QCOMPARE(companyChangeDetails("SP", &before, {"ACME", "1 ROAD", "CITY", "555"}),
                 QString("by SP; record updated; changed: ADDRESS2 \"TOWN\" -> \"CITY\"; CSZ \"\" "
                         "-> \"555\""));
        // An unchanged record reports nothing.
        QCOMPARE(companyChangeDetails("SP", &before, before),
                 QString("by SP; record updated; changed: nothing"));
    }
};

QTEST_GUILESS_MAIN(TestSetupRules)
#include "test_setup_rules.moc"
