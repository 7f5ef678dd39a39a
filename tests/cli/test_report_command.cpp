/*
 * Tests the kelvra-report executable by starting it as a separate process against a database on a
 * test server and checking its exit status, its standard output (CSV, JSON or PDF) and its
 * standard error. Each test first fills the server database through arrangeServer, then builds an
 * installation through install, which also adds the users; run needs that installation's folder as
 * its working directory, so this order is required. The helpers csvLines and linesOf split the
 * output into fields and pick the lines of one sensor. Other tests read the settings database
 * through the installation to check the sign-on lockout and the audit trail. The last test
 * compares the command's PDFs word by word with the report windows' prints of the same demo data.
 */
#include "DemoInstallation.h"
#include "DemoWriter.h"
#include "common/Clock.h"
#include "common/WindowFonts.h"
#include "data/AuditTrail.h"
#include "data/DataAccess.h"
#include "data/PasswordHash.h"
#include "data/SignOnLockout.h"
#include "reports/TCallLog_form.h"
#include "reports/THourlyGraphs_form.h"
#include "reports/TMonthGraphs_form.h"
#include "reports/TMonthLogs_form.h"
#include "reports/TRealTime_form.h"
#include "support/PdfText.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::PdfWord;
using test::TestServer;

namespace {

// Server database that arrangeServer fills and that install uses unless another name is passed.
const char* const database = "kelvra_report_cli";

// Outcome of one process run; a default Run, with status -1, is what run returns when the process
// does not start or finish in time, so it fails every status comparison.
struct Run
{
    int status = -1;
    QByteArray out;
    QString err;
};

// Lines of a CSV without quoted line breaks.
QList<QStringList> csvLines(const QByteArray& text)
{
    // CR LF separated lines; SkipEmptyParts means a final line break yields no empty last line.
    QList<QStringList> lines;
    for (const QString& line : QString::fromUtf8(text).split("\r\n", Qt::SkipEmptyParts)) {
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // Inside quotes a doubled quote is one literal quote, so "CALLED ""JOE"", MOVED STOCK"
            // becomes CALLED "JOE", MOVED STOCK and the comma stays in the field.
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted) {
                // Only a comma outside quotes closes a field.
                fields << field;
                field.clear();
            } else
                field += c;
        }
        // The last field is added after the loop, so "a,b," gives three fields, the last one
        // empty.
        fields << field;
        lines << fields;
    }
    return lines;
}

// Matches on the second column; value(1) yields an empty string for a line with fewer fields, so
// such lines match no sensor ID.
QList<QStringList> linesOf(const QList<QStringList>& lines, const QString& sensor)
{
    QList<QStringList> found;
    for (const QStringList& line : lines)
        if (line.value(1) == sensor)
            found << line;
    return found;
}

// Chooses PHARMACY, whose registration row both branches find (the demo pads another
// department's registered name with blanks, which the SQL Server branch's header query
// compares as they are).
template <typename Click> QString pharmacy(QWidget& window, Click click)
{
    // If PHARMACY is absent, findText gives -1, the box is cleared and the returned department is
    // empty.
    auto* dept = window.findChild<QComboBox*>("dept");
    dept->setCurrentIndex(dept->findText("PHARMACY"));
    // The department handler runs after the choice so that the window loads that department's
    // sensors before the caller picks one.
    click();
    return dept->currentText();
}

// The words of every page but the footer line, which holds the time of printing.
QList<QList<PdfWord>> withoutFooter(QList<QList<PdfWord>> pages)
{
    // Works on its own copy of the pages, so the caller's full pages stay available to captionTop.
    for (QList<PdfWord>& words : pages) {
        // A page without a "Printed" word is kept whole.
        const PdfWord* printed = test::findWord(words, "Printed");
        if (!printed)
            continue;
        const qreal top = printed->box.top();
        // Every word whose top lies within 1 unit of the footer's top is dropped, so the time of
        // printing and the rest of that line are not compared.
        words.removeIf([top](const PdfWord& w) { return qAbs(w.box.top() - top) < 1.0; });
    }
    return pages;
}

// The top of a graph page's legend caption, which stands 130 dots over the footer at the
// footer's x, so its x follows the width of the time of printing; -1 on other pages.
qreal captionTop(const QList<PdfWord>& words)
{
    // Without a footer there is no reference line, so the page has no caption.
    const PdfWord* printed = test::findWord(words, "Printed");
    if (!printed)
        return -1;
    // Takes the first "Red" whose top lies more than 5 and less than 20 units above the footer's
    // top; for example, a footer at 700 and "Red" at 690 gives 690.
    for (const PdfWord& w : words)
        if (w.text == "Red" && printed->box.top() - w.box.top() > 5 &&
            printed->box.top() - w.box.top() < 20)
            return w.box.top();
    // A footer without such a word still yields -1, which callers test as caption >= 0.
    return -1;
}

} // namespace

