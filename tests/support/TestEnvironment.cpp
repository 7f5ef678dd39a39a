/*
 * Prepares and reaches the test MariaDB server: the server's settings come from environment
 * variables, databases are dropped and recreated, the server schema is laid in, and rows or files
 * of statements are run over QMYSQL connections. Connections are looked up by name in Qt's
 * connection registry. The short-lived admin and runOnServer connections are removed after use,
 * while freshServerDatabase leaves its "arrange" connection open for the test. Failures come back
 * as warnings, false returns or error strings, and none of them ends the test.
 */
#include "support/TestEnvironment.h"

#include "db/ServerSchema.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace kelvra::test {

TestServer TestServer::fromEnvironment()
{
    TestServer server;
    server.host = qEnvironmentVariable("KELVRA_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    server.port = qEnvironmentVariableIntValue("KELVRA_TEST_DB_PORT");
    // An unset or non-numeric variable reads as 0, so both cases fall back to the default port.
    if (server.port == 0)
        server.port = 33071;
    return server;
}

QString TestServer::address() const
{
    return host + QLatin1Char(':') + QString::number(port);
}

QSqlDatabase directConnection(const TestServer& server, const QString& database,
                              const QString& connectionName)
{
    // Reusing an existing connection of that name avoids adding a duplicate name; false fetches it
    // without opening it, and every setting below is overwritten either way.
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setPassword(server.password);
    db.setDatabaseName(database);
    // Bounds how long an unreachable server can hold up a test, because db.open() waits at most
    // this many seconds.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
    return db;
}

bool recreateDatabase(const TestServer& server, const QString& name)
{
    bool ok = false;
    {
        // An empty database name connects without selecting a database, so the database being
        // dropped and created does not have to exist yet.
        QSqlDatabase db = directConnection(server, QString(), QStringLiteral("kelvra-test-admin"));
        if (!db.open()) {
            qWarning("cannot reach the test MariaDB: %s", qPrintable(db.lastError().text()));
        } else {
            QSqlQuery q(db);
            // Thanks to &&, the CREATE runs only when the DROP succeeded. The name is placed
            // between back-quotes as given, so it must be a plain identifier.
            ok = q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name)) &&
                 q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name));
            if (!ok)
                qWarning("cannot create database %s: %s", qPrintable(name),
                         qPrintable(q.lastError().text()));
            db.close();
        }
    }
    // The inner block has already destroyed every copy of the connection, which removeDatabase
    // needs; otherwise Qt warns that the connection is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("kelvra-test-admin"));
    return ok;
}

bool runSqlFile(QSqlDatabase& db, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read ") + path;
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QSqlQuery q(db);
    // Splitting on ';' is why the files may hold no ';' inside texts. The piece after the final
    // ';' is usually only whitespace and is skipped below.
    for (QString statement : text.split(QLatin1Char(';'))) {
        // Drop comment lines; the files hold no ';' inside texts.
        QStringList lines;
        for (const QString& line : statement.split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QLatin1String("--")))
                lines.append(line);
        // A piece that held only comment lines or blanks ends up empty here, so doubled or
        // trailing ';' are harmless.
        statement = lines.join(QLatin1Char('\n')).trimmed();
        if (statement.isEmpty())
            continue;
        // Statements run in file order on one query. The first failure stops the run and leaves
        // the earlier statements applied.
        if (!q.exec(statement)) {
            if (error)
                *error = q.lastError().text() + QStringLiteral(" in: ") + statement;
            return false;
        }
    }
    return true;
}

QString sourceDir()
{
    return qEnvironmentVariable("KELVRA_TEST_SOURCE_DIR");
}

QSqlDatabase freshServerDatabase(const TestServer& server, const QString& name)
{
    if (!recreateDatabase(server, name))
        return {};
    // The fixed name "arrange" means that a second call reuses and reconfigures the same
    // connection for the new database.
    QSqlDatabase db = directConnection(server, name, QStringLiteral("arrange"));
    if (!db.open()) {
        qWarning("cannot open %s: %s", qPrintable(name), qPrintable(db.lastError().text()));
        // On failure the connection is returned closed so that callers can test isOpen(); the
        // schema loop below closes it for the same reason.
        return db;
    }
    QSqlQuery q(db);
    for (const QString& statement : serverSchemaStatements(SqlDialect::MySql)) {
        if (!q.exec(statement)) {
            qWarning("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
            db.close();
            return db;
        }
    }
    return db;
}

QString fillFreshServerDatabase(const TestServer& server, const QString& name,
                                const QStringList& statements)
{
    QSqlDatabase db = freshServerDatabase(server, name);
    // A failed recreate (a connection that was never opened), a failed open and a failed schema
    // statement all end up here.
    if (!db.isOpen())
        return QStringLiteral("cannot make the database ") + name;
    QSqlQuery q(db);
    // Only the first failing statement and its error are returned; the statements after it are not
    // run.
    for (const QString& statement : statements)
        if (!q.exec(statement))
            return statement + QStringLiteral(": ") + q.lastError().text();
    return {};
}

QString runOnServer(const TestServer& server, const QString& database, const QString& statement)
{
    const QString connection = QStringLiteral("runOnServer");
    QString error;
    {
        // The block scopes the connection and query so that removeDatabase below finds no copies
        // still alive.
        QSqlDatabase db = directConnection(server, database, connection);
        if (!db.open())
            error = db.lastError().text();
        else if (QSqlQuery q(db); !q.exec(statement))
            error = q.lastError().text();
    }
    QSqlDatabase::removeDatabase(connection);
    return error;
}

} // namespace kelvra::test
