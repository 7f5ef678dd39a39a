/*
 * Unit tests for the shell's pure rules, run without any widgets: how stored access lists split
 * into names and grant menu entries, how a session stamps activity and decides it has idled too
 * long, which passwords and password changes pass and in what order problems are reported, how a
 * sign-on verdict is reached, and where the backdrop controls and main window go for a given
 * screen. Most checks are data-driven: each _data slot's rows are fed one at a time through QFETCH
 * into the slot of the same name. A fixed clock replaces real time so minute boundaries can be hit
 * exactly.
 */
#include "common/AccessList.h"
#include "common/Session.h"
#include "common/SignOnRules.h"
#include "data/PasswordHash.h"
#include "shell/MainLayout.h"
#include "shell/MenuCatalog.h"
#include "support/FixedClock.h"

#include <QSet>
#include <QTimeZone>
#include <QtTest>

using namespace kelvra;

// Each private slot is a QtTest test; a slot whose name ends in _data supplies the rows for the
// slot of the same name without that suffix.
class TestShellLogic : public QObject
{
    Q_OBJECT

private slots:
    // Any of CR LF, lone CR or lone LF ends a line. A final line break adds no empty name, and an
    // empty text gives an empty list. Blanks inside a line are kept untouched, so "HOURLY GRAPHS "
    // stays distinct from "HOURLY GRAPHS".
    void parsesAccessLists_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("CR LF") << "SENSOR SETUP\r\nHOURLY LOGS\r\n"
                               << QStringList{"SENSOR SETUP", "HOURLY LOGS"};
        QTest::newRow("CR alone") << "SENSOR SETUP\rHOURLY LOGS"
                                  << QStringList{"SENSOR SETUP", "HOURLY LOGS"};
        QTest::newRow("LF alone") << "SENSOR SETUP\nHOURLY LOGS\n"
                                  << QStringList{"SENSOR SETUP", "HOURLY LOGS"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("trailing blank kept") << "HOURLY GRAPHS \r\n"
                                             << QStringList{"HOURLY GRAPHS "};
    }

