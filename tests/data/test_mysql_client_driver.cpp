/*
 * Checks the project's MySQL client driver against a live test server. initTestCase fills a fresh
 * database with three sensor rows, and each test opens a DbLink built from settingsFor. One test
 * reads each statement both through the link and through Qt's own MySQL driver on a separate
 * "arrange" connection, then compares every value, type and NULL; cleanupTestCase removes that
 * connection. The other tests check the character sets and database set at login, that a
 * per-statement link closes on CloseSql, and that unknown or malformed connect options and a wrong
 * password fail with a readable error.
 */
#include "data/DataAccess.h"
#include "data/DbLink.h"
#include "data/MySqlClientDriver.h"
#include "data/Tds.h"
#include "support/TestEnvironment.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace kelvra;
using test::TestServer;

namespace {

// The one database every test uses; initTestCase gets it from test::freshServerDatabase before
// inserting the rows.
const QString kDatabase = "kelvra_mysql_driver";

// Builds link settings with default-constructed time-outs; tests that need another password or
// extra options copy the result and change it.
LinkSettings settingsFor(const TestServer& server)
{
    return mySqlLinkSettings(server.address(), kDatabase, server.user, server.password,
                             ServerTimeouts{});
}

// Every row of a statement as Qt's own MySQL driver reads it.
QList<QVariantList> rowsOnQtDriver(QSqlDatabase& db, const QString& sql)
{
    QList<QVariantList> rows;
    QSqlQuery q(db);
    // On a failed statement the warning names the SQL and an empty list comes back, so the caller
    // compares against no rows at all.
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return rows;
    }
    while (q.next()) {
        QVariantList row;
        // Values are appended in column order, so index c of a row matches column c of the other
        // driver's row.
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
        rows.append(row);
    }
    return rows;
}

} // namespace

class TestMySqlClientDriver : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();