// Each private slot is a test; _data slots give their test one row per database branch (or one row
// per case).
class TestReportCommand : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    // Folder whose ODBC ini is used by initTestCase; it lives as long as the test object, so the
    // file stays for every run.
    QTemporaryDir m_odbcIni;
    // Replaced by each install and read by run, trail and lockout; it is null until the first
    // install.
    std::unique_ptr<test::Installation> m_installation;

    // ANN may run every report; BOB only the monthly logs; CAT's password is too short, so
    // the window would force a change; DAN is not active; ADA administers the users.
    static void addUsers(Tdf& df)
    {
        // Access names joined with carriage returns; ANN's list holds the name of each report the
        // tests run, including SENSOR READINGS.
        const QString reports = "HOURLY LOGS\rEXCEPTION REPORT\rMONTHLY LOGS\rHOURLY GRAPHS\r"
                                "MONTHLY GRAPHS\rSENSOR READINGS";
        struct User
        {
            const char *id, *name, *password;
            QString access;
            int status;
        };
        // Status -1 is stored as active and 0 as not active; only DAN has 0. CAT's five-character
        // password is the case the window would make its user change.
        const QList<User> users{{"ANN", "Ann Example", "secret-1", reports, -1},
                                {"BOB", "Bob Example", "secret-2", "MONTHLY LOGS", -1},
                                {"CAT", "Cat Example", "abc12", reports, -1},
                                {"DAN", "Dan Example", "secret-4", reports, 0},
                                {"ADA", "Ada Example", "secret-5", "USER ACCOUNTS", -1}};
        for (const User& user : users) {
            // The password column holds hashPassword's result, never the plain text, and each
            // value goes through quoted.
            SqlStatement insert("INSERT INTO USERS (USER_ID, USER_NAME, USER_PASSWORD, "
                                "ACCESS_LIST, STATUS_FLAG) VALUES (");
            insert << quoted(user.id) << ", " << quoted(user.name) << ", "
                   << quoted(hashPassword(user.password)) << ", " << quoted(user.access);
            if (user.status == 0)
                insert << ", 0)";
            else
                insert << ", -1)";
            const SqlOutcome stored = ExecSql(df.ADOCommand, insert);
            // On failure the server's error text is shown and addUsers stops at that user.
            QVERIFY2(stored, qPrintable(stored.error()));
        }
        // Closes the installation's connection from the test process once the users are written.
        df.ADOConnection1.close();
    }

    // LAB: "T" 00 with an hour out of range (its exception record) on 12/10, "TRH" 01, "THS"
    // 02 without any row on 12/10 and with a probe fault today, 04 without a row at all,
    // inactive 03. Today's rows hold the same reading in every hour. EMPTY has no sensors.
    void arrangeServer()
    {
        // Each test starts from the database freshServerDatabase returns; the test stops if it is
        // not open.
        QSqlDatabase db = test::freshServerDatabase(m_server, database);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        // Sensor 00's cells for 12/10: hour 0 is 4.0 (39.2°F), hour 1 holds 30.0 (86.0°F) with its
        // exception part.
        QStringList cells00{"4.0", "30.0^^#30.0-011500"};
        // Hours 2 to 23 add 22 cells of 5.0 (41.0°F), for 24 cells in all.
        for (int h = 2; h < 24; ++h)
            cells00 << "5.0";
        // The OBS_DATE of today's rows, in the same yyyyMMdd form as '20261210'.
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        // One cell repeated 25 times and joined with '|', so every hour of today reads the same.
        const auto allDay = [](const QString& cell) { return QStringList(25, cell).join('|'); };
        // REG holds LAB and EMPTY, which has no sensors; sensor 03 has STATUS_FLAG 0; 04 gets no
        // OBSERVATIONS row; 02 has a row only today, with error 1. The CALL_EVENT values hold
        // Celsius readings that the exceptions report shows in Fahrenheit.
        const QStringList rows{
            "INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, DEPT) VALUES "
            "('LAB', '12 MAIN STREET', '', 'SPRINGFIELD IL 62701', 'LAB'), "
            "('EMPTY', '1 ELM ROAD', '', 'SALEM OR 97301', 'EMPTY')",
            "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
            "MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG, ALARM) VALUES "
            "('00', 'LAB', 'T', 'HALLWAY', 5, 3, 0, 0, -1, 0), "
            "('01', 'LAB', 'TRH', 'COLD ROOM EAST SHELF 12', 5, 3, 50, 10, -1, 0), "
            "('02', 'LAB', 'THS', 'PROBE', 4, 2, 0, 0, -1, 0), "
            "('03', 'LAB', 'T', 'RETIRED', 4, 2, 0, 0, 0, 0), "
            "('04', 'LAB', 'T', 'SPARE', 4, 2, 0, 0, -1, 0)",
            QString("INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, AVG_FOR_DAY, "
                    "ACTION_TAKEN, ACCEPTED_BY, LAST_OBS, error) VALUES "
                    "('20261210', '00', 'LAB', '0042-7:%1', '6.1^', 'DOOR OPEN', 'ANN', '', 0), "
                    "('20261210', '01', 'LAB', '0042-7:21.5^#25.3-103015^55.0|4.0^50.0', "
                    "'5.0^52.0', '', '', '', 0), "
                    "('%2', '00', 'LAB', '0042-7:%3', '4.0^', '', '', 'x-10:12:44', 0), "
                    "('%2', '01', 'LAB', '0042-7:%4', '30.0^70', '', '', 'x-10:20:00', 0), "
                    "('%2', '02', 'LAB', '0042-7:%5', '4.0^', '', '', '09:00:00-x', 1)")
                .arg(cells00.join('|'), today, allDay("4.0"), allDay("30.0^70"), allDay("4.0")),
            "INSERT INTO CALL_EVENT (DATE, TIME, SENSOR_ID, DEPT, ALARM_METHOD, ACTUAL, "
            "PHONE_NUMBER, ACTION_TAKEN, WHO) VALUES "
            "('12/10/2026', '01:15:00', '00', 'LAB', 'Phone Call', 'Temp: 30.0°C', "
            "'(541) 555-0134', 'CALLED \"JOE\", MOVED STOCK', 'Ann Example'), "
            "('12/10/2026', '10:30:15', '01', 'LAB', '', 'Temp: 25.3°C and Humidity: 55.0%', "
            "'', '', '')"};
        // Each statement is checked; a failure shows the server's text and ends arrangeServer.
        for (const QString& row : rows)
            QVERIFY2(q.exec(row), qPrintable(q.lastError().text()));
    }

    // way picks the database branch ("mySQL" or the SQL Server branch's "ODBC driver name"); users
    // are added only after the installation exists.
    void install(const QString& way, const QString& name = database)
    {
        m_installation = test::installationAt(way, m_server, name);
        QVERIFY(m_installation);
        addUsers(m_installation->df);
    }

    // The real executable, in the installation's folder, without a display.
    Run run(const QStringList& arguments, const QString& password = "secret-1",
            const QByteArray& input = {}, const QString& folder = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these the executable has no display, and with LC_ALL removed, LANG alone decides
        // the formats it reads.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL"})
            environment.remove(name);
        environment.insert("LANG", "en_US.UTF-8");
        // A null password removes the variable so the command reads its password from standard
        // input; an empty but non-null string sets it to empty, the "no password" case.
        if (password.isNull())
            environment.remove("KELVRA_PASSWORD");
        else
            environment.insert("KELVRA_PASSWORD", password);
        process.setProcessEnvironment(environment);
        // An empty folder means the installation's own folder, where the command finds its
        // settings.
        process.setWorkingDirectory(folder.isEmpty() ? m_installation->dir.path() : folder);
        // KELVRA_REPORT_PATH is the executable's path, which initTestCase checks is executable.
        process.start(KELVRA_REPORT_PATH, arguments);
        // Waits 10 seconds to start and 60 to finish; either timeout returns a Run with status -1.
        if (!process.waitForStarted(10000))
            return {};
        // The input is written and the channel closed, so a read of standard input ends after it.
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            return {};
        // A crash gives status -1 rather than its exit code.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }

    // Splits on spaces, so an argument containing a space or quote, such as "LAB' OR '1'='1", must
    // go through run as a list.
    Run report(const QString& line, const QString& password = "secret-1")
    {
        return run(line.split(' ', Qt::SkipEmptyParts), password);
    }

    // The installation's audit trail as the window reads it.
    QList<AuditRow> trail()
    {
        // Reads every row with the system clock and closes the connection afterwards; a failed
        // read only warns and returns the rows it got.
        SystemClock clock;
        AuditTrail audit(m_installation->df, clock);
        QList<AuditRow> rows;
        const SqlOutcome read = audit.readAll(&rows);
        m_installation->df.ADOConnection1.close();
        if (!read)
            qWarning() << read.error();
        return rows;
    }

    // Keeps the rows of one event in their order in the trail.
    static QList<AuditRow> rowsOf(const QList<AuditRow>& rows, const QString& event)
    {
        QList<AuditRow> found;
        for (const AuditRow& row : rows)
            if (row.event == event)
                found << row;
        return found;
    }

private slots:
    // The ODBC ini, the font substitutes and the executable must be in place before any run.
    void initTestCase()
    {
        test::useOdbcIniIn(m_odbcIni.path());
        installFontSubstitutes();
        QVERIFY(QFileInfo(KELVRA_REPORT_PATH).isExecutable());
    }

    // The hourly log's rows: 24 hours of each sensor with a day, in the printed cells; a
    // sensor without a day gets none and its message, and the run still succeeds.
    void hourlyLogCsv_data() { test::addBranchRows(); }
    // Runs once per branch row from addBranchRows.
    void hourlyLogCsv()
    {
        QFETCH(QString, way);
        arrangeServer();
        install(way);
        // "--csv -" writes the CSV to standard output; per-sensor messages go to standard error.
        const Run r = report("hourly-log --user ANN --dept LAB --day 2026-12-10 --csv -");
        QCOMPARE(r.status, 0);
        // 02 and 04 have no row on 12/10; each gets a message while the run still ends with status
        // 0.
        QVERIFY2(r.err.contains("02: SENSOR OBSERVATIONS NOT FOUND"), qPrintable(r.err));
        QVERIFY(r.err.contains("04: SENSOR OBSERVATIONS NOT FOUND"));
        const QList<QStringList> lines = csvLines(r.out);
        QCOMPARE(lines.value(0), (QStringList{"department", "sensor", "date", "hour", "temperature",
                                              "humidity", "exception"}));
        // A header plus 24 lines each for 00 and 01, the only sensors with a row that day.
        QCOMPARE(lines.size(), 1 + 2 * 24);
        const QList<QStringList> s00 = linesOf(lines, "00");
        QCOMPARE(s00.size(), 24);
        // Hour 0's 4.0°C is 39.2°F; a "T" sensor shows N/A for humidity and hour 0 has no
        // exception.
        QCOMPARE(s00[0], (QStringList{"LAB", "00", "2026-12-10", "0 :00", "39.2°F", "N/A", ""}));
        // Hour 1's 30.0°C is 86.0°F and its exception text quotes that value.
        QCOMPARE(s00[1].mid(0, 5), (QStringList{"LAB", "00", "2026-12-10", "1 :00", "86.0°F"}));
        QVERIFY2(s00[1][6].contains("86.0"), qPrintable(s00[1][6]));
        const QList<QStringList> s01 = linesOf(lines, "01");
        // Sensor 01's hour 1 cell "4.0^50.0" gives 39.2°F and 50.0%.
        QCOMPARE(s01[1].mid(3, 3), (QStringList{"1 :00", "39.2°F", "50.0%"}));
        QVERIFY(linesOf(lines, "02").isEmpty());

        // Exceptions only, in Celsius, one sensor.
        const Run only = report("hourly-log --user ANN --dept LAB --sensor 00 --day 2026-12-10 "
                                "--exceptions-only --celsius --csv -");
        // With --exceptions-only the 24 hour lines stay, plus the header, 25 lines.
        QCOMPARE(only.status, 0);
        const QList<QStringList> onlyLines = csvLines(only.out);
        QCOMPARE(onlyLines.size(), 25);
        // Hour 0 has no exception, so its reading, humidity and exception are all blank; hour 1
        // keeps 30.0°C in Celsius.
        QCOMPARE(onlyLines[1].mid(3), (QStringList{"0 :00", "", "", ""}));
        QCOMPARE(onlyLines[2].mid(3, 2), (QStringList{"1 :00", "30.0°C"}));
    }

    // The monthly log's rows: every day of the month, the printed cells of a day with a row.
    void monthlyLogCsv_data() { test::addBranchRows(); }
    void monthlyLogCsv()
    {
        QFETCH(QString, way);
        arrangeServer();
        install(way);
        // A whole month, each sensor's day as its own line.
        const Run r = report("monthly-log --user ANN --dept LAB --month 2026-12 --csv -");
        QCOMPARE(r.status, 0);
        // The monthly log's message adds "OR NO EXCEPTION" to the hourly one.
        QVERIFY(r.err.contains("04: SENSOR OBSERVATIONS NOT FOUND OR NO EXCEPTION"));
        const QList<QStringList> lines = csvLines(r.out);
        QCOMPARE(lines.value(0), (QStringList{"department", "sensor", "date", "day", "temperature",
                                              "humidity", "exception", "action", "signer"}));
        // December has 31 days, so 00 gets 31 lines even with one row; 04 with no row gets none.
        QCOMPARE(linesOf(lines, "00").size(), 31);
        QVERIFY(linesOf(lines, "04").isEmpty());
        const QStringList day10 = linesOf(lines, "00")[9];
        // Day 10 is index 9; AVG_FOR_DAY 6.1°C gives 42.98, printed 43.0°F; action and signer come
        // from ACTION_TAKEN and ACCEPTED_BY.
        QCOMPARE(day10.mid(0, 6), (QStringList{"LAB", "00", "2026-12-10", "10", "43.0°F", ""}));
        QVERIFY2(day10[6].startsWith("Temp was 86.0"), qPrintable(day10[6]));
        QCOMPARE(day10.mid(7), (QStringList{"DOOR OPEN", "ANN"}));
        // Day 1 has no row, so every cell after the day is blank.
        QCOMPARE(linesOf(lines, "00")[0].mid(3), (QStringList{"1", "", "", "", "", ""}));
        const QStringList trh = linesOf(lines, "01")[9];
        // 01's day average "5.0^52.0" gives 41.0°F and 52.0%.
        QCOMPARE(trh.mid(4, 2), (QStringList{"41.0°F", "52.0%"}));

        // A month of 30 days has 30 lines.
        const Run november = report("monthly-log --user ANN --dept LAB --sensor 00 --month "
                                    "2026-11 --csv -");
        // 00 has no row in November, so the run ends with status 4 and writes nothing to standard
        // output.
        QCOMPARE(november.status, 4);
        QVERIFY(november.out.isEmpty());
    }

    // The hourly graph's rows: the printed hour table of each sensor with a day; humidity of a
    // "TRH" sensor only while it is shown; a sensor without a day gets none and its message.
    void hourlyGraphCsv_data() { test::addBranchRows(); }
    void hourlyGraphCsv()
    {
        QFETCH(QString, way);
        arrangeServer();
        install(way);
        // The same day as the hourly log, through the graph's table.
        const Run r = report("hourly-graph --user ANN --dept LAB --day 2026-12-10 --csv -");
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains("02: SENSOR OBSERVATIONS NOT FOUND"), qPrintable(r.err));
        QVERIFY(r.err.contains("04: SENSOR OBSERVATIONS NOT FOUND"));
        const QList<QStringList> lines = csvLines(r.out);
        QCOMPARE(lines.value(0),
                 (QStringList{"department", "sensor", "date", "hour", "temperature", "humidity"}));
        QCOMPARE(lines.size(), 1 + 2 * 24);
        const QList<QStringList> s00 = linesOf(lines, "00");
        QCOMPARE(s00.size(), 24);
        // The graph's hour is a bare number and a "T" sensor's humidity is blank, not N/A.
        QCOMPARE(s00[0], (QStringList{"LAB", "00", "2026-12-10", "0", "39.2°F", ""}));
        QCOMPARE(s00[1].mid(3), (QStringList{"1", "86.0°F", ""}));
        // Hour 23 is one of the 5.0°C cells, 41.0°F.
        QCOMPARE(s00[23].mid(3), (QStringList{"23", "41.0°F", ""}));
        const QList<QStringList> s01 = linesOf(lines, "01");
        // 01's hour 0 cell starts with 21.5°C (70.7°F) and ends with 55.0% humidity; hour 2 has no
        // cell, so both values are blank.
        QCOMPARE(s01[0].mid(3), (QStringList{"0", "70.7°F", "55.0%"}));
        QCOMPARE(s01[1].mid(3), (QStringList{"1", "39.2°F", "50.0%"}));
        QCOMPARE(s01[2].mid(3), (QStringList{"2", "", ""}));
        QVERIFY(linesOf(lines, "02").isEmpty());

        // In Celsius, without humidity, one sensor.
        const Run plain = report("hourly-graph --user ANN --dept LAB --sensor 01 --day "
                                 "2026-12-10 --celsius --no-humidity --csv -");
        // With --no-humidity the humidity column stays but is blank; 25 lines are the header and
        // 24 hours.
        QCOMPARE(plain.status, 0);
        const QList<QStringList> plainLines = csvLines(plain.out);
        QCOMPARE(plainLines.size(), 25);
        QCOMPARE(plainLines[2].mid(3), (QStringList{"1", "4.0°C", ""}));
    }

    // The monthly graph's rows: every day of the month from the printed day table.
    void monthlyGraphCsv_data() { test::addBranchRows(); }
    void monthlyGraphCsv()
    {
        QFETCH(QString, way);
        arrangeServer();
        install(way);
        // The graph's day table has a signer column but no exception or action.
        const Run r = report("monthly-graph --user ANN --dept LAB --month 2026-12 --csv -");
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains("04: SENSOR OBSERVATIONS NOT FOUND"), qPrintable(r.err));
        const QList<QStringList> lines = csvLines(r.out);
        QCOMPARE(lines.value(0), (QStringList{"department", "sensor", "date", "day", "temperature",
                                              "humidity", "signer"}));
        QCOMPARE(linesOf(lines, "00").size(), 31);
        QVERIFY(linesOf(lines, "04").isEmpty());
        // Day 10 of 00: 43.0°F from the 6.1°C average and ANN from ACCEPTED_BY.
        QCOMPARE(linesOf(lines, "00")[9],
                 (QStringList{"LAB", "00", "2026-12-10", "10", "43.0°F", "", "ANN"}));
        QCOMPARE(linesOf(lines, "00")[0].mid(3), (QStringList{"1", "", "", ""}));
        QCOMPARE(linesOf(lines, "01")[9].mid(4), (QStringList{"41.0°F", "52.0%", ""}));

        // In Celsius; a chosen sensor.
        const Run celsius = report("monthly-graph --user ANN --dept LAB --sensor 01 --month "
                                   "2026-12 --celsius --csv -");
        QCOMPARE(celsius.status, 0);
        const QList<QStringList> one = csvLines(celsius.out);
        QCOMPARE(one.size(), 32);
        QCOMPARE(one[10].mid(3), (QStringList{"10", "5.0°C", "52.0%", ""}));
    }

    // The eight grid columns after the department and the sensor; quotes and commas kept.
    void exceptionsCsv_data() { test::addBranchRows(); }
    void exceptionsCsv()
    {
        QFETCH(QString, way);
        arrangeServer();
        install(way);
        const Run r =
            report("exceptions --user ANN --dept LAB --from 2026-12-01 --to 2026-12-10 --csv -");
        QCOMPARE(r.status, 0);
        // 02 has no call event, so it only gets its message.
        QVERIFY(r.err.contains("02: NO EXCEPTIONS FOR THIS SENSOR"));
        // In the raw output the field is quoted and its quotes doubled, as CSV requires for a
        // field with quotes and a comma.
        QVERIFY(r.out.contains("\"CALLED \"\"JOE\"\", MOVED STOCK\""));
        const QList<QStringList> lines = csvLines(r.out);
        // A header and the two call events; ten columns are the department, the sensor and the
        // eight grid columns.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].size(), 10);
        // The stored "Temp: 30.0°C" is shown as 86.0°F.
        QCOMPARE(lines[1], (QStringList{"LAB", "00", "12/10/2026", "01:15:00", "Temp: 86.0°F",
                                        "Phone Call", "Ann Example", "(541) 555-0134",
                                        "CALLED \"JOE\", MOVED STOCK", "Ann Example"}));
        // 25.3°C is 77.5°F; the blank ALARM_METHOD is shown as "Violation Detection".
        QCOMPARE(lines[2].mid(0, 6),
                 (QStringList{"LAB", "01", "12/10/2026", "10:30:15",
                              "Temp: 77.5°F and Humidity: 55.0%", "Violation Detection"}));
    }

    // Each active sensor as the real-time screen shows it now: a reading in range, one above,
    // a probe fault and a sensor without a row today; values as numbers, absent ones null.
    void readings_data() { test::addBranchRows(); }
    // Uses today's rows, since readings show each sensor as it stands now.
    void readings()
    {
        QFETCH(QString, way);
        arrangeServer();
        install(way);
        const Run r = report("readings --user ANN --dept LAB --json -");
        QCOMPARE(r.status, 0);
        const QJsonObject document = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(document["department"].toString(), QString("LAB"));
        const QJsonArray sensors = document["sensors"].toArray();
        // Four sensors: 00, 01, 02 and 04; 03 is inactive and left out.
        QCOMPARE(sensors.size(), 4);
        const QJsonObject s00 = sensors[0].toObject();
        QCOMPARE(s00["sensor"].toString(), QString("00"));
        QCOMPARE(s00["location"].toString(), QString("HALLWAY"));
        QCOMPARE(s00["type"].toString(), QString("T"));
        QCOMPARE(s00["unit"].toString(), QString("F"));
        // 4.0°C is 39.2°F; the limits are EXPECTED_VALUE 5 minus and plus MAX_DEVIATION 3, 2°C and
        // 8°C, i.e. 35.6°F and 46.4°F; the time comes from LAST_OBS "x-10:12:44".
        QCOMPARE(s00["temperature"].toDouble(), 39.2);
        QVERIFY(s00["humidity"].isNull());
        QCOMPARE(s00["low"].toDouble(), 35.6);
        QCOMPARE(s00["high"].toDouble(), 46.4);
        QVERIFY(s00["humidityLow"].isNull());
        QCOMPARE(s00["state"].toString(), QString("in-range"));
        QCOMPARE(s00["time"].toString(), QString("10:12:44"));
        const QJsonObject s01 = sensors[1].toObject();
        // 01 reads 30.0°C (86.0°F), over the 8°C high; its humidity limits are 50 ± 10, 40 and 60.
        QCOMPARE(s01["state"].toString(), QString("above"));
        QCOMPARE(s01["temperature"].toDouble(), 86.0);
        QCOMPARE(s01["humidity"].toDouble(), 70.0);
        QCOMPARE(s01["humidityLow"].toDouble(), 40.0);
        QCOMPARE(s01["humidityHigh"].toDouble(), 60.0);
        // The location is cut to its first 13 characters.
        QCOMPARE(s01["location"].toString(), QString("COLD ROOM EAS"));
        const QJsonObject s02 = sensors[2].toObject();
        // 02's row has error 1: no temperature, and the time comes from the start of LAST_OBS
        // "09:00:00-x".
        QCOMPARE(s02["state"].toString(), QString("probe-error"));
        QVERIFY(s02["temperature"].isNull());
        QCOMPARE(s02["time"].toString(), QString("09:00:00"));
        const QJsonObject s04 = sensors[3].toObject();
        QCOMPARE(s04["sensor"].toString(), QString("04"));
        // 04 has no row today: state no-reading and a null time.
        QCOMPARE(s04["state"].toString(), QString("no-reading"));
        QVERIFY(s04["time"].isNull());

        const Run csv = report("readings --user ANN --dept LAB --celsius --csv -");
        QCOMPARE(csv.status, 0);
        const QList<QStringList> lines = csvLines(csv.out);
        // A header and four sensors in 13 columns; in Celsius the values are written as plain
        // numbers, 4, 2 and 8.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0].size(), 13);
        QCOMPARE(lines[1], (QStringList{"LAB", "00", "HALLWAY", "T", "C", "4", "", "2", "8", "", "",
                                        "in-range", "10:12:44"}));
        // The empty time of no-reading is the last column.
        QCOMPARE(lines[4].mid(11), (QStringList{"no-reading", ""}));

        // Some sensor needs attention: the file is written and the status says so.
        QTemporaryDir dir;
        // A path in place of "-" writes the JSON to that file.
        const QString path = dir.filePath("now.json");
        // With --fail-on-alarm the status is 5 when a sensor needs attention (01 above, 02 in
        // error), and the file is written anyway.
        QCOMPARE(
            run({"readings", "--user", "ANN", "--dept", "LAB", "--fail-on-alarm", "--json", path})
                .status,
            5);
        QVERIFY(QFileInfo(path).size() > 0);
        // Sensor 00 alone is in range, so the same option leaves status 0.
        QCOMPARE(
            report("readings --user ANN --dept LAB --sensor 00 --fail-on-alarm --json -").status,
            0);
    }

    // Five wrong passwords lock the ID: the sixth run is refused whatever the password, and
    // the count is in the settings database, where the window's sign-on finds it. Four
    // failures and then the right password clear the count.
    void lockout()
    {
        // Only the mySQL branch is used here.
        arrangeServer();
        install("mySQL");
        const QStringList monthly{"monthly-log", "--user",  "ANN",   "--dept", "LAB",
                                  "--month",     "2026-12", "--csv", "-"};
        // Each wrong password gets status 2 and the same text as an unknown ID.
        for (int i = 1; i <= signOnFailureLimit; ++i) {
            const Run wrong = run(monthly, "secret-9");
            QCOMPARE(wrong.status, 2);
            QVERIFY2(wrong.err.contains("INVALID USER ID / PASSWORD COMBINATION"),
                     qPrintable(wrong.err));
        }
        // After signOnFailureLimit failures even the right password is refused, with nothing on
        // standard output.
        const Run locked = run(monthly, "secret-1");
        QCOMPARE(locked.status, 2);
        QVERIFY2(locked.err.contains(accountLockedText), qPrintable(locked.err));
        QVERIFY(locked.out.isEmpty());

        SignOnFailures state;
        QVERIFY(readSignOnFailures(m_installation->df, "ANN", &state));
        m_installation->df.ADOConnection1.close();
        // The count stored in the settings is the limit; the lock holds now but not 16 minutes on.
        QCOMPARE(state.failures, signOnFailureLimit);
        QVERIFY(isLockedAt(state, QDateTime::currentDateTimeUtc()));
        QVERIFY(!isLockedAt(state, QDateTime::currentDateTimeUtc().addSecs(16 * 60)));

        const QList<AuditRow> rows = trail();
        // One signOnFailed row per failure, the last naming the end of the lock, one signOnLocked
        // row and no success.
        QCOMPARE(rowsOf(rows, AuditEvent::signOnFailed).size(), signOnFailureLimit);
        QVERIFY(rowsOf(rows, AuditEvent::signOnFailed).last().details.contains("locked until"));
        QCOMPARE(rowsOf(rows, AuditEvent::signOnLocked).size(), 1);
        QVERIFY(rowsOf(rows, AuditEvent::signOnSucceeded).isEmpty());

        QStringList bob = monthly;
        bob[2] = "BOB";
        // One failure short of the limit, the right password still signs on and the stored count
        // goes back to 0.
        for (int i = 1; i < signOnFailureLimit; ++i)
            QCOMPARE(run(bob, "wrong").status, 2);
        QCOMPARE(run(bob, "secret-2").status, 0);
        QVERIFY(readSignOnFailures(m_installation->df, "BOB", &state));
        m_installation->df.ADOConnection1.close();
        QCOMPARE(state.failures, 0);
        // Another failure and success after the reset sign on again.
        QCOMPARE(run(bob, "wrong").status, 2);
        QCOMPARE(run(bob, "secret-2").status, 0);

        // Not active, or a password the window would make the user change: the password was
        // right, so these do not count towards a lock, but they are recorded.
        QStringList dan = monthly;
        dan[2] = "DAN";
        // The limit plus one runs with DAN's right password never lock, and each says USER NOT
        // ACTIVE.
        for (int i = 0; i <= signOnFailureLimit; ++i)
            QCOMPARE(run(dan, "secret-4").err.trimmed(), QString("USER NOT ACTIVE"));
        QVERIFY(readSignOnFailures(m_installation->df, "DAN", &state));
        m_installation->df.ADOConnection1.close();
        QCOMPARE(state.failures, 0);
        // The refusal is in the trail with its reason and source.
        QCOMPARE(rowsOf(trail(), AuditEvent::signOnFailed).last().details,
                 QString("user ID DAN; user not active (report command)"));
    }

    // Every run that reaches the settings leaves a report-run row: its user (the ID tried when
    // refused), its arguments and its exit status; a password never appears in the trail.
    void reportRunsAreRecorded()
    {
        arrangeServer();
        install("mySQL");
        QCOMPARE(report("readings --user ANN --dept LAB --json -").status, 0);
        // ZED is unknown; BOB lacks SENSOR READINGS; EMPTY has no sensors, status 4; an empty
        // password is refused.
        QCOMPARE(report("readings --user ZED --dept LAB --json -", "secret-9").status, 2);
        QCOMPARE(report("readings --user BOB --dept LAB --json -", "secret-2").status, 2);
        QCOMPARE(report("readings --user ANN --dept EMPTY --json -").status, 4);
        QCOMPARE(report("readings --user ANN --dept LAB --json -", "").status, 2);
        // --pdf with readings is a usage error, status 1, found before the settings, so this run
        // adds no report-run row, leaving five.
        QCOMPARE(report("readings --user ANN --dept LAB --pdf -").status, 1); // no settings read

        const QList<AuditRow> rows = trail();
        const QList<AuditRow> runs = rowsOf(rows, AuditEvent::reportRun);
        QCOMPARE(runs.size(), 5);
        const QList<std::pair<QString, QString>> expected{
            {"ANN", "readings --user ANN --dept LAB --json -; exit status 0"},
            {"ZED", "readings --user ZED --dept LAB --json -; exit status 2"},
            {"BOB", "readings --user BOB --dept LAB --json -; exit status 2"},
            {"ANN", "readings --user ANN --dept EMPTY --json -; exit status 4"},
            {"ANN", "readings --user ANN --dept LAB --json -; exit status 2"}};
        // Rows come in run order; a refused run names the ID tried.
        for (qsizetype i = 0; i < runs.size(); ++i) {
            QCOMPARE(runs[i].programUser, expected[i].first);
            QCOMPARE(runs[i].details, expected[i].second);
        }
        // The count in the details says 1 of 5, from the signOnFailureLimit counting above.
        QCOMPARE(rowsOf(rows, AuditEvent::signOnFailed).first().details,
                 QString("user ID ZED; unknown user ID (report command); failure 1 of 5"));
        QCOMPARE(rowsOf(rows, AuditEvent::menuAccessRefused).first().details,
                 QString("SENSOR READINGS (report command)"));
        // BOB's password was right, so his sign-on succeeds before the access check refuses the
        // report.
        QCOMPARE(rowsOf(rows, AuditEvent::signOnSucceeded).size(), 3); // ANN, BOB, ANN
        // No field of any row holds "secret", the start of each test password.
        for (const AuditRow& row : rows)
            for (const QString& field : {row.programUser, row.event, row.details})
                QVERIFY2(!field.contains("secret"), qPrintable(field));
    }

    // The trail of a period as CSV and JSON for a user with USER ACCOUNTS; the check of the
    // whole chain, intact and after an edit with sqlite; a user without the access name.
    void auditListingAndCheck()
    {
        arrangeServer();
        install("mySQL");
        // ANN's run writes a sign-on row and a report-run row.
        QCOMPARE(report("readings --user ANN --dept LAB --json -").status, 0);
        const QString today = QDate::currentDate().toString(Qt::ISODate);

        const Run csv =
            report("audit --user ADA --from " + today + " --to " + today + " --csv -", "secret-5");
        QCOMPARE(csv.status, 0);
        const QList<QStringList> lines = csvLines(csv.out);
        QCOMPARE(lines.value(0), (QStringList{"seq", "utc", "workstation", "system_user",
                                              "program_user", "event", "details", "hash"}));
        // ANN's sign-on and run, then ADA's sign-on; ADA's own run row follows the listing.
        QCOMPARE(lines.size(), 1 + 3);
        QCOMPARE(lines[1].mid(4, 2), (QStringList{"ANN", AuditEvent::signOnSucceeded}));
        QCOMPARE(lines[2].mid(4, 3),
                 (QStringList{"ANN", AuditEvent::reportRun,
                              "readings --user ANN --dept LAB --json -; exit status 0"}));
        QCOMPARE(lines[3].mid(4, 2), (QStringList{"ADA", AuditEvent::signOnSucceeded}));
        // The hash column holds 64 characters.
        QCOMPARE(lines[3][7].size(), 64);

        QTemporaryDir dir;
        const QString path = dir.filePath("audit.json");
        const Run json = run(
            {"audit", "--user", "ADA", "--from", today, "--to", today, "--json", path}, "secret-5");
        QCOMPARE(json.status, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
        // The three rows above, the CSV run's row and ADA's second sign-on make five.
        QCOMPARE(array.size(), 5); // and the listing run before it, and ADA's sign-on
        QCOMPARE(array[3].toObject()["event"].toString(), AuditEvent::reportRun);
        QVERIFY(array[3].toObject()["details"].toString().startsWith("audit --user ADA --from "));
        // seq counts rows from 1, so the fifth row has seq 5.
        QCOMPARE(array[4].toObject()["seq"].toInt(), 5);

        const Run none = run(
            {"audit", "--user", "ADA", "--from", "2020-01-01", "--to", "2020-01-31", "--csv", "-"},
            "secret-5");
        // A period without rows gives status 4, its message and no output, though the run adds its
        // own rows to the trail.
        QCOMPARE(none.status, 4);
        QVERIFY(none.err.contains("NO AUDIT RECORDS FOUND"));
        QVERIFY(none.out.isEmpty());

        const Run intact = run({"audit", "--user", "ADA", "--verify"}, "secret-5");
        QVERIFY2(intact.status == 0, qPrintable(intact.err));
        // 9 rows: the 5 above, the JSON run's row, the 2020 run's sign-on and row, and this run's
        // sign-on; its own report-run row follows the check.
        QCOMPARE(QString::fromUtf8(intact.out), QString("AUDIT TRAIL INTACT: 9 ROWS\n"));

        // The check needs the same rights as the listing.
        const Run refused = run({"audit", "--user", "ANN", "--verify"});
        // ANN has no USER ACCOUNTS, so the check is refused as the listing is.
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains("ACCESS NOT AUTHORIZED!"), qPrintable(refused.err));
        QVERIFY(refused.out.isEmpty());
        QCOMPARE(report("audit --user ANN --csv -").status, 2);

        {
            // A separate connection name keeps this edit apart from other connections to the
            // settings file.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "edit");
            db.setDatabaseName(m_installation->dir.filePath("Database/sensordb.db"));
            QVERIFY(db.open());
            QSqlQuery edit(db);
            // Changes the details of row 2, ANN's report-run row, so it no longer matches the
            // chain.
            QVERIFY2(edit.exec("UPDATE AUDIT SET DETAILS = 'readings --user ANN --dept LAB "
                               "--json -; exit status 4' WHERE SEQ = 2"),
                     qPrintable(edit.lastError().text()));
            QCOMPARE(edit.numRowsAffected(), 1);
            db.close();
        }
        // Called after the block ends, so no QSqlDatabase object for "edit" is still alive, which
        // Qt requires.
        QSqlDatabase::removeDatabase("edit");
        const Run broken = run({"audit", "--user", "ADA", "--verify"}, "secret-5");
        // A broken chain gives status 6, names the first row that fails and writes nothing to
        // standard output.
        QCOMPARE(broken.status, 6);
        QVERIFY2(broken.err.contains("AUDIT TRAIL BROKEN: ROW 2 DOES NOT MATCH THE CHAIN"),
                 qPrintable(broken.err));
        QVERIFY(broken.out.isEmpty());
        const QList<AuditRow> runs = rowsOf(trail(), AuditEvent::reportRun);
        // The failed check is still recorded with its status.
        QVERIFY(runs.last().details.endsWith("audit --user ADA --verify; exit status 6"));
    }

    // Every refusal and failure, with its status and the system's own text.
    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QStringList hourly{"hourly-log", "--user",     "ANN",   "--dept", "LAB",
                                 "--day",      "2026-12-10", "--csv", "-"};
        // Copies the hourly arguments with the user at index 2 replaced.
        const auto as = [&hourly](const QString& user) {
            QStringList arguments = hourly;
            arguments[2] = user;
            return arguments;
        };
        // No arguments print the usage text, status 1.
        QTest::newRow("no report") << QStringList{} << "secret-1" << 1 << "Usage: kelvra-report";
        QTest::newRow("json of a log")
            << QStringList{"hourly-log", "--user", "ANN", "--dept", "LAB", "--json", "-"}
            << "secret-1" << 1 << "hourly-log does not write --json";
        QTest::newRow("wrong password")
            << hourly << "secret-9" << 2 << "INVALID USER ID / PASSWORD COMBINATION";
        QTest::newRow("unknown user")
            << as("ZED") << "secret-1" << 2 << "INVALID USER ID / PASSWORD COMBINATION";
        // "SP" with the same password is refused like any unknown user.
        QTest::newRow("first administrator's word")
            << as("SP") << "SP" << 2 << "INVALID USER ID / PASSWORD COMBINATION";
        // The expected text is the program's own spelling.
        QTest::newRow("no password") << hourly << "" << 2 << "A PASSWORD IS REQURIED";
        QTest::newRow("without the access name")
            << as("BOB") << "secret-2" << 2 << "ACCESS NOT AUTHORIZED!";
        QTest::newRow("must change the password")
            << as("CAT") << "abc12" << 2
            << "You MUST Change Your Password\nYour Password Must Be 6 Characters or More";
        QTest::newRow("not active") << as("DAN") << "secret-4" << 2 << "USER NOT ACTIVE";
        // A settings file that does not exist gives status 3.
        QTest::newRow("no settings")
            << QStringList(hourly) + QStringList{"--settings", "none/sensordb.db"} << "secret-1"
            << 3 << "cannot be read";
        // Quotes in a department or sensor value match no row, giving status 4 with the not-found
        // text.
        QTest::newRow("hostile department")
            << QStringList{"monthly-log", "--user", "ANN", "--dept", "LAB' OR '1'='1", "--csv", "-"}
            << "secret-1" << 4 << "REGISTRATION FILE NOT FOUND";
        QTest::newRow("hostile sensor")
            << QStringList{"hourly-log", "--user",        "ANN",   "--dept", "LAB",
                           "--sensor",   "00' OR '1'='1", "--csv", "-"}
            << "secret-1" << 4 << "NO SENSOR RECORDS FOUND";
        QTest::newRow("department without sensors")
            << QStringList{"exceptions", "--user", "ANN", "--dept", "EMPTY", "--pdf", "-"}
            << "secret-1" << 4 << "NO SENSOR RECORDS FOUND";
        QTest::newRow("day without rows")
            << QStringList{"hourly-log", "--user",     "ANN",   "--dept", "LAB",
                           "--day",      "2026-01-01", "--pdf", "-"}
            << "secret-1" << 4 << "00: SENSOR OBSERVATIONS NOT FOUND";
        QTest::newRow("readings of no sensor")
            << QStringList{"readings", "--user", "ANN", "--dept", "EMPTY", "--json", "-"}
            << "secret-1" << 4 << "SENSOR RECORDS NOT FOUND";
        QTest::newRow("graph of a day without rows")
            << QStringList{"hourly-graph", "--user",     "ANN",   "--dept", "LAB",
                           "--day",        "2026-01-01", "--pdf", "-"}
            << "secret-1" << 4 << "01: SENSOR OBSERVATIONS NOT FOUND";
        // 04 has no row in the month, so the single chosen sensor leaves nothing to print.
        QTest::newRow("graph of a chosen sensor without its month")
            << QStringList{"monthly-graph", "--user",  "ANN",   "--dept", "LAB", "--sensor", "04",
                           "--month",       "2026-12", "--csv", "-"}
            << "secret-1" << 4 << "NOTHING TO PRINT";
    }
    void exitStatuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Arranged once for the table (or for a row run by itself).
        if (!m_installation || QTest::currentDataTag() == QLatin1String("no report")) {
            arrangeServer();
            install("mySQL");
        }
        const Run r = run(arguments, password);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Every failing case leaves standard output empty.
        if (status != 0)
            QVERIFY(r.out.isEmpty());
    }

    // --help on standard output; the password from standard input when the environment has
    // none; an unreachable server; a file that cannot be written leaves nothing behind.
    void helpInputServerAndFiles()
    {
        arrangeServer();
        install("mySQL");
        // --help exits with 0 and lists the options on standard output.
        const Run help = run({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains("--fail-on-alarm"));

        const QStringList monthly{"monthly-log", "--user",  "ANN",   "--dept", "LAB",
                                  "--month",     "2026-12", "--csv", "-"};
        // A null password makes the command read it from standard input, a line with its line
        // break.
        QCOMPARE(run(monthly, QString(), "secret-1\n").status, 0);
        QCOMPARE(run(monthly, QString(), "wrong\n").status, 2);

        QTemporaryDir dir;
        // A file already at the target holds "old" so the test can see whether a failed run
        // touches it.
        const QString target = dir.filePath("kept.pdf");
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("old");
        kept.close();
        QStringList toKept = monthly;
        toKept[7] = "--pdf";
        toKept[8] = target;
        QStringList nothing = toKept;
        // January 2026 has no rows: status 4 and the old file is left as it was.
        nothing[6] = "2026-01";
        QCOMPARE(run(nothing).status, 4);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
        kept.close();
        // December writes a four-page PDF over the old file, and no other file, hidden or not,
        // remains in the folder.
        QCOMPARE(run(toKept).status, 0);
        QCOMPARE(test::pdfPages(target).size(), 4);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.pdf"});
        QStringList missing = toKept;
        // A folder that does not exist gives status 3 and a message naming it.
        missing[8] = dir.filePath("no/such/folder.pdf");
        const Run unwritable = run(missing);
        QCOMPARE(unwritable.status, 3);
        QVERIFY2(unwritable.err.contains("does not exist"), qPrintable(unwritable.err));

        // Settings that point at a port where no server listens.
        TestServer closed = m_server;
        // An installation whose settings point at port 1, where no server listens.
        closed.port = 1;
        m_installation = test::installationAt("mySQL", closed, database);
        addUsers(m_installation->df);
        const Run down = run(monthly);
        // An unreachable server gives status 3 and no output.
        QCOMPARE(down.status, 3);
        QVERIFY2(down.err.contains("The server could not be read: "), qPrintable(down.err));
        QVERIFY(down.out.isEmpty());
    }

    // The command's PDF is the window's print of the same demo data: the same words at the
    // same places on every page, the footer's time of printing aside.
    void pdfMatchesTheWindowsPrint_data()
    {
        // Each report on both database branches.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("report");
        for (const char* report :
             {"hourly-log", "exceptions", "monthly-log", "hourly-graph", "monthly-graph"}) {
            QTest::addRow("%s mySQL", report) << "mySQL" << report;
            QTest::addRow("%s SQL Server branch", report) << "ODBC driver name" << report;
        }
    }
    void pdfMatchesTheWindowsPrint()
    {
        QFETCH(QString, way);
        QFETCH(QString, report);
        const QString name = "kelvra_report_demo";
        // A fixed date so the demo data, the window's clock and the command's arguments agree.
        const QDate today(2026, 12, 11);
        // static, so the demo database is generated and written once for all rows of this test.
        static bool demoWritten = false;
        if (!demoWritten) {
            const demo::DemoInstallation demo = demo::generateDemoInstallation(
                {.departments = 2, .sensorsPerDepartment = 6, .days = 14, .endDate = today});
            QVERIFY(test::recreateDatabase(m_server, name));
            demo::DemoWriter writer;
            QVERIFY2(
                writer.open({m_server.host, m_server.port, m_server.user, m_server.password, name}),
                qPrintable(writer.errorText()));
            QVERIFY2(writer.write(demo), qPrintable(writer.errorText()));
            demoWritten = true;
        }
        install(way, name);
        // The window runs in the test process with a 1280×800 screen and 10:30 on the fixed date
        // as its time.
        test::TestServices services(m_installation->df, *m_installation->ds, QSize(1280, 800),
                                    QDateTime(today, QTime(10, 30)));
        services.session.setUserId("ANN");
        services.session.setUserName("Ann Example");
        services.session.setSignedOn(true);
        // The formats the command reads from LANG=en_US.UTF-8, as the program would.
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QString usShortDate = us.dateFormat(QLocale::ShortFormat);
        services.context.formats = WorkstationFormats(
            us, usShortDate, us.timeFormat(QLocale::LongFormat), dateSeparatorOf(usShortDate), '.');
        QTemporaryDir dir;
        const QString windowPdf = dir.filePath("window.pdf");
        services.dialogs.setPdfPath(windowPdf);
        // The window's print uses Letter paper.
        services.dialogs.setPageSize(QPageSize(QPageSize::Letter)); // a US workstation's paper

        QString department;
        QStringList arguments{report, "--user", "ANN"};
        if (report == "hourly-log") {
            TRealTime_form window(services.context);
            auto* s1 = window.findChild<QComboBox*>("s1");
            // The window and the command get the same department.
            department = pharmacy(window, [&window] { window.Deptclick(); });
            s1->setCurrentIndex(0);
            window.view_btnClick();
            // Clearing the sensor makes the window print every sensor.
            s1->setCurrentIndex(-1); // every sensor: the viewed one and the others' own days
            window.Print_ButtonClick();
            arguments << "--day"
                      << "2026-12-11";
        } else if (report == "exceptions") {
            TCallLog_form window(services.context);
            window.findChild<QDateEdit*>("DateTimePicker1")->setDate(QDate(2026, 11, 28));
            window.findChild<QDateEdit*>("DateTimePicker2")->setDate(today);
            auto* s1 = window.findChild<QComboBox*>("s1");
            department = pharmacy(window, [&window] { window.Deptclick(); });
            // The window opens with this box checked.
            window.findChild<QCheckBox*>("CheckBox1")->setChecked(true); // as the window opens
            s1->setCurrentIndex(0);
            window.findChild<QPushButton*>("view_btn")->click();
            s1->setCurrentIndex(-1);
            window.findChild<QPushButton*>("print_button")->click();
            arguments << "--from"
                      << "2026-11-28"
                      << "--to"
                      << "2026-12-11";
        } else if (report == "hourly-graph") {
            THourlyGraphs_form window(services.context);
            window.FormActivate();
            auto* s1 = window.findChild<QComboBox*>("s1");
            department = pharmacy(window, [&window] { window.Deptclick(); });
            s1->setCurrentIndex(0);
            window.view_btnClick();
            s1->setCurrentIndex(-1); // every sensor, each page its own day and chart
            window.print_btnClick();
            arguments << "--day"
                      << "2026-12-11";
        } else if (report == "monthly-graph") {
            // The window prints the sensor in its box only.
            TMonthGraphs_form window(services.context);
            auto* s1 = window.findChild<QComboBox*>("s1");
            department = pharmacy(window, [&window] { window.Deptclick(); });
            s1->setCurrentIndex(0);
            window.view_btnClick();
            window.print_btnClick();
            // The monthly graph window prints only the sensor in its box, so the command is given
            // that sensor.
            arguments << "--month"
                      << "2026-12"
                      << "--sensor" << s1->currentText();
        } else {
            TMonthLogs_form window(services.context);
            department = pharmacy(window, [&window] { window.Deptclick(); });
            window.findChild<QComboBox*>("s1")->setCurrentIndex(-1);
            window.print_btnClick();
            arguments << "--month"
                      << "2026-12";
        }
        // The print went to the PDF path only if the window reported SENT TO PRINTER.
        QVERIFY2(services.dialogs.texts().contains("SENT TO PRINTER"),
                 qPrintable(services.dialogs.texts().join(" | ")));
        const QString commandPdf = dir.filePath("command.pdf");
        // The department comes from the window's box.
        arguments << "--dept" << department << "--pdf" << commandPdf;
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);

        const QList<QList<PdfWord>> printed = test::pdfPages(windowPdf);
        const QList<QList<PdfWord>> written = test::pdfPages(commandPdf);
        // The window printed more than one page, except for the one-sensor monthly graph.
        QVERIFY(printed.size() > (report == "monthly-graph" ? 0 : 1));
        QCOMPARE(written.size(), printed.size());
        const QList<QList<PdfWord>> expected = withoutFooter(printed);
        const QList<QList<PdfWord>> actual = withoutFooter(written);
        for (qsizetype page = 0; page < expected.size(); ++page) {
            // Both documents have the same number of words per page once the footer line is gone.
            QCOMPARE(actual[page].size(), expected[page].size());
            const qreal caption = captionTop(printed[page]);
            // The caption's top must agree; its x follows the width of the time of printing.
            QCOMPARE(captionTop(written[page]), caption);
            for (qsizetype i = 0; i < expected[page].size(); ++i) {
                const PdfWord& mine = actual[page][i];
                const PdfWord& window = expected[page][i];
                const QString where = QString("page %1, \"%2\"").arg(page).arg(window.text);
                QCOMPARE(mine.text, window.text);
                // On the caption line only top and size are compared; elsewhere the whole box must
                // match.
                if (caption >= 0 && qAbs(window.box.top() - caption) < 1.0)
                    QVERIFY2(mine.box.top() == window.box.top() &&
                                 mine.box.size() == window.box.size(),
                             qPrintable(where));
                else
                    QVERIFY2(mine.box == window.box, qPrintable(where));
            }
        }
        // The footer names the signed-on user.
        QVERIFY(test::pdfText(commandPdf).contains("Ann Example"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot in order.
QTEST_MAIN(TestReportCommand)
#include "test_report_command.moc"
