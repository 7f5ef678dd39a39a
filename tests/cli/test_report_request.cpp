/*
 * Tests the report command line: parseReportArguments turns a space-split line into a
 * ParsedArguments holding a request, a help flag or an error. It is checked against a fixed today,
 * so every default date is predictable. Further tests check that usageText names each report,
 * option and exit status, and that csvText quotes fields in RFC 4180 style. They also check that
 * writeAtomically and writeBytesAtomically either replace the target whole or leave it untouched.
 * The slots are independent, and the only state they share is the fixed date.
 */
#include "cli/ReportCatalog.h"
#include "cli/ReportOutput.h"
#include "cli/ReportRequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra::cli;

class TestReportRequest : public QObject
{
    Q_OBJECT

    const QDate today{2026, 12, 11};

    // Splits on spaces and drops empty pieces, so an empty line gives an empty argument list; the
    // full report catalogue is passed with the fixed date. No single argument can contain a space
    // this way.
    ParsedArguments parse(const QString& line)
    {
        return parseReportArguments(line.split(' ', Qt::SkipEmptyParts), reportTraits(), today);
    }

private slots:
    // Periods and their defaults, every option read into the request.
    void readsARequest()
    {
        // With no --day, a day report defaults to today, the settings database to
        // Database/sensordb.db, and temperatures to Fahrenheit (celsius false).
        const ParsedArguments hourly = parse("hourly-log --user ANN --dept LAB --pdf out.pdf");
        QVERIFY(hourly.request);
        QCOMPARE(hourly.request->day, today);
        QCOMPARE(hourly.request->settingsPath, QString("Database/sensordb.db"));
        QVERIFY(!hourly.request->celsius);
        QCOMPARE(int(hourly.request->format), int(OutputFormat::Pdf));

        // --month 2026-02 becomes the first of that month, and a lone '-' after --csv sends output
        // to standard output instead of a file.
        const ParsedArguments monthly =
            parse("monthly-log --user ANN --dept LAB --sensor 01 --month 2026-02 --celsius "
                  "--exceptions-only --settings s.db --csv -");
        QVERIFY(monthly.request);
        QCOMPARE(monthly.request->day, QDate(2026, 2, 1));
        QCOMPARE(monthly.request->sensorId, QString("01"));
        QVERIFY(monthly.request->celsius && monthly.request->exceptionsOnly);
        QCOMPARE(monthly.request->settingsPath, QString("s.db"));
        QVERIFY(monthly.request->toStandardOutput());
        // Without --month the month of today is used, still pinned to its first day.
        QCOMPARE(parse("monthly-log --user A --dept L --pdf x").request->day, QDate(2026, 12, 1));

        // A range report keeps --from and --to exactly as given.
        const ParsedArguments range =
            parse("exceptions --user A --dept L --from 2026-11-01 --to 2026-11-30 --pdf x");
        QCOMPARE(range.request->from, QDate(2026, 11, 1));
        QCOMPARE(range.request->to, QDate(2026, 11, 30));
        // With no --from the range starts today.
        QCOMPARE(parse("exceptions --user A --dept L --csv x").request->from, today);

        // The readings report takes a zone and --fail-on-alarm, and JSON output is allowed for it.
        const ParsedArguments readings =
            parse("readings --user A --dept L --tz PST --fail-on-alarm --json -");
        QCOMPARE(readings.request->zone, QString("PST"));
        QVERIFY(readings.request->failOnAlarm);
        // Without --tz the zone is EST.
        QCOMPARE(parse("readings --user A --dept L --csv x").request->zone, QString("EST"));

        // --help gives help even with no user, department or output given.
        QVERIFY(parse("hourly-graph --user A --dept L --no-humidity --pdf x").request);
        QVERIFY(parse("monthly-log --help").help);
    }

