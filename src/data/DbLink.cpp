/*
 * DbLink owns one named connection in Qt's connection registry, registered lazily by acquire from
 * the current LinkSettings and opened on demand. Its lifetime decides whether release closes the
 * connection after each statement, while releaseAfterFailure always closes it. setSettings removes
 * the registration, so the next acquire registers it again with the new settings. When values are
 * sent as literals, the ODBC dialect is looked up once after the first successful open.
 */
#include "data/DbLink.h"

#include "data/MySqlClientDriver.h"
#include "data/OdbcClientDriver.h"
#include "data/OdbcInfo.h"

#include <QSqlError>

#include <atomic>

namespace kelvra {

namespace {

// The server branches run on our own drivers; the local database on Qt's.
QSqlDatabase addConnection(const QString& driver, const QString& name)
{
    // Driver names are compared exactly; any other name goes to Qt's own driver lookup.
    if (driver == MySqlClientDriver::name())
        return QSqlDatabase::addDatabase(new MySqlClientDriver, name);
    if (driver == OdbcClientDriver::name())
        return QSqlDatabase::addDatabase(new OdbcClientDriver, name);
    return QSqlDatabase::addDatabase(driver, name);
}

} // namespace

DbLink::DbLink(QString connectionName, Lifetime lifetime, TableKeys keys)
    : m_name(std::move(connectionName)), m_lifetime(lifetime), m_keys(std::move(keys))
{
}

QString DbLink::uniqueName(const char* role)
{
    // The counter is shared by all roles and atomic, so uniqueName("main") then
    // uniqueName("report") gives "main-1" and "report-2", even from different threads.
    static std::atomic<int> counter{0};
    return QStringLiteral("%1-%2").arg(QLatin1String(role)).arg(++counter);
}

DbLink::~DbLink()
{
    if (QSqlDatabase::contains(m_name)) {
        close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

void DbLink::setSettings(const LinkSettings& settings)
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_settings = settings;
    m_dialect.reset();
}

QSqlDatabase DbLink::database() const
{
    return QSqlDatabase::database(m_name, false);
}

SqlOutcome DbLink::acquire()
{
    if (!isConfigured())
        return SqlOutcome::failure(QStringLiteral("No database connection is configured"));
    // Settings are applied only when the connection is registered; new settings take effect
    // through setSettings, which removes the registration.
    if (!QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = addConnection(m_settings.driver, m_name);
        if (!db.isValid())
            return SqlOutcome::failure(
                QStringLiteral("Database driver %1 is not available").arg(m_settings.driver));
        db.setHostName(m_settings.host);
        // A port of zero leaves the driver's default port.
        if (m_settings.port > 0)
            db.setPort(m_settings.port);
        db.setDatabaseName(m_settings.databaseName);
        db.setUserName(m_settings.user);
        db.setPassword(m_settings.password);
        db.setConnectOptions(m_settings.connectOptions);
    }
    QSqlDatabase db = database();
    // A connection that is already open is reused without reconnecting.
    if (!db.isOpen() && !db.open())
        return SqlOutcome::failure(db.lastError().text());
    // The dialect is asked for once per settings; setSettings resets it so a new server is asked
    // again.
    if (m_settings.valuesAsLiterals && !m_dialect)
        m_dialect = odbcDialectOf(serverKindOf(odbcDbmsName(db)));
    return SqlOutcome::success();
}

void DbLink::release()
{
    if (m_lifetime == Lifetime::PerStatement)
        close();
}

void DbLink::releaseAfterFailure()
{
    close();
}

void DbLink::close()
{
    // Before the first acquire nothing is registered, so there is nothing to close.
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

bool DbLink::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

} // namespace kelvra
