/*
 * Checks AuditTrail, which keeps hash-chained rows in a SQLite table AUDIT and a separate head
 * file holding the row count and last hash, together with its CSV and JSON export and the sign-on
 * lockout built on it. Trail bundles a fixed clock, a Tdf database and an AuditTrail for one
 * database path. Tamper opens its own connection to the same file and edits it directly, so verify
 * has to find the change from the rows and head alone. Most tests write in one scope, tamper in
 * another and then reopen the path with a new Trail so each connection is closed before the next
 * one reads.
 */
#include "data/AuditExport.h"
#include "data/AuditTrail.h"
#include "data/SignOnLockout.h"
#include "data/Tdf.h"
#include "support/FixedClock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include <sys/stat.h>

using namespace kelvra;

namespace {

// Workstation and system user stamped on every row written through Trail; the first test reads
// them back as WS-7 and operator.
const AuditOrigin origin{QStringLiteral("WS-7"), QStringLiteral("operator")};

// Changes the settings file behind the program's back, as somebody with the file would.
class Tamper
{
public:
    // The static counter gives each instance its own connection name, so Tampers opened in turn
    // never reuse a name in QSqlDatabase's connection registry.
    explicit Tamper(const QString& path) : m_name(QStringLiteral("tamper%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    // Closes the connection before removing its name; tests keep each Tamper in an inner block so
    // it is gone before the trail is checked.
    ~Tamper()
    {
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // On failure the statement and the driver's error are logged, so a QVERIFY around run shows
    // which SQL was refused.
    bool run(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (query.exec(sql))
            return true;
        qWarning() << sql << query.lastError().text();
        return false;
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

// Members are initialised in declaration order, clock, df and then audit, so the clock and the
// database exist before the AuditTrail is built from them.
struct Trail
{
    explicit Trail(const QString& path) : df(path), audit(df, clock, origin) {}

    // Each append moves the clock forward one minute first, so with the 10:00 start, row i is
    // stamped 10:0i UTC. A failed QVERIFY returns from this helper and fails the test, skipping
    // the remaining appends.
    void appendSome(int count)
    {
        for (int i = 1; i <= count; ++i) {
            clock.set(clock.now().addSecs(60));
            QVERIFY(audit.append({QStringLiteral("ANN"), QStringLiteral("EVENT %1").arg(i),
                                  QStringLiteral("details %1").arg(i)}));
        }
    }

    // On a read failure it logs and returns what was gathered, so callers fail on a size
    // comparison.
    QList<AuditRow> rows()
    {
        QList<AuditRow> all;
        if (!audit.readAll(&all))
            qWarning("cannot read the trail");
        return all;
    }

    // Runs a one-value query on the trail's own connection; -1 means the query failed or returned
    // no row.
    int count(const QString& sql)
    {
        QSqlQuery query(df.ADOConnection1.database());
        if (!query.exec(sql) || !query.next())
            return -1;
        return query.value(0).toInt();
    }

    test::FixedClock clock{QDateTime(QDate(2026, 12, 11), QTime(10, 0), QTimeZone::utc())};
    Tdf df;
    AuditTrail audit;
};

// Rewrites the hashes of every row and the head, as somebody who knows the scheme would.
void rewriteChain(Trail& trail, Tamper& tamper)
{
    // Starting from the genesis hash, each row's hash is recomputed from the one before and
    // written back. The head is then rewritten with the row count and the last hash, so rows and
    // head agree again.
    QString previous = auditGenesisHash();
    // The row is a copy, so its hash can be replaced before it is chained into the next one.
    for (AuditRow row : trail.rows()) {
        row.hash = auditRowHash(previous, row);
        previous = row.hash;
        QVERIFY(tamper.run(QStringLiteral("UPDATE AUDIT SET HASH = '%1' WHERE SEQ = %2")
                               .arg(row.hash)
                               .arg(row.seq)));
    }
    QFile head(trail.audit.headPath());
    QVERIFY(head.open(QIODevice::WriteOnly | QIODevice::Truncate));
    head.write(auditHeadText({qint64(trail.rows().size()), previous}).toLatin1());
}

} // namespace

class TestAuditTrail : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counter for freshPath: db1, db2, … under the temporary folder, so every test starts with its
    // own database and head file.
    int m_runs = 0;

    QString freshPath() { return m_dir.filePath(QString("db%1/sensordb.db").arg(++m_runs)); }

private slots:
    void rowsCarryTheirFactsAndChainTheirHashes()
    {
        Trail t(freshPath());
        t.appendSome(3);
        const QList<AuditRow> rows = t.rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].seq, 1);
        // 10:01 and not 10:00, because appendSome advances the clock before each append.
        QCOMPARE(rows[0].atUtc, QString("2026-12-11T10:01:00.000Z"));
        QCOMPARE(rows[0].workstation, QString("WS-7"));
        QCOMPARE(rows[0].systemUser, QString("operator"));
        QCOMPARE(rows[0].programUser, QString("ANN"));
        QCOMPARE(rows[2].event, QString("EVENT 3"));
        QCOMPARE(rows[2].details, QString("details 3"));
        QCOMPARE(rows[0].hash, auditRowHash(auditGenesisHash(), rows[0]));
        QCOMPARE(rows[1].hash, auditRowHash(rows[0].hash, rows[1]));
        QCOMPARE(rows[0].hash.size(), 64);

        const std::optional<AuditHead> head = t.audit.readHead();
        QVERIFY(head);
        QCOMPARE(head->count, 3);
        QCOMPARE(head->hash, rows[2].hash);
        QCOMPARE(QFileInfo(t.audit.headPath()).fileName(), QString("sensordb.audit-head"));
        // Zero-initialised stat buffer for checking the head file's permission bits.
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(t.audit.headPath()).constData(), &info), 0);
        // The head file is readable and writable by its owner only.
        QCOMPARE(info.st_mode & 0777, 0600u);