    // The audit trail: a period listed as CSV or JSON, or the whole chain checked; no
    // department.
    void readsAnAuditRequest()
    {
        // An audit needs a user but no department; QVERIFY2 prints the parser's error if the
        // request is refused.
        const ParsedArguments listing =
            parse("audit --user ADA --from 2026-11-01 --to 2026-11-30 --json -");
        QVERIFY2(listing.request, qPrintable(listing.error));
        QVERIFY(listing.request->isAudit());
        QVERIFY(!listing.request->verify);
        QCOMPARE(listing.request->from, QDate(2026, 11, 1));
        QCOMPARE(listing.request->to, QDate(2026, 11, 30));
        QCOMPARE(int(listing.request->format), int(OutputFormat::Json));
        // With no period the audit covers just today, both from and to.
        const ParsedArguments todays = parse("audit --user ADA --settings s.db --csv x");
        QVERIFY(todays.request);
        QCOMPARE(todays.request->from, today);
        QCOMPARE(todays.request->to, today);
        QCOMPARE(todays.request->settingsPath, QString("s.db"));

        // --verify alone, with no output or period, is a complete audit request.
        const ParsedArguments verify = parse("audit --user ADA --verify");
        QVERIFY2(verify.request, qPrintable(verify.error));
        QVERIFY(verify.request->verify);
        QVERIFY(!parse("hourly-log --user A --dept L --pdf x").request->isAudit());
    }

