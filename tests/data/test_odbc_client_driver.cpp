/*
 * Checks the project's ODBC client driver against Qt's own QODBC driver on a test server.
 * initTestCase fills a fresh database with one observation holding a 1990-character text beyond
 * ASCII, and with three sensor rows. Each test takes its DbLink or Dataset from an installation
 * built by test::installationAt. Reads are compared by column names, nullness, and the text and
 * double forms of each value. Other tests show that a failed statement leaves the dataset usable,
 * that a result yields no more rows once its connection is closed, and that unknown or malformed
 * options refuse to connect.
 */
#include "data/DataAccess.h"
#include "data/OdbcClientDriver.h"
#include "data/Tds.h"
#include "support/TestEnvironment.h"
#include "support/TestInstallation.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace kelvra;
using test::TestServer;

namespace {

const QString kDatabase = "kelvra_odbc_driver";

// The column names of a result and its rows, each row in column order.
struct Read
{
    QStringList names;
    QList<QVariantList> rows;
};

Read readAll(QSqlDatabase& db, const QString& sql)
{
    Read read;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed statement gives no names and no rows, so the caller's name comparison fails for
    // that statement.
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return read;
    }
    // Names are read from the record of the executed query before the first next(), so an empty
    // result still has names.
    for (int i = 0; i < q.record().count(); ++i)
        read.names.append(q.record().fieldName(i));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
        read.rows.append(row);
    }
    return read;
}

} // namespace

class TestOdbcClientDriver : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();