        const AuditCheck check = t.audit.verify();
        QVERIFY2(check.intact, qPrintable(check.problem));
        QCOMPARE(check.rowCount, 3);
        QCOMPARE(check.message(), QString("AUDIT TRAIL INTACT: 3 ROWS"));
    }

    void absentTextsAreStoredEmpty()
    {
        Trail t(freshPath());
        // Null texts are stored as empty strings, and the row still chains and verifies.
        QVERIFY(t.audit.append({QString(), "SIGNED OFF", QString()}));
        QCOMPARE(t.rows().size(), 1);
        QCOMPARE(t.rows()[0].programUser, QString(""));
        QVERIFY(t.audit.verify().intact);
    }

    void anEmptyTrailWithoutHeadIsIntact()
    {
        Trail t(freshPath());
        // With neither rows nor a head file, verify reports the trail intact.
        QVERIFY(t.audit.verify().intact);
    }

    void tamperingIsFoundAtTheFirstRowThatDoesNotMatch_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("removeHead");
        QTest::addColumn<qint64>("firstBadRow");
        QTest::addColumn<QString>("problem");
        // Each row starts from five appended rows. firstBadRow is the first sequence number verify
        // reports, and problem is its exact text.
        QTest::newRow("edited details")
            << QStringList{"UPDATE AUDIT SET DETAILS = 'nothing happened' WHERE SEQ = 3"} << false
            << qint64(3) << "ROW 3 DOES NOT MATCH THE CHAIN";
        QTest::newRow("edited user") << QStringList{"UPDATE AUDIT SET PROGRAM_USER = 'BOB' WHERE "
                                                    "SEQ = 2"}
                                     << false << qint64(2) << "ROW 2 DOES NOT MATCH THE CHAIN";
        QTest::newRow("edited time") << QStringList{"UPDATE AUDIT SET AT_UTC = "
                                                    "'2026-12-11T09:00:00.000Z' WHERE SEQ = 4"}
                                     << false << qint64(4) << "ROW 4 DOES NOT MATCH THE CHAIN";
        // A deleted row leaves a gap at 3, while renumbering closes the gap but puts row 4's
        // content under a hash chained from row 2, so it no longer matches.
        QTest::newRow("removed row") << QStringList{"DELETE FROM AUDIT WHERE SEQ = 3"} << false
                                     << qint64(3) << "ROW 3 IS MISSING";
        QTest::newRow("removed row, later rows renumbered")
            << QStringList{"DELETE FROM AUDIT WHERE SEQ = 3",
                           "UPDATE AUDIT SET SEQ = SEQ - 1 WHERE SEQ > 3"}
            << false << qint64(3) << "ROW 3 DOES NOT MATCH THE CHAIN";
        // Swaps rows 2 and 3, parking row 2 at -2 while row 3 takes number 2; the first mismatch
        // is then at 2.
        QTest::newRow("reordered rows") << QStringList{"UPDATE AUDIT SET SEQ = -2 WHERE SEQ = 2",
                                                       "UPDATE AUDIT SET SEQ = 2 WHERE SEQ = 3",
                                                       "UPDATE AUDIT SET SEQ = 3 WHERE SEQ = -2"}
                                        << false << qint64(2) << "ROW 2 DOES NOT MATCH THE CHAIN";
        // The remaining rows still chain, so only the head's count of 5 shows that rows 4 and 5
        // are gone.
        QTest::newRow("truncated") << QStringList{"DELETE FROM AUDIT WHERE SEQ >= 4"} << false
                                   << qint64(4) << "ROW 4 IS MISSING: THE HEAD COUNTS 5 ROWS";
        QTest::newRow("emptied") << QStringList{"DELETE FROM AUDIT"} << false << qint64(1)
                                 << "ROW 1 IS MISSING: THE HEAD COUNTS 5 ROWS";
        QTest::newRow("edited hash")
            << QStringList{"UPDATE AUDIT SET HASH = '" + QString(64, 'a') + "' WHERE SEQ = 5"}
            << false << qint64(5) << "ROW 5 DOES NOT MATCH THE CHAIN";
        // The copy keeps row 5's hash, which was chained from row 4, so it cannot follow row 5.
        QTest::newRow("row added outside the program")
            << QStringList{"INSERT INTO AUDIT SELECT 6, AT_UTC, WORKSTATION, SYSTEM_USER, "
                           "PROGRAM_USER, EVENT, DETAILS, HASH FROM AUDIT WHERE SEQ = 5"}
            << false << qint64(6) << "ROW 6 DOES NOT MATCH THE CHAIN";
        // With the head file deleted no row is at fault, so firstBadRow is 0.
        QTest::newRow("head removed")
            << QStringList{} << true << qint64(0) << "THE HEAD FILE IS MISSING OR UNREADABLE";
    }

    void tamperingIsFoundAtTheFirstRowThatDoesNotMatch()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, removeHead);
        QFETCH(qint64, firstBadRow);
        QFETCH(QString, problem);
        // The writing Trail and the Tamper live in inner blocks so their connections close before
        // the final Trail opens the same file.
        const QString path = freshPath();
        {
            Trail t(path);
            t.appendSome(5);
            QVERIFY(t.audit.verify().intact);
        }
        {
            Tamper tamper(path);
            for (const QString& sql : statements)
                QVERIFY(tamper.run(sql));
        }
        Trail t(path);
        if (removeHead)
            QVERIFY(QFile::remove(t.audit.headPath()));
        const AuditCheck check = t.audit.verify();
        QVERIFY(!check.intact);
        QCOMPARE(check.firstBadRow, firstBadRow);
        QCOMPARE(check.problem, problem);
        QCOMPARE(check.message(), "AUDIT TRAIL BROKEN: " + problem);
        // The trail could be read, so this is a broken chain, not a read failure.
        QVERIFY(check.readable);
    }

    // A trail that cannot be read is not a broken chain: the report command says so
    // differently (status 3, not 6).
    void anUnreadableTrailIsNotABrokenOne()
    {
        const QString path = freshPath();
        Trail t(path);
        t.appendSome(2);
        {
            Tamper tamper(path);
            // Dropping the table makes the read itself fail, which verify reports with readable
            // false instead of a row number.
            QVERIFY(tamper.run("DROP TABLE AUDIT"));
        }
        const AuditCheck check = t.audit.verify();
        QVERIFY(!check.intact);
        QVERIFY(!check.readable);
        QVERIFY2(check.problem.startsWith("THE TRAIL CANNOT BE READ: "), qPrintable(check.problem));
    }

    void aCutTrailStaysBrokenAfterTheNextAppend()
    {
        const QString path = freshPath();
        {
            Trail t(path);
            t.appendSome(5);
        }
        {
            Tamper tamper(path);
            QVERIFY(tamper.run("DELETE FROM AUDIT WHERE SEQ >= 4"));
        }
        Trail t(path);
        // Chaining onto the cut trail must not hide the cut: the append says so first.
        QVERIFY(t.audit.append({"ANN", "LATER EVENT", "after the cut"}));
        // Three rows survive, the append first adds a mismatch row as seq 4 recording head and
        // trail, then the new event as seq 5.
        const QList<AuditRow> rows = t.rows();
        QCOMPARE(rows.size(), 5);
        // The mismatch details give both sides: the head's 5 rows and the trail's 3 rows ending in
        // row 3's hash.
        QCOMPARE(rows[3].event, auditMismatchEvent);
        QVERIFY(rows[3].details.startsWith("head: 5 rows ending "));
        QVERIFY(rows[3].details.contains("; trail: 3 rows ending " + rows[2].hash));
        QCOMPARE(rows[4].event, QString("LATER EVENT"));
        const AuditCheck check = t.audit.verify();
        QVERIFY(!check.intact);
        QCOMPARE(check.firstBadRow, 4);
        QVERIFY(check.problem.startsWith("ROW 4 RECORDS A TRAIL THAT NO LONGER MATCHED ITS HEAD"));
    }

    void aTrailRewrittenWithItsHeadIsNotFound()
    {
        // What the chain cannot detect: somebody who rewrites the rows, every hash after
        // them and the head file.
        const QString path = freshPath();
        {
            Trail t(path);
            t.appendSome(4);
        }
        Trail t(path);
        {
            Tamper tamper(path);
            QVERIFY(tamper.run("UPDATE AUDIT SET DETAILS = 'rewritten' WHERE SEQ = 2"));
            rewriteChain(t, tamper);
        }
        // With rows, hashes and head rewritten consistently, verify reports the edited trail
        // intact.
        QVERIFY(t.audit.verify().intact);
    }

    void listingSelectsAPeriodInUtc()
    {
        Trail t(freshPath());
        t.appendSome(5); // 10:01 to 10:05 UTC
        QList<AuditRow> rows;
        // Rows are stamped 10:01 to 10:05. The period 10:02 to 10:04 returns seqs 2 and 3, so the
        // start is included and the 10:04 row at the end is not.
        QVERIFY(t.audit.list(QDateTime(QDate(2026, 12, 11), QTime(10, 2), QTimeZone::utc()),
                             QDateTime(QDate(2026, 12, 11), QTime(10, 4), QTimeZone::utc()),
                             &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].seq, 2);
        QCOMPARE(rows[1].seq, 3);
        // A period given in another zone means the same instants.
        const QTimeZone berlin("Europe/Berlin");
        // Berlin in December is UTC+1, so 11:04 Berlin is 10:04 UTC and midnight is 23:00 UTC,
        // which selects seqs 4 and 5.
        QVERIFY(t.audit.list(QDateTime(QDate(2026, 12, 11), QTime(11, 4), berlin),
                             QDateTime(QDate(2026, 12, 12), QTime(0, 0), berlin), &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].seq, 4);
    }

    void aChangeAndItsRowGoTogether()
    {
        Trail t(freshPath());
        QSqlDatabase db = t.df.ADOConnection1.database();
        // Builds the change callable that appendWith runs: it executes the SQL on the trail's own
        // connection and turns the result into a SqlOutcome carrying the driver's error text.
        auto change = [&db](const char* sql) {
            return [&db, sql] {
                QSqlQuery query(db);
                return query.exec(QString::fromLatin1(sql))
                           ? SqlOutcome::success()
                           : SqlOutcome::failure(query.lastError().text());
            };
        };
        QVERIFY(t.audit.appendWith({"ANN", "COMPANY RECORD CHANGED", "first"},
                                   change("INSERT INTO REGISTRATION (REG_ID, REG_NAME) VALUES "
                                          "(1, 'ACME')")));
        QCOMPARE(t.count("SELECT COUNT(*) FROM REGISTRATION"), 1);
        QCOMPARE(t.rows().size(), 1);

        // A change that fails writes no row.
        QVERIFY(!t.audit.appendWith({"ANN", "COMPANY RECORD CHANGED", "twin"},
                                    change("INSERT INTO REGISTRATION (REG_ID) VALUES (1)")));
        // The insert reusing REG_ID 1 failed, so appendWith returned failure and wrote no audit
        // row.
        QCOMPARE(t.rows().size(), 1);

        // A row that cannot be written takes its change back, and the head stays.
        {
            Tamper tamper(t.df.databasePath());
            // A trigger that aborts every insert into AUDIT makes the row write fail after the
            // change has run.
            QVERIFY(tamper.run("CREATE TRIGGER refuse BEFORE INSERT ON AUDIT BEGIN "
                               "SELECT RAISE(ABORT, 'audit refused'); END"));
        }
        const SqlOutcome refused =
            t.audit.appendWith({"ANN", "COMPANY RECORD CHANGED", "second"},
                               change("UPDATE REGISTRATION SET REG_NAME = 'OTHER'"));
        // The failure carries the trigger's message. The name is still ACME, so the update was
        // undone, and the head still counts one row.
        QVERIFY(!refused);
        QVERIFY(refused.error().contains("audit refused"));
        QCOMPARE(t.count("SELECT COUNT(*) FROM REGISTRATION WHERE REG_NAME = 'ACME'"), 1);
        QCOMPARE(t.audit.readHead()->count, 1);
        QVERIFY(t.audit.verify().intact);
    }

    void aHeadThatCannotBeWrittenTakesTheRowBack()
    {
        Trail t(freshPath());
        t.appendSome(1);
        // A folder where the new head would be written.
        QVERIFY(QDir().mkpath(t.audit.headPath() + ".new"));
        // With the head unwritable, the append fails and the row it wrote is removed again, so the
        // count stays at 1 and the trail still verifies once the folder is gone.
        QVERIFY(!t.audit.append({"ANN", "EVENT", "lost"}));
        QCOMPARE(t.rows().size(), 1);
        QVERIFY(QDir().rmdir(t.audit.headPath() + ".new"));
        QVERIFY(t.audit.verify().intact);
    }

    void twoWritersAtOnceNeverForkTheChain()
    {
        const QString path = freshPath();
        {
            Trail t(path); // creates the file and tables before the writers race
        }
        // Forty appends from each of two threads, each through its own Trail and connection on the
        // same file.
        constexpr int perWriter = 40;
        // Atomic because both writer threads increment it.
        std::atomic<int> failures = 0;
        auto writer = [&](const QString& name) {
            // Each writer has its own connection, as the window and the report command do.
            Trail t(path);
            for (int i = 0; i < perWriter; ++i)
                if (!t.audit.append({name, "REPORT RUN", QString::number(i)}))
                    ++failures;
        };
        std::thread first(writer, QStringLiteral("WINDOW"));
        std::thread second(writer, QStringLiteral("REPORT"));
        first.join();
        second.join();
        QCOMPARE(failures.load(), 0);
        Trail t(path);
        const AuditCheck check = t.audit.verify();
        QVERIFY2(check.intact, qPrintable(check.problem));
        // All 80 rows present and one unbroken chain: no append failed and no two writers chained
        // onto the same predecessor.
        QCOMPARE(check.rowCount, 2 * perWriter);
    }

    void exportsTheRowsAsCsvAndJson()
    {
        Trail t(freshPath());
        // The argument with a space, a comma and quotes is wrapped in double quotes with its inner
        // quotes backslash-escaped, and the exit status is added after a semicolon.
        QVERIFY(t.audit.append(
            {"ANN", AuditEvent::reportRun,
             reportRunDetails({"monthly-log", "--dept", "COLD ROOM, \"B\"", "--pdf", "-"}, 0)}));
        const QList<AuditRow> rows = t.rows();
        QCOMPARE(rows[0].details,
                 QString("monthly-log --dept \"COLD ROOM, \\\"B\\\"\" --pdf -; exit status 0"));
        const QByteArray csv = auditCsv(rows);
        // Lines end in CRLF. A field containing commas or quotes is wrapped in double quotes with
        // each inner quote doubled, and backslashes are left as they are. The time is 10:00
        // because the clock was not advanced.
        QCOMPARE(csv,
                 "seq,utc,workstation,system_user,program_user,event,details,hash\r\n"
                 "1,2026-12-11T10:00:00.000Z,WS-7,operator,ANN,REPORT RUN,\"monthly-log --dept "
                 "\"\"COLD ROOM, \\\"\"B\\\"\"\"\" --pdf -; exit status 0\"," +
                     rows[0].hash.toLatin1() + "\r\n");
        const QJsonArray json = QJsonDocument::fromJson(auditJson(rows)).array();
        QCOMPARE(json.size(), 1);
        const QJsonObject row = json[0].toObject();
        QCOMPARE(row["seq"].toInt(), 1);
        QCOMPARE(row["utc"].toString(), QString("2026-12-11T10:00:00.000Z"));
        QCOMPARE(row["system_user"].toString(), QString("operator"));
        QCOMPARE(row["program_user"].toString(), QString("ANN"));
        QCOMPARE(row["event"].toString(), QString("REPORT RUN"));
        QCOMPARE(row["details"].toString(), rows[0].details);
        QCOMPARE(row["hash"].toString(), rows[0].hash);
    }

    // ---- lockout

    void lockoutRules_data()
    {
        QTest::addColumn<QList<int>>("failuresAtMinutes");
        QTest::addColumn<int>("checkAtSecond");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("count");
        // Five failures lock for fifteen minutes from the fifth. In the third row the fifth comes
        // at minute 4, so it is locked until 19:00: still locked at 18:59 and free at 19:00. In
        // the last row the lock from minute 0 has ended at 15:00, so the failure at 15 starts over
        // at 1.
        QTest::newRow("four failures") << QList<int>{0, 1, 2, 3} << 4 * 60 << false << 4;
        QTest::newRow("five failures lock") << QList<int>{0, 1, 2, 3, 4} << 5 * 60 << true << 5;
        QTest::newRow("still locked a second before the end")
            << QList<int>{0, 0, 0, 0, 4} << 19 * 60 - 1 << true << 5;
        QTest::newRow("free fifteen minutes after the fifth")
            << QList<int>{0, 0, 0, 0, 4} << 19 * 60 << false << 5;
        QTest::newRow("a failure after the lock starts a new count")
            << QList<int>{0, 0, 0, 0, 0, 15} << 15 * 60 << false << 1;
    }

    void lockoutRules()
    {
        QFETCH(QList<int>, failuresAtMinutes);
        QFETCH(int, checkAtSecond);
        QFETCH(bool, locked);
        QFETCH(int, count);
        const QDateTime start(QDate(2026, 12, 11), QTime(10, 0), QTimeZone::utc());
        // afterFailure returns a new state, which replaces the old one after each failure.
        SignOnFailures state;
        for (int minute : failuresAtMinutes)
            state = afterFailure(state, start.addSecs(minute * 60));
        QCOMPARE(isLockedAt(state, start.addSecs(checkAtSecond)), locked);
        QCOMPARE(state.failures, count);
    }

    void signOnGuardCountsLocksAndForgets()
    {
        const QString path = freshPath();
        const QDateTime start(QDate(2026, 12, 11), QTime(10, 0), QTimeZone::utc());
        {
            Trail t(path);
            t.clock.set(start);
            // The guard writes its own audit rows and keeps its count in the database, so the
            // count survives the second block's new Trail.
            SignOnGuard guard(t.df, t.audit, t.clock);
            // Four failures, then a success: the count starts again.
            for (int i = 0; i < 4; ++i)
                QVERIFY(!guard.failed("ANN", "wrong password"));
            QVERIFY(guard.succeeded("ANN"));
            for (int i = 0; i < 4; ++i)
                QVERIFY(!guard.failed("ANN", "wrong password"));
            QVERIFY(!guard.refuseIfLocked("ANN"));
        }
        {
            // A restart keeps the count: the fifth failure in a row locks.
            Trail t(path);
            t.clock.set(start.addSecs(60));
            SignOnGuard guard(t.df, t.audit, t.clock);
            // Four failures were counted before the restart, so this fifth one locks, until 10:16,
            // fifteen minutes after 10:01. The lowercase ID counts toward ANN's lock and is logged
            // as typed.
            QVERIFY(guard.failed("ann", "wrong password"));
            QVERIFY(guard.refuseIfLocked("ANN"));
            // Another ID is not touched.
            QVERIFY(!guard.refuseIfLocked("BOB"));
            // A failure that does not count (user not active) changes nothing.
            QVERIFY(!guard.failed("BOB", "user not active", false));
            // The uncounted failure is still logged (row 11) but does not lock BOB.
            QVERIFY(!guard.refuseIfLocked("BOB"));
            t.clock.set(start.addSecs(60 + 15 * 60 - 1));
            QVERIFY(guard.refuseIfLocked("ANN"));
            t.clock.set(start.addSecs(60 + 15 * 60));
            QVERIFY(!guard.refuseIfLocked("ANN"));
            QVERIFY(guard.succeeded("ANN", "signed on"));

            QStringList events;
            for (const AuditRow& row : t.rows())
                events << row.event + ": " + row.details;
            // Rows: 0–3 failures, 4 success, 5–8 failures, 9 the locking failure, 10 refused, 11
            // BOB's failure, 12 refused again, 13 success. Checks that found no lock wrote no row.
            QCOMPARE(events.size(), 14);
            QCOMPARE(events[0], QString("SIGN-ON FAILED: user ID ANN; wrong password; failure 1 "
                                        "of 5"));
            QCOMPARE(events[4], QString("SIGN-ON SUCCEEDED: user ID ANN"));
            QCOMPARE(events[9], QString("SIGN-ON FAILED: user ID ann; wrong password; failure 5 "
                                        "of 5; locked until 2026-12-11T10:16:00.000Z"));
            QCOMPARE(events[10], QString("SIGN-ON REFUSED: ACCOUNT LOCKED: user ID ANN; locked "
                                         "until 2026-12-11T10:16:00.000Z"));
            QCOMPARE(events[11], QString("SIGN-ON FAILED: user ID BOB; user not active"));
            QCOMPARE(events[12], events[10]);
            QCOMPARE(events[13], QString("SIGN-ON SUCCEEDED: user ID ANN; signed on"));
            QVERIFY(t.audit.verify().intact);
        }
    }
};

QTEST_MAIN(TestAuditTrail)
#include "test_audit_trail.moc"