private slots:
    void initTestCase()
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, kDatabase);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        // The rows cover text beyond ASCII, a negative and a very large double, NULLs in several
        // columns, a number stored as text ('-0.3'), empty strings, and a doubled quote plus
        // escaped backslashes in DEPT.
        QVERIFY2(q.exec("INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, "
                        "EXPECTED_VALUE, MAX_DEVIATION, CALIB_OFFSET, RH_EXPECTED, STATUS_FLAG, "
                        "ALARM) VALUES ('01', 'LAB', 'T', 'Kühlraum 5 °C', -20.5, 0.1, '-0.3', "
                        "NULL, -1, NULL), ('02', 'LAB', 'TRH', NULL, 1e300, 0, NULL, 50, 0, 1), "
                        "('03', 'L''AB\\\\', '', '', NULL, NULL, '', NULL, NULL, 0)"),
                 qPrintable(q.lastError().text()));
    }

    // Drops the named Qt connection that readsEveryValueAsQtsOwnDriver opens for each data row.
    void cleanupTestCase() { QSqlDatabase::removeDatabase("arrange"); }

    // The character set and the database come with the login: no statement sets them.
    void theLoginSetsCharacterSetAndDatabase()
    {
        DbLink link(DbLink::uniqueName("driver"), DbLink::Lifetime::PerStatement, TableKeys{});
        link.setSettings(settingsFor(m_server));
        Dataset rows(link);
        // Reading the session variables shows what the login itself negotiated, since the test
        // runs no SET statement first.
        const SqlOutcome opened = OpenSql(
            rows, SqlStatement("Select @@character_set_client AS c, @@character_set_connection "
                               "AS n, @@character_set_results AS r, DATABASE() AS d"));
        QVERIFY2(opened, qPrintable(opened.error()));
        QCOMPARE(ReadField(rows, "c").asText(), QString("utf8mb4"));
        QCOMPARE(ReadField(rows, "n").asText(), QString("utf8mb4"));
        QCOMPARE(ReadField(rows, "r").asText(), QString("utf8mb4"));
        QCOMPARE(ReadField(rows, "d").asText(), kDatabase);
        // The connection stays open while the dataset still holds its result.
        QVERIFY(link.isOpen());
        CloseSql(rows);
        QVERIFY(!link.isOpen()); // a connection per statement
    }

    // Types, NULLs, numbers and texts beyond ASCII read as Qt's own MySQL driver reads them,
    // so nothing above the data layer sees a difference.
    void readsEveryValueAsQtsOwnDriver_data()
    {
        QTest::addColumn<QString>("sql");
        // Rows cover a full table, an aggregate, an empty result, and literal expressions
        // including NULL and a binary cast.
        QTest::newRow("sensor rows") << "Select * from SENSORS Order by SENSOR_ID";
        QTest::newRow("count") << "Select COUNT(*) AS n from SENSORS";
        QTest::newRow("nothing found") << "Select * from SENSORS Where DEPT = 'NONE'";
        QTest::newRow("expressions")
            << "Select 1 AS a, -2.5 AS b, NULL AS c, 'x' AS d, CAST('ab' AS BINARY) AS e";
    }

    void readsEveryValueAsQtsOwnDriver()
    {
        QFETCH(QString, sql);
        // Qt's own MySQL connection on the same database supplies the expected rows before the
        // project's driver runs the same statement.
        QSqlDatabase db = test::directConnection(m_server, kDatabase, "arrange");
        QVERIFY(db.open());
        const QList<QVariantList> expected = rowsOnQtDriver(db, sql);

        // KeptOpen keeps the connection open after acquire, so a raw QSqlQuery can run on
        // link.database().
        DbLink link(DbLink::uniqueName("driver"), DbLink::Lifetime::KeptOpen, TableKeys{});
        link.setSettings(settingsFor(m_server));
        QVERIFY(link.acquire());
        QSqlDatabase ours = link.database();
        // Without this check the test could end up comparing Qt's driver with itself.
        QVERIFY(MySqlClientDriver::drives(ours));
        QSqlQuery q(ours);
        q.setForwardOnly(true);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row.append(q.value(i));
            rows.append(row);
        }
        QCOMPARE(rows.size(), expected.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QCOMPARE(rows[r].size(), expected[r].size());
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const QByteArray where = QByteArray::number(r) + "," + QByteArray::number(c);
                // Type, nullness and value are checked separately, and "where" names the cell as
                // "row,column" (for example "2,4") in a failure message.
                QVERIFY2(rows[r][c].metaType() == expected[r][c].metaType(), where.constData());
                QVERIFY2(rows[r][c].isNull() == expected[r][c].isNull(), where.constData());
                QVERIFY2(rows[r][c] == expected[r][c], where.constData());
            }
        }
    }

    // Without its time-outs a connection could hang on a silent server: an option the driver
    // does not know, or a time-out that is no number, refuses to connect.
    void refusesOptionsItDoesNotKnow_data()
    {
        QTest::addColumn<QString>("options");
        QTest::newRow("unknown option") << "MYSQL_OPT_RECONNECT=1";
        QTest::newRow("time-out not a number") << "MYSQL_OPT_READ_TIMEOUT=five";
        QTest::newRow("flag without value") << "MYSQL_OPT_CONNECT_TIMEOUT";
    }

    void refusesOptionsItDoesNotKnow()
    {
        QFETCH(QString, options);
        LinkSettings settings = settingsFor(m_server);
        // The option is appended after a ";" to the options the settings already hold, so the
        // valid time-outs stay in place.
        settings.connectOptions += ";" + options;
        DbLink link(DbLink::uniqueName("driver"), DbLink::Lifetime::PerStatement, TableKeys{});
        link.setSettings(settings);
        const SqlOutcome connected = link.acquire();
        QVERIFY(!connected);
        // The error must quote the rejected option text as given, for example
        // "MYSQL_OPT_READ_TIMEOUT=five".
        QVERIFY(connected.error().contains(options));
        // A refused connect leaves the link closed.
        QVERIFY(!link.isOpen());
    }

    void aWrongPasswordIsReported()
    {
        LinkSettings settings = settingsFor(m_server);
        // Only the password differs from working settings, so the failure must come from the
        // server's login check, whose text includes "Access denied".
        settings.password = "wrong";
        DbLink link(DbLink::uniqueName("driver"), DbLink::Lifetime::PerStatement, TableKeys{});
        link.setSettings(settings);
        Dataset rows(link);
        const SqlOutcome opened = OpenSql(rows, SqlStatement("Select 1"));
        QVERIFY(!opened);
        QVERIFY2(opened.error().contains("Access denied"), qPrintable(opened.error()));
        // The dataset is closed even after a failed open.
        CloseSql(rows);
    }
};

QTEST_GUILESS_MAIN(TestMySqlClientDriver)
#include "test_mysql_client_driver.moc"