    // Each row is a command line that must be refused. Together they cover missing, duplicated,
    // unknown and misplaced options, malformed or impossible dates, backwards ranges and the
    // audit's own limits.
    void refusesBadUsage_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing") << "";
        QTest::newRow("unknown report") << "daily --user A --dept L --pdf x";
        QTest::newRow("no user") << "hourly-log --dept L --pdf x";
        QTest::newRow("no department") << "hourly-log --user A --pdf x";
        QTest::newRow("no output") << "hourly-log --user A --dept L";
        QTest::newRow("two outputs") << "hourly-log --user A --dept L --pdf x --csv y";
        QTest::newRow("json of a log") << "hourly-log --user A --dept L --json x";
        QTest::newRow("pdf of readings") << "readings --user A --dept L --pdf x";
        QTest::newRow("month of a day report")
            << "hourly-log --user A --dept L --month 2026-01 --pdf x";
        QTest::newRow("day of a range report")
            << "exceptions --user A --dept L --day 2026-01-01 --pdf x";
        // 2026-02-30 has the right date shape but names no real day, unlike the next row's wrong
        // shape.
        QTest::newRow("impossible day") << "hourly-log --user A --dept L --day 2026-02-30 --pdf x";
        QTest::newRow("day shape") << "hourly-log --user A --dept L --day 12/11/2026 --pdf x";
        QTest::newRow("month shape") << "monthly-log --user A --dept L --month 2026-13 --pdf x";
        QTest::newRow("range backwards")
            << "exceptions --user A --dept L --from 2026-12-02 --to 2026-12-01 --pdf x";
        // UTC is outside the four accepted zones, so a familiar zone name can still be refused.
        QTest::newRow("zone") << "readings --user A --dept L --tz UTC --json x";
        QTest::newRow("zone of a log") << "hourly-log --user A --dept L --tz EST --pdf x";
        QTest::newRow("alarm of a log") << "monthly-log --user A --dept L --fail-on-alarm --pdf x";
        QTest::newRow("exceptions-only of readings")
            << "readings --user A --dept L --exceptions-only --json x";
        QTest::newRow("no-humidity of a log")
            << "hourly-log --user A --dept L --no-humidity --pdf x";
        // The output option comes last with no value after it.
        QTest::newRow("value missing") << "hourly-log --user A --dept L --pdf";
        QTest::newRow("unknown option") << "hourly-log --user A --dept L --pdf x --colour";
        QTest::newRow("twice") << "hourly-log --user A --user B --dept L --pdf x";
        QTest::newRow("audit without user") << "audit --verify";
        QTest::newRow("audit of a department") << "audit --user A --dept L --csv x";
        QTest::newRow("audit of a sensor") << "audit --user A --sensor 01 --csv x";
        QTest::newRow("audit as pdf") << "audit --user A --pdf x";
        QTest::newRow("audit without output") << "audit --user A --from 2026-11-01 --to 2026-11-02";
        QTest::newRow("verify with output") << "audit --user A --verify --csv x";
        QTest::newRow("verify with a period") << "audit --user A --verify --from 2026-11-01";
        QTest::newRow("verify of a report") << "hourly-log --user A --dept L --verify --pdf x";
        QTest::newRow("audit in celsius") << "audit --user A --celsius --csv x";
        QTest::newRow("audit backwards")
            << "audit --user A --from 2026-12-02 --to 2026-12-01 --csv x";
        QTest::newRow("audit by day") << "audit --user A --day 2026-12-01 --csv x";
    }
    // A refusal must give neither a request nor help and must carry a message, so a silent failure
    // also fails the test.
    void refusesBadUsage()
    {
        QFETCH(QString, line);
        const ParsedArguments parsed = parse(line);
        QVERIFY(!parsed.request);
        QVERIFY(!parsed.help);
        QVERIFY(!parsed.error.isEmpty());
    }

    // The help names every report, option, access name and exit status.
    void helpListsEverything()
    {
        // Each report name in the catalogue must appear in the usage text, so a report added
        // without help text fails here.
        const QString usage = usageText();
        for (const ReportTraits& report : reportTraits())
            QVERIFY2(usage.contains(report.name), qPrintable(report.name));
        // The exit statuses are padded with two spaces on each side, so a digit inside a date or
        // an option name does not count as a match.
        for (const char* word : {"--user",
                                 "--dept",
                                 "--sensor",
                                 "--day",
                                 "--month",
                                 "--from",
                                 "--to",
                                 "--settings",
                                 "--celsius",
                                 "--exceptions-only",
                                 "--no-humidity",
                                 "--tz",
                                 "EST|CST|MST|PST",
                                 "--fail-on-alarm",
                                 "--pdf",
                                 "--csv",
                                 "--json",
                                 "KELVRA_PASSWORD",
                                 "HOURLY LOGS",
                                 "EXCEPTION REPORT",
                                 "MONTHLY LOGS",
                                 "HOURLY GRAPHS",
                                 "MONTHLY GRAPHS",
                                 "SENSOR READINGS",
                                 "  0  ",
                                 "  1  ",
                                 "  2  ",
                                 "  3  ",
                                 "  4  ",
                                 "  5  ",
                                 "  6  ",
                                 "audit",
                                 "--verify",
                                 "USER ACCOUNTS"})
            QVERIFY2(usage.contains(word), word);
    }

    void writesRfc4180()
    {
        // A field with a comma, quote or line break is wrapped in quotes and its inner quotes are
        // doubled. The line break stays inside the quotes, an empty field stays bare, each row
        // ends in CRLF, and the degree sign is written as its UTF-8 bytes.
        const QByteArray text = csvText({{"a", "b,c", "say \"hi\""}, {"line\nbreak", "", "°F"}});
        // The literal is split after \xB0 because the hex escape would otherwise swallow the
        // following F.
        QCOMPARE(text, QByteArray("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"line\nbreak\",,\xC2\xB0"
                                  "F\r\n"));
    }

    // A failed write leaves the old file as it was and no temporary file behind; a finished
    // one replaces it whole.
    void writesAFileWholeOrNotAtAll()
    {
        // The temporary directory is removed with its contents when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath("report.csv");
        // An empty optional means success; on failure the result carries a message.
        QVERIFY(!writeBytesAtomically(path, "old\r\n"));
        // writeAtomically hands the callback a temporary path to fill. A message returned from the
        // callback aborts the write and is handed back unchanged to the caller.
        const std::optional<QString> failed =
            writeAtomically(path, [](const QString& temporary) -> std::optional<QString> {
                QFile file(temporary);
                if (file.open(QIODevice::WriteOnly))
                    file.write("half");
                return QString("The pages could not be drawn.");
            });
        QCOMPARE(failed.value_or(QString()), QString("The pages could not be drawn."));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old\r\n"));
        old.close();
        // Listing hidden files too catches a dot-named temporary left behind by the failed write.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.csv"});

        // A successful second write replaces the content completely and again leaves only
        // report.csv.
        QVERIFY(!writeBytesAtomically(path, "new\r\n"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("new\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.csv"});

        // A missing parent folder is reported as an error, not created.
        const std::optional<QString> noFolder =
            writeBytesAtomically(dir.filePath("none/r.csv"), "x");
        QVERIFY(noFolder && noFolder->contains("does not exist"));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application since nothing here draws. The moc
// include is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestReportRequest)
#include "test_report_request.moc"