private slots:
    void initTestCase()
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, kDatabase);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        // "Kühlraum 5 °C " has 14 characters; 160 copies give 2240, cut to 1990. The text is bound
        // as a parameter rather than written into the SQL.
        const QString longText = QString("Kühlraum 5 °C ").repeated(160).left(1990);
        // OBS_DATE is given as yyyyMMdd text.
        QVERIFY(q.prepare("INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, "
                          "LAST_OBS, error) VALUES ('20240315', '01', 'LAB', ?, NULL, 1)"));
        q.addBindValue(longText);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec("INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, "
                        "EXPECTED_VALUE, MAX_DEVIATION, CALIB_OFFSET, RH_EXPECTED, STATUS_FLAG, "
                        "ALARM) VALUES ('01', 'LAB', 'T', 'Kühlraum 5 °C', -20.5, 0.1, '-0.3', "
                        "NULL, -1, NULL), ('02', 'LAB', 'TRH', NULL, 1e300, 0, NULL, 50, 0, 1), "
                        "('03', 'L''AB\\\\', '', '', NULL, NULL, '', NULL, NULL, 0)"),
                 qPrintable(q.lastError().text()));
    }

    void cleanupTestCase() { QSqlDatabase::removeDatabase("arrange"); }

    // Names, NULLs, numbers, long texts and letters beyond ASCII read as on Qt's own ODBC
    // driver, so nothing above the data layer sees a difference.
    void readsEveryValueAsQtsOwnDriver_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("sensor rows") << "Select * from SENSORS Order by SENSOR_ID";
        QTest::newRow("observation with a long text") << "Select * from OBSERVATIONS";
        QTest::newRow("count") << "Select COUNT(*) AS n from SENSORS";
        QTest::newRow("nothing found") << "Select * from SENSORS Where DEPT = 'NONE'";
        // '' AS e gives an empty string beside the NULL in c, so the two must not read alike.
        QTest::newRow("expressions") << "Select 1 AS a, -2.5 AS b, NULL AS c, 'x' AS d, '' AS e";
        // Longer than one read of the driver's buffer.
        QTest::newRow("long text") << "Select REPEAT('Kühl °', 1500) AS t, 'after' AS u";
    }

    void readsEveryValueAsQtsOwnDriver()
    {
        QFETCH(QString, sql);
        // An installation whose ODBC link points at kDatabase on the test server; each call builds
        // a new one.
        const auto inst = test::installationAt("ODBC driver name", m_server, kDatabase);
        DbLink& link = inst->ds->ADOConnection1;
        QVERIFY(link.acquire());
        QSqlDatabase ours = link.database();
        QVERIFY(OdbcClientDriver::drives(ours));
        // Qt's own driver is opened on the same database name the link's settings hold, so both
        // drivers read the same data.
        QSqlDatabase qt = QSqlDatabase::addDatabase("QODBC", "qt-odbc");
        qt.setDatabaseName(link.settings().databaseName);
        QVERIFY2(qt.open(), qPrintable(qt.lastError().text()));

        // Qt's driver reads first, then ours, with the same statement.
        const Read expected = readAll(qt, sql);
        const Read read = readAll(ours, sql);
        QCOMPARE(read.names, expected.names);
        QCOMPARE(read.rows.size(), expected.rows.size());
        for (qsizetype r = 0; r < read.rows.size(); ++r) {
            // Columns follow the read row; the names compared above ensure both sides have the
            // same count.
            for (qsizetype c = 0; c < read.rows[r].size(); ++c) {
                const QVariant& mine = read.rows[r][c];
                const QVariant& theirs = expected.rows[r][c];
                const QByteArray where =
                    read.names[c].toUtf8() + " of row " + QByteArray::number(r);
                QVERIFY2(mine.isNull() == theirs.isNull(), where.constData());
                // Values go through FieldValue as text and as a double rather than by QVariant
                // type, so two drivers returning different variant types that read alike still
                // pass.
                QVERIFY2(FieldValue(mine).asText() == FieldValue(theirs).asText(),
                         where.constData());
                QVERIFY2(FieldValue(mine).asDouble() == FieldValue(theirs).asDouble(),
                         where.constData());
            }
        }
        // The handle is released before removeDatabase, so no QSqlDatabase still refers to
        // "qt-odbc" when it is removed.
        qt = QSqlDatabase();
        QSqlDatabase::removeDatabase("qt-odbc");
    }

    void reportsAFailedStatementAndGoesOn()
    {
        const auto inst = test::installationAt("ODBC driver name", m_server, kDatabase);
        Dataset& view = inst->ds->AdoView;
        // The name of the missing table must appear in the error, in any letter case.
        const SqlOutcome failed = OpenSql(view, SqlStatement(" Select * from NO_SUCH_TABLE"));
        QVERIFY(!failed);
        QVERIFY2(failed.error().contains("NO_SUCH_TABLE", Qt::CaseInsensitive),
                 qPrintable(failed.error()));
        // After the failure the same dataset is closed and must open a good statement; the three
        // rows come from initTestCase.
        CloseSql(view);
        QVERIFY(OpenSql(view, SqlStatement(" Select SENSOR_ID from SENSORS Order by SENSOR_ID")));
        QCOMPARE(view.rowCount(), 3);
        CloseSql(view);
    }

    // A statement of a connection that was closed meanwhile is never freed again.
    void aResultOutlivesItsConnection()
    {
        const auto inst = test::installationAt("ODBC driver name", m_server, kDatabase);
        DbLink& link = inst->ds->ADOConnection1;
        QVERIFY(link.acquire());
        QSqlDatabase db = link.database();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QVERIFY(q.exec("Select SENSOR_ID from SENSORS Order by SENSOR_ID"));
        QVERIFY(q.next());
        // The link closes while q still holds an open statement. The next read must then give no
        // row, and a new acquire must still run statements.
        link.close();
        QVERIFY(!q.next());
        QVERIFY(link.acquire());
        QSqlQuery again(link.database());
        QVERIFY(again.exec("Select SENSOR_ID from SENSORS"));
        QVERIFY(again.next());
    }

    void refusesOptionsItDoesNotKnow_data()
    {
        QTest::addColumn<QString>("options");
        QTest::newRow("unknown option") << "SQL_ATTR_TRACE=1";
        QTest::newRow("time-out not a number") << "SQL_ATTR_LOGIN_TIMEOUT=five";
    }

    void refusesOptionsItDoesNotKnow()
    {
        QFETCH(QString, options);
        const auto inst = test::installationAt("ODBC driver name", m_server, kDatabase);
        // The installation's working settings are copied, and a separate KeptOpen link gets the
        // extra option.
        LinkSettings settings = inst->ds->ADOConnection1.settings();
        settings.connectOptions += ";" + options;
        DbLink link(DbLink::uniqueName("driver"), DbLink::Lifetime::KeptOpen, TableKeys{});
        link.setSettings(settings);
        const SqlOutcome connected = link.acquire();
        QVERIFY(!connected);
        QVERIFY2(connected.error().contains(options), qPrintable(connected.error()));
        QVERIFY(!link.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestOdbcClientDriver)
#include "test_odbc_client_driver.moc"
