// Measures what the data layer costs: 1,000 single-row reads through ds on the MySQL
// branch (a connection per statement, as the program works) and on the SQL Server branch
// through ODBC (one connection kept open), next to the same reads through the plain MySQL
// client library, both ways, and through the plain ODBC API on the same driver.
//
//   ds_read_bench --port 33071 [--host 127.0.0.1] [--user monitor] [--password monitor-pw]
//                 [--reads 1000]
//
// It creates (and afterwards keeps) a database kelvra_bench with one department of 100
// sensors.
#include "data/DataAccess.h"
#include "data/ServerSettingsStore.h"
#include "data/Tdf.h"
#include "data/Tds.h"
#include "db/ServerSchema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

#ifdef HAVE_MARIADB_CLIENT
#include "PlainClients.h"
#endif

using namespace kelvra;

namespace {

// Every measurement line and every error the data modules report goes to this stream; it is
// flushed after each measurement, so results appear while later ones still run.
QTextStream out(stdout);

struct Server
{
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database = QStringLiteral("kelvra_bench");
};

// Maps a read number onto the 100 sensors that prepareDatabase creates, as two digits with a
// leading zero: read 7 gives "07" and read 137 gives "37".
QString sensorId(int i)
{
    return QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0'));
}

bool prepareDatabase(const Server& server)
{
    bool ok = true;
    {
        // The connection and query live inside this block so they are destroyed before
        // removeDatabase below, which Qt expects of a named connection.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("setup"));
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        if (!db.open()) {
            out << "cannot connect: " << db.lastError().text() << '\n';
            return false;
        }
        QSqlQuery q(db);
        // The database is dropped and recreated on every run, so each benchmark starts from the
        // same 100 rows; each step runs only if all earlier ones succeeded.
        ok = q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + server.database) &&
             q.exec(QStringLiteral("CREATE DATABASE ") + server.database) &&
             q.exec(QStringLiteral("USE ") + server.database);
        for (const QString& statement : serverSchemaStatements(SqlDialect::MySql))
            ok = ok && q.exec(statement);
        ok = ok &&
             q.prepare(QStringLiteral(
                 "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
                 "MAX_DEVIATION, STATUS_FLAG) VALUES (?, 'PHARMACY', 'T', ?, 5, 3, -1)"));
        // The loop stops at the first failed insert, and the error of that insert is printed
        // below.
        for (int i = 0; ok && i < 100; ++i) {
            q.addBindValue(sensorId(i));
            q.addBindValue(QStringLiteral("Fridge %1").arg(i));
            ok = q.exec();
        }
        if (!ok)
            out << "cannot prepare the bench database: " << q.lastError().text() << '\n';
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return ok;
}

// Runs `read` n times and prints the time per read.
void measure(const QString& label, int n, const std::function<bool(int)>& read)
{
    QElapsedTimer timer;
    timer.start();
    int failures = 0;
    for (int i = 0; i < n; ++i)
        if (!read(i))
            ++failures;
    // Microseconds per read over all n reads, failures included: 2,500,000,000 ns for 1000 reads
    // gives 2500.0. n is at least 1 because main clamps it.
    const double perRead = double(timer.nsecsElapsed()) / 1000.0 / n;
    // A negative field width left-aligns the label in 58 characters, so the numbers line up in one
    // column.
    out << QStringLiteral("%1 %2 us per read").arg(label, -58).arg(perRead, 9, 'f', 1);
    if (failures)
        out << "  (" << failures << " failed)";
    out << '\n';
    out.flush();
}

SqlStatement sensorRead(int i)
{
    // Selects one PHARMACY sensor by id, the same row that the plain readers select with literal
    // query text.
    return SqlStatement("Select * from SENSORS Where DEPT = ")
           << quoted(QStringLiteral("PHARMACY")) << " And SENSOR_ID = " << quoted(sensorId(i));
}

bool readThrough(Dataset& dataset, int i)
{
    // A read counts only if the statement opens, returns a row, and that row's LOCATION is not
    // empty; the && chain stops at the first false, and CloseSql runs either way so the dataset is
    // closed before the next read.
    const bool ok = bool(OpenSql(dataset, sensorRead(i))) && !AtEnd(dataset) &&
                    !ReadField(dataset, QStringLiteral("LOCATION")).asText().isEmpty();
    CloseSql(dataset);
    return ok;
}

std::unique_ptr<Tds> dataModule(Tdf& df, const ServerSettings& settings)
{
    {
        // A first Tds with no error callback is built and destroyed at once, only so that the
        // settings table exists for saveServerSettings.
        Tds firstStart(df, {});
    } // creates the settings table
    if (!saveServerSettings(df, settings, QStringLiteral("BENCH"), QDateTime::currentDateTime()))
        return nullptr;
    // The Tds that is used is built after the settings are saved and prints its errors to out; a
    // failed save returns nullptr, and main then skips that branch.
    return std::make_unique<Tds>(df, [](const QString& e) { out << e << '\n'; });
}

#ifdef HAVE_MARIADB_CLIENT
MYSQL* connectPlain(const Server& server)
{
    // Unlike runPlainMySql, no character set option is given here, so the client default applies.
    MYSQL* mysql = mysql_init(nullptr);
    unsigned int timeout = 5;
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    if (!mysql_real_connect(mysql, server.host.toUtf8().constData(),
                            server.user.toUtf8().constData(), server.password.toUtf8().constData(),
                            server.database.toUtf8().constData(),
                            static_cast<unsigned int>(server.port), nullptr, 0)) {
        // The handle from mysql_init is closed on failure, so callers close only a non-null
        // handle.
        mysql_close(mysql);
        return nullptr;
    }
    return mysql;
}

bool readPlain(MYSQL* mysql, int i)
{
    const QByteArray sql =
        QByteArrayLiteral("Select * from SENSORS Where DEPT = 'PHARMACY' And SENSOR_ID = '") +
        sensorId(i).toUtf8() + "'";
    if (mysql_real_query(mysql, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        return false;
    MYSQL_RES* result = mysql_store_result(mysql);
    // Only the first row is fetched and no field is read, a lighter check than the byte count in
    // runPlainMySql.
    const bool ok = result && mysql_fetch_row(result) != nullptr;
    mysql_free_result(result);
    return ok;
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{QStringLiteral("host"), QStringLiteral("Server address."),
                        QStringLiteral("host"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("port"), QStringLiteral("Server port."),
                        QStringLiteral("port"), QStringLiteral("3306")},
                       {QStringLiteral("user"), QStringLiteral("Login."), QStringLiteral("name"),
                        QStringLiteral("monitor")},
                       {QStringLiteral("password"), QStringLiteral("Password."),
                        QStringLiteral("text"), QStringLiteral("monitor-pw")},
                       {QStringLiteral("reads"), QStringLiteral("Reads per measurement."),
                        QStringLiteral("n"), QStringLiteral("1000")}});
    parser.process(app);
    Server server;
    server.host = parser.value(QStringLiteral("host"));
    server.port = parser.value(QStringLiteral("port")).toInt();
    server.user = parser.value(QStringLiteral("user"));
    server.password = parser.value(QStringLiteral("password"));
    // A zero, negative or non-numeric count ("abc".toInt() is 0) becomes 1, which keeps the
    // division in measure defined.
    const int reads = qMax(1, parser.value(QStringLiteral("reads")).toInt());

    if (!prepareDatabase(server))
        return 1;
    out << reads << " single-row reads of SENSORS on " << server.host << ':' << server.port << '\n';

    // Holds the local settings databases of both branches and is removed with its contents when
    // main returns.
    QTemporaryDir folder;
    ServerSettings settings;
    // The MySQL branch takes host:port; the ODBC branch below replaces it with host,port.
    settings.address = server.host + QLatin1Char(':') + QString::number(server.port);
    settings.database = server.database;
    settings.user = server.user;
    settings.password = server.password;
    settings.persistSecurityInfo = QStringLiteral("False");

    {
        // Each branch lives in its own block, so its Tds and Tdf are destroyed before the next
        // branch starts.
        Tdf df(folder.filePath(QStringLiteral("mysql/sensordb.db")));
        settings.type = QStringLiteral("mySQL");
        const auto ds = dataModule(df, settings);
        if (ds) {
            measure(QStringLiteral("ds, MySQL branch (connects per statement)"), reads,
                    [&](int i) { return readThrough(ds->MyQuery1, i); });
            // The same on Qt's own MySQL driver, for comparison.
            LinkSettings qtDriver = ds->MyConnection1.settings();
            // Only the driver in the link settings changes, so the second measurement repeats the
            // same reads with the same connection details.
            qtDriver.driver = QStringLiteral("QMYSQL");
            ds->MyConnection1.setSettings(qtDriver);
            measure(QStringLiteral("ds, MySQL branch on Qt's QMYSQL driver"), reads,
                    [&](int i) { return readThrough(ds->MyQuery1, i); });
        }
    }
    QString odbcConnection;
    {
        Tdf df(folder.filePath(QStringLiteral("odbc/sensordb.db")));
        settings.type = QStringLiteral("SQL 2000");
        settings.provider = QStringLiteral("MariaDB Unicode");
        // Same server, reached through the ODBC driver named in provider; this address form puts a
        // comma before the port.
        settings.address = server.host + QLatin1Char(',') + QString::number(server.port);
        const auto ds = dataModule(df, settings);
        if (ds) {
            measure(QStringLiteral("ds, SQL Server branch via ODBC (connection kept)"), reads,
                    [&](int i) { return readThrough(ds->AdoView, i); });
            // Taken before the driver is switched and used later by the plain ODBC measurement; if
            // this branch failed, the string stays empty.
            odbcConnection = ds->odbcConnectionString();
            // The same on Qt's own ODBC driver, for comparison.
            LinkSettings qtDriver = ds->ADOConnection1.settings();
            qtDriver.driver = QStringLiteral("QODBC");
            ds->ADOConnection1.setSettings(qtDriver);
            measure(QStringLiteral("ds, SQL Server branch on Qt's QODBC driver"), reads,
                    [&](int i) { return readThrough(ds->AdoView, i); });
        }
    }
#ifdef HAVE_MARIADB_CLIENT
    measure(QStringLiteral("plain client library, connection per read"), reads, [&](int i) {
        // Each read opens and closes its own connection, so this time includes the connect that
        // the kept measurement below pays only once.
        MYSQL* mysql = connectPlain(server);
        const bool ok = mysql && readPlain(mysql, i);
        if (mysql)
            mysql_close(mysql);
        return ok;
    });
    // Connected once, before timing starts; if this fails, every read of that measurement counts
    // as failed.
    MYSQL* kept = connectPlain(server);
    measure(QStringLiteral("plain client library, connection kept"), reads,
            [&](int i) { return kept && readPlain(kept, i); });
    if (kept)
        mysql_close(kept);
    // namesAndWideText stays false, so this run describes no column and reads texts as single
    // bytes.
    PlainOdbc odbc(odbcConnection);
    measure(QStringLiteral("plain ODBC API (same driver), connection kept"), reads, [&](int i) {
        return odbc.connected() &&
               odbc.run(QByteArrayLiteral(
                            "Select * from SENSORS Where DEPT = 'PHARMACY' And SENSOR_ID = '") +
                        sensorId(i).toUtf8() + "'");
    });
#else
    out << "(built without the MySQL client library: no baseline)\n";
#endif
    // Returns 0 even when reads failed; failures show only in the printed counts.
    return 0;
}
