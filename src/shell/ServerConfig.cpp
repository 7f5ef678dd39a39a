/*
 * Reads, saves and tests the server connection settings behind the server configuration panel.
 * readServerPanel reads the first row of SERVER. saveServerPanel writes the typed values through
 * the audit trail's appendWith, so the settings and their audit row are stored together.
 * testServerConnection opens links of its own with the typed values, a MySQL link or an ODBC link
 * for SQL Server. It reports through the caller's tell hook and, on success, calls the save hook.
 */
#include "shell/ServerConfig.h"

#include "data/AuditTrail.h"
#include "data/DataAccess.h"
#include "data/DbLink.h"
#include "data/OdbcInfo.h"
#include "data/ServerSettingsStore.h"
#include "data/Tdf.h"
#include "data/Tds.h"

namespace kelvra {

namespace {

QString text(const Dataset& row, const char* column)
{
    return ReadField(row, QLatin1String(column)).asText();
}

// Connects once to prove the login, then probes the REG row of the installed company; save runs
// once the connection succeeded, even if the probe fails.
SaveButtonChange testMySql(const ServerSettings& typed, const QString& installedCompany,
                           const ServerTimeouts& timeouts, const ServerTestHooks& hooks)
{
    DbLink link(DbLink::uniqueName("server-test-my"), DbLink::Lifetime::PerStatement,
                TableKeys::serverTables());
    link.setSettings(
        mySqlLinkSettings(typed.address, typed.database, typed.user, typed.password, timeouts));
    // A failed connection disables Save and saves nothing.
    if (!link.acquire()) {
        link.close();
        hooks.tell({true, QStringLiteral("Connection to mySQL Failed")});
        return SaveButtonChange::Disable;
    }
    link.close();
    hooks.tell({false, QStringLiteral("Connection to mySQL Success!")});

    Dataset probe(link);
    SqlStatement where(" Where REG_NAME = ");
    where << quoted(installedCompany);
    const SqlOutcome ran = OpenSql(probe, SqlStatement::lines({"SELECT * from REG", where}));
    CloseSql(probe);
    link.close();
    hooks.save();
    // Only whether the probe ran decides the button, and its rows are never read: a probe that ran
    // enables Save, and one that failed leaves the button as it was.
    return ran ? SaveButtonChange::Enable : SaveButtonChange::Unchanged;
}

SaveButtonChange testSqlServer(const ServerSettings& typed, const ServerTimeouts& timeouts,
                               const ServerTestHooks& hooks)
{
    // An empty OLE DB string means the typed provider is not supported; that is told and no
    // connection is tried.
    if (buildOleDbConnectionString(typed).isEmpty()) {
        hooks.tell({true, QStringLiteral("Unsupported DB provider: ")});
        return SaveButtonChange::Unchanged;
    }
    DbLink link(DbLink::uniqueName("server-test-ado"), DbLink::Lifetime::PerStatement,
                TableKeys::serverTables());
    link.setSettings(
        odbcLinkSettings(odbcConnectionString(typed, timeouts, odbcDataSourceEntry), timeouts));
    // Only connecting is tested here; no statement runs.
    const SqlOutcome opened = link.acquire();
    link.close();
    if (!opened) {
        hooks.tell({true, QStringLiteral("Connection Failed: ") + opened.error()});
        return SaveButtonChange::Unchanged;
    }
    hooks.tell({false, QStringLiteral("Connection Success!")});
    hooks.save();
    return SaveButtonChange::Enable;
}

} // namespace

bool showsSqlServerFields(const QString& type)
{
    return type == QLatin1String("SQL 2000") || type == QLatin1String("SQL 2005");
}

// Gives nullopt when the query fails or SERVER has no row; the view is closed in both cases.
std::optional<StoredServerSettings> readServerPanel(Tdf& df)
{
    Dataset& view = df.AdoView;
    std::optional<StoredServerSettings> stored;
    if (OpenSql(view, SqlStatement(" Select * from SERVER")) && !AtEnd(view)) {
        ServerSettings& s = stored.emplace().values;
        s.address = text(view, "ADDRESS");
        s.type = text(view, "TYPE");
        s.provider = text(view, "sqlProvider");
        s.integratedSecurity = text(view, "sqlSecurity");
        s.dataTypeCompatibility = text(view, "sqlDataType");
        s.marsConnection = text(view, "marsconn");
        s.persistSecurityInfo = text(view, "persistinfo");
        s.database = text(view, "DBNAME");
        s.user = text(view, "USERNAME");
        s.password = text(view, "PASS");
        s.customConnect = text(view, "userconnect");
        s.who = text(view, "WHO");
        s.changed = text(view, "CHANGED");
        stored->changedText = s.changed + QStringLiteral(" by ") + s.who;
    }
    CloseSql(view);
    return stored;
}

ServerPanelSave saveServerPanel(Tdf& df, AuditTrail& audit, const ServerSettings& typed,
                                const QString& signedOnUser, const QDateTime& now)
{
    // The prompt text is refused before anything is written or audited.
    if (typed.type == chooseDatabaseType)
        return {QStringLiteral("Choose a Database Type!"), false, {}};
    bool stored = false;
    // The lambda keeps the write's own result, so that when appendWith fails the caller can tell a
    // failed write from a failed audit row.
    const SqlOutcome recorded = audit.appendWith(
        {signedOnUser, AuditEvent::serverSettingsSaved, serverSettingsDetails(typed)}, [&] {
            const SqlOutcome outcome = saveServerSettings(df, typed, signedOnUser, now);
            stored = outcome.ok();
            return outcome;
        });
    if (recorded)
        return {QString(), true, {}};
    // A failed write stays silent; a save refused for want of its audit row is said.
    return {QString(), false, stored ? recorded.error() : QString()};
}

// Only the exact text "mySQL" selects the MySQL test; every other type, a typed one included, goes
// to the SQL Server test.
SaveButtonChange testServerConnection(const ServerSettings& typed, const QString& installedCompany,
                                      const ServerTimeouts& timeouts, const ServerTestHooks& hooks)
{
    if (typed.type == QLatin1String("mySQL"))
        return testMySql(typed, installedCompany, timeouts, hooks);
    return testSqlServer(typed, timeouts, hooks);
}

} // namespace kelvra