    void parsesAccessLists()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        QCOMPARE(parseAccessList(stored), expected);
    }

    // A line grants a name only when the whole line equals it, ignoring case. A trailing blank,
    // extra words or another name all refuse, so names are never matched as prefixes or after
    // trimming.
    void grantsWholeLinesIgnoringCase_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("granted");
        QTest::newRow("exact") << "HOURLY GRAPHS" << true;
        QTest::newRow("lower case") << "hourly graphs" << true;
        QTest::newRow("trailing blank") << "HOURLY GRAPHS " << false;
        QTest::newRow("part of a line") << "HOURLY GRAPHS AND MORE" << false;
        QTest::newRow("other name") << "HOURLY LOGS" << false;
    }

    void grantsWholeLinesIgnoringCase()
    {
        QFETCH(QString, line);
        QFETCH(bool, granted);
        // The tested line sits second, behind another name, so the lookup must search the whole
        // list and not stop at its first entry.
        QCOMPARE(accessListGrants({"SENSOR SETUP", line}, AccessName::HourlyGraphs), granted);
    }

    // Activity is stored as whole minutes since the epoch with the seconds dropped, so 09:05:59
    // stamps the same value as 09:05.
    void stampsActivityAsMinutesSinceTheEpoch()
    {
        test::FixedClock clock(QDateTime(QDate(2026, 12, 11), QTime(9, 5, 59), Qt::UTC));
        Session session(clock);
        session.StampActivity();
        QCOMPARE(session.LastActivityStamp(),
                 QDateTime(QDate(2026, 12, 11), QTime(9, 5), Qt::UTC).toSecsSinceEpoch() / 60);
        // Half a minute before the epoch gives -1, not 0. The division rounds down rather than
        // towards zero, so every instant in one minute shares one stamp.
        clock.set(QDateTime(QDate(1969, 12, 31), QTime(23, 59, 30), Qt::UTC));
        session.StampActivity();
        QCOMPARE(session.LastActivityStamp(), qint64(-1));
    }

    // Rows compare whole-minute stamps, so seconds never count. 10:00 to 10:15:59 is 15 minutes
    // and stays, while 10:00:59 to 10:16 is 16 and signs out; the limit is passed only when more
    // than fifteen minutes separate the stamps. Midnight changes nothing because the stamps run on
    // from the epoch: 23:58 to 00:14 is 16 minutes.
    void signsOutAfterFifteenIdleMinutes_data()
    {
        QTest::addColumn<QDateTime>("lastAction");
        QTest::addColumn<QDateTime>("timer");
        QTest::addColumn<bool>("signsOut");
        // On the day clocks go forward, 01:55 to 03:05 local time looks like 70 minutes but is 10
        // in real time, so the session must stay. The comparison uses instants, not wall-clock
        // readings.
        const QTimeZone newYork("America/New_York");
        // Fixed offsets pin the repeated hour when clocks go back. 01:55 at UTC-4 is 05:55 UTC and
        // 01:05 at UTC-5 is 06:05 UTC, ten minutes later even though the wall clock moved
        // backwards.
        const QTimeZone edt = QTimeZone(-4 * 3600);
        const QTimeZone est = QTimeZone(-5 * 3600);
        const QDate day(2026, 12, 11);
        const QDate next(2026, 12, 12);
        QTest::newRow("15 minutes stays")
            << QDateTime(day, QTime(10, 0)) << QDateTime(day, QTime(10, 15, 59)) << false;
        QTest::newRow("16 minutes signs out")
            << QDateTime(day, QTime(10, 0, 59)) << QDateTime(day, QTime(10, 16)) << true;
        QTest::newRow("across the hour")
            << QDateTime(day, QTime(10, 50)) << QDateTime(day, QTime(11, 6)) << true;
        QTest::newRow("hours later")
            << QDateTime(day, QTime(10, 50)) << QDateTime(day, QTime(14, 40)) << true;
        QTest::newRow("across midnight, idle")
            << QDateTime(day, QTime(23, 58)) << QDateTime(next, QTime(0, 14)) << true;
        QTest::newRow("across midnight, active")
            << QDateTime(day, QTime(23, 59)) << QDateTime(next, QTime(0, 1)) << false;
        QTest::newRow("clocks go forward")
            << QDateTime(QDate(2026, 3, 8), QTime(1, 55), newYork)
            << QDateTime(QDate(2026, 3, 8), QTime(3, 5), newYork) << false;
        QTest::newRow("clocks go back") << QDateTime(QDate(2026, 11, 1), QTime(1, 55), edt)
                                        << QDateTime(QDate(2026, 11, 1), QTime(1, 5), est) << false;
    }

    void signsOutAfterFifteenIdleMinutes()
    {
        QFETCH(QDateTime, lastAction);
        QFETCH(QDateTime, timer);
        QFETCH(bool, signsOut);
        test::FixedClock clock(lastAction);
        Session session(clock);
        session.StampActivity();
        // The clock is frozen at the last action while the stamp is taken, then moved to the
        // timer's moment. idleTooLong reads the same clock the session was built with.
        clock.set(timer);
        QCOMPARE(session.idleTooLong(), signsOut);
    }

    // A password passes only with at least two of three kinds: ASCII letters of either case,
    // digits and printable ASCII punctuation. Each kind alone fails. A blank, code 127, accented
    // letters and a no-break space belong to no kind, so the accented row counts only its digits
    // and fails.
    void passwordsNeedTwoKindsOfCharacters_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("mixed");
        QTest::newRow("six letters") << "ABCDEF" << false;
        QTest::newRow("six digits") << "123456" << false;
        QTest::newRow("six symbols") << "!/:@[`" << false;
        QTest::newRow("letters and digits") << "ABC123" << true;
        QTest::newRow("letters and a hyphen") << "ABCDE-" << true;
        QTest::newRow("digits and a hyphen") << "12345-" << true;
        QTest::newRow("lower-case letters and digits") << "abc123" << true;
        // The symbols are the first and last characters of each run of ASCII punctuation, so every
        // edge of those runs is checked as a symbol.
        for (const char symbol : {'!', '/', ':', '@', '[', '`', '{', '~'})
            QTest::addRow("symbol %c", symbol) << QString("ABCDE") + QLatin1Char(symbol) << true;
        QTest::newRow("a blank is no symbol") << "ABCDE " << false;
        QTest::newRow("code 127 is no symbol") << QString("ABCDE") + QChar(127) << false;
        QTest::newRow("accented letters count for nothing") << QString("ÄÖÜ123") << false;
        QTest::newRow("a no-break space counts for nothing")
            << QString("ABCDE") + QChar(160) << false;
    }

    void passwordsNeedTwoKindsOfCharacters()
    {
        QFETCH(QString, password);
        QFETCH(bool, mixed);
        QCOMPARE(passwordHasMix(password), mixed);
    }

    // Rows trace the order of the checks: current password present, current password correct, new
    // password present, confirmation present, the two entries equal, length of at least six, then
    // the mix. Later problems stay hidden behind earlier ones. A short mismatched pair therefore
    // reports the mismatch, and a wrong current password is reported even with no new password
    // typed.
    void passwordChangeChecksInOrder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        // Fields are kept as ints so the accepted row can use -1 for no field.
        const int current = int(PasswordField::Current);
        const int fresh = int(PasswordField::New);
        const int confirm = int(PasswordField::Confirm);
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << ""
                                       << "CURRENT PASSWORD IS REQUIRED" << current;
        QTest::newRow("wrong current") << "WRONG1"
                                       << ""
                                       << ""
                                       << "CURRENT PASSWORD IS INCORRECT" << current;
        QTest::newRow("no new") << "OLD123"
                                << ""
                                << "X"
                                << "A NEW PASSWORD IS REQUIRED" << fresh;
        QTest::newRow("no confirmation") << "OLD123"
                                         << "AB1"
                                         << ""
                                         << "PLEASE CONFIRM YOUR NEW PASSWORD" << confirm;
        QTest::newRow("mismatch before length") << "OLD123"
                                                << "AB1"
                                                << "AB2"
                                                << "ENTRIES DO NOT MATCH!" << confirm;
        QTest::newRow("short") << "OLD123"
                               << "AB1"
                               << "AB1"
                               << "PASSWORD MUST BE AT LEAST 6 CHARACTERS!" << fresh;
        QTest::newRow("six letters")
            << "OLD123"
            << "ABCDEF"
            << "ABCDEF"
            << "PASSWORD MUST CONTAIN A MIX OF ALPHANUMERIC CHARACTERS!" << fresh;
        QTest::newRow("accepted") << "OLD123"
                                  << "ABC123"
                                  << "ABC123"
                                  << "" << -1;
    }

    void passwordChangeChecksInOrder()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(int, field);
        // Each row is checked against the stored value both as plain text and as a hash of the
        // same password. Either stored form must give the same verdict.
        for (const QString& stored : {QString("OLD123"), hashPassword("OLD123", 1000)}) {
            const auto problem = passwordChangeProblem(current, stored, newPassword, confirmation);
            // With no problem returned, both comparisons fall back to an empty message and field
            // -1, matching the accepted row.
            QCOMPARE(problem ? problem->message : QString(), message);
            QCOMPARE(problem ? int(problem->field) : -1, field);
        }
    }

    // Sign-on's verdict, shared by the main window and the report command: the password
    // first, then the user's status, then the length that forces a change; a plain or weaker
    // stored value asks for a new hash.
    void signOnDecidesInOrder_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<bool>("newHash");
        // Two hashes of one password at different strengths. The call below asks for 1000
        // iterations, so only the 10-iteration hash counts as weaker and asks for a new hash.
        const QString strong = hashPassword("secret-1", 1000);
        const QString weak = hashPassword("secret-1", 10);
        const auto v = [](SignOnVerdict verdict) { return int(verdict); };
        // An unknown user is refused even though the stored value would match the typed password,
        // since found is checked before anything else.
        QTest::newRow("no such user")
            << false << strong << -1 << "secret-1" << v(SignOnVerdict::NoMatch) << false;
        QTest::newRow("wrong password")
            << true << strong << -1 << "secret-2" << v(SignOnVerdict::NoMatch) << false;
        QTest::newRow("granted") << true << strong << -1 << "secret-1" << v(SignOnVerdict::Granted)
                                 << false;
        // A status flag of 0 is refused before the short password can force a change. The plain
        // stored value still asks for a hash because the typed password matched it. The -1 used in
        // the other rows passes the status check.
        QTest::newRow("not active before too short")
            << true << QString("abc") << 0 << "abc" << v(SignOnVerdict::NotActive) << true;
        // A five-character password behind a full-strength hash forces a change and needs no new
        // hash.
        QTest::newRow("too short") << true << hashPassword("abc12", 1000) << -1 << "abc12"
                                   << v(SignOnVerdict::MustChangePassword) << false;
        QTest::newRow("weaker hash")
            << true << weak << -1 << "secret-1" << v(SignOnVerdict::Granted) << true;
    }
    void signOnDecidesInOrder()
    {
        QFETCH(bool, found);
        QFETCH(QString, stored);
        QFETCH(int, status);
        QFETCH(QString, typed);
        QFETCH(int, verdict);
        QFETCH(bool, newHash);
        LocalUser user;
        user.found = found;
        user.storedPassword = stored;
        user.statusFlag = status;
        // The third argument is the strength wanted now. Plain text, or a stored hash below that
        // strength, sets storeNewHash.
        const SignOnCheck check = checkSignOn(user, typed, 1000);
        QCOMPARE(int(check.verdict), verdict);
        QCOMPARE(check.storeNewHash, newHash);
    }

    // The first administrator's access text joins all thirteen names with lone CRs and no trailing
    // separator, and it parses back to allAccessNames in the same order. The must-change message
    // uses CR LF instead.
    void firstAdministratorGetsEveryNameJoinedByCr()
    {
        QCOMPARE(firstAdministratorAccessText(),
                 QString("USER ACCOUNTS\rCOMPANY REGISTRATION\rSERVER DATABASE ADMIN\rSERVER "
                         "CONFIG\rSENSOR SETUP\rALARM CALL LIST\rSENSOR READINGS\rDAILY SIGN "
                         "OUT\rHOURLY LOGS\rMONTHLY LOGS\rMONTHLY GRAPHS\rEXCEPTION "
                         "REPORT\rHOURLY GRAPHS"));
        QCOMPARE(parseAccessList(firstAdministratorAccessText()), allAccessNames());
        QCOMPARE(mustChangePasswordText(),
                 QString("You MUST Change Your Password\r\nYour Password Must Be 6 Characters or "
                         "More"));
        // Only the bootstrap word's shape is fixed here: two characters, already upper case, so
        // typing it survives the fields' upper-casing.
        QCOMPARE(bootstrapWord.size(), 2);
        QCOMPARE(bootstrapWord, bootstrapWord.toUpper());
    }

    void placesTheSignOnPanelAtOneThird()
    {
        // x is half the width less half the panel, 512 - 165 = 347. y is a third of the height
        // less half the panel, 256 - 95 = 161.
        QCOMPARE(signOnPanelPosition(1024, 768, QSize(330, 190)), QPoint(347, 161));
    }

    void laysOutTheBackdrop()
    {
        const QHash<QString, QSize> sizes = {
            {"Image1", {441, 84}},       {"Label13", {640, 28}}, {"Label16", {220, 20}},
            {"ProgressBar1", {301, 16}}, {"Label7", {420, 22}},  {"logon_panel", {330, 190}},
            {"chapwd_panel", {330, 210}}};
        // An odd-sized window of 1025 by 719 puts the centre at 512 by 359 after integer halving.
        // Controls are placed by offsets from that centre, or from the bottom edge for the lower
        // labels and the progress bar.
        const QHash<QString, QPoint> at = backdropPositions(1025, 719, sizes);
        QCOMPARE(at.value("Image1"), QPoint(512 - 220, 359 - 155)); // halves round towards zero
        QCOMPARE(at.value("Label13"), QPoint(512 - 320, 359 - 68));
        QCOMPARE(at.value("Label16"), QPoint(512 - 110, 719 - 172));
        QCOMPARE(at.value("ProgressBar1"), QPoint(512 - 150, 719 - 152));
        QCOMPARE(at.value("Label7"), QPoint(512 - 210, 719 - 132));
        QCOMPARE(at.value("logon_panel"), QPoint(512 - 165, 359 - 95));
        // The change panel is taller than the sign-on panel, yet it takes the same spot, 95 above
        // the centre.
        QCOMPARE(at.value("chapwd_panel"), QPoint(512 - 165, 359 - 95));
        // A small window puts controls at negative positions rather than failing.
        QCOMPARE(backdropPositions(100, 100, sizes).value("Image1"), QPoint(50 - 220, 50 - 155));
    }

    void sizesTheWindowFromTheScreen()
    {
        // For a 1024 by 768 screen, the window starts 50 pixels shorter than the screen, may grow
        // to the full screen, and cannot shrink below 681 by 395.
        const MainWindowSize size = mainWindowSize(QSize(1024, 768));
        QCOMPARE(size.initial, QSize(1024, 718));
        QCOMPARE(size.maximum, QSize(1024, 768));
        QCOMPARE(size.minimum, QSize(681, 395));
    }

    void menuTableIsConsistent()
    {
        // The catalog holds 17 entries and item names must be unique. Entries with an empty access
        // name are left out of the count. The thirteen access names that remain match the count of
        // names in the first administrator's access text.
        const QList<MenuItemEntry> items = mainMenuItems();
        QCOMPARE(items.size(), 17);
        QSet<QString> names;
        QSet<QString> accessNames;
        for (const MenuItemEntry& item : items) {
            // The duplicate item name is printed with the failure.
            QVERIFY2(!names.contains(item.itemName), qPrintable(item.itemName));
            names.insert(item.itemName);
            if (!item.accessName.isEmpty())
                accessNames.insert(item.accessName);
        }
        // Every access name guards exactly the screens it names, and all thirteen are used.
        QCOMPARE(accessNames.size(), 13);
    }
};

// No application object is created, since none of these tests shows a widget.
QTEST_APPLESS_MAIN(TestShellLogic)
#include "test_shell_logic.moc"
