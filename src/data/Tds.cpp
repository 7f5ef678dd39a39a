/*
 * Reads the server connection settings from the local SERVER table at construction and sets up two
 * links: a SQL Server branch through ODBC, kept open, and a MySQL branch opened around each
 * statement. DbType, taken from the TYPE column, picks the branch. open, exec and deleteRows route
 * each BranchStatement to the matching link and return the branch that ran, its outcome and its
 * dataset. The installed company name is read from the Registration table in the same pass.
 */
#include "data/Tds.h"

#include "data/DataAccess.h"
#include "data/LocalSchema.h"
#include "data/MySqlClientDriver.h"
#include "data/OdbcClientDriver.h"
#include "data/OdbcInfo.h"

namespace kelvra {

namespace {

QString text(const Dataset& dataset, const char* column)
{
    return ReadField(dataset, QLatin1String(column)).asText();
}

} // namespace

Tds::Tds(Tdf& df, ErrorReporter reportError, ServerTimeouts timeouts)
    : ADOConnection1(DbLink::uniqueName("ds-ado"), DbLink::Lifetime::KeptOpen,
                     TableKeys::serverTables()),
      MyConnection1(DbLink::uniqueName("ds-my"), DbLink::Lifetime::PerStatement,
                    TableKeys::serverTables()),
      m_df(df), m_reportError(std::move(reportError)), m_timeouts(timeouts)
{
    // Settings are read once here; a later change to SERVER applies only through another
    // PrepareServerConnection call.
    PrepareServerConnection();
}

bool Tds::IsAdoType() const
{
    // Only these two types use the ODBC link. The plain "SQL" type read by readSettings is
    // neither, so branch() gives None for it.
    return DbType == QLatin1String("SQL 2000") || DbType == QLatin1String("SQL 2005");
}

bool Tds::IsMySqlType() const
{
    return DbType == QLatin1String("mySQL");
}

Branch Tds::branch() const
{
    if (IsAdoType())
        return Branch::Ado;
    if (IsMySqlType())
        return Branch::MySql;
    return Branch::None;
}

BranchOutcome Tds::open(Dataset& adoDataset, const BranchStatement& statement)
{
    const Branch configured = branch();
    // On MySQL the caller's dataset is ignored and MyQuery1 carries the rows; the returned outcome
    // names whichever was used.
    Dataset& rows = configured == Branch::MySql ? MyQuery1 : adoDataset;
    if (configured == Branch::None) {
        // The dataset is closed so no earlier rows stay open in it.
        rows.close();
        return {configured, SqlOutcome::failure(QStringLiteral("No server database is configured")),
                rows};
    }
    SqlOutcome outcome = OpenSql(rows, statement.on(configured));
    return {configured, std::move(outcome), rows};
}

BranchOutcome Tds::exec(const BranchStatement& statement)
{
    const Branch configured = branch();
    switch (configured) {
    case Branch::Ado:
        // ADOCommand runs the statement, and AdoView only fills the outcome's dataset.
        return {configured, ExecSql(ADOCommand, statement.ado), AdoView};
    case Branch::MySql:
        return {configured, ExecSql(MyQuery1, statement.mysql), MyQuery1};
    case Branch::None:
        break;
    }
    return {configured, SqlOutcome::failure(QStringLiteral("No server database is configured")),
            AdoView};
}

BranchOutcome Tds::deleteRows(const BranchStatement& statement, int* removed)
{
    if (removed)
        *removed = 0;
    // MySQL deletes with one statement through a command on MyConnection1, which is given removed
    // to fill.
    if (branch() == Branch::MySql) {
        SqlCommand command(MyConnection1);
        return {Branch::MySql, command.exec(statement.mysql, removed), MyQuery1};
    }
    // With no branch configured, exec reports the failure.
    if (branch() != Branch::Ado)
        return exec(statement);
    // SQL Server: the ado statement selects the rows, and the loop relies on DeleteRow leaving the
    // next row current. removed counts each success, and a failure stops the loop with the count
    // of rows already deleted.
    SqlOutcome outcome = OpenSql(AdoView, statement.ado);
    while (outcome && !AtEnd(AdoView)) {
        outcome = DeleteRow(AdoView);
        if (outcome && removed)
            ++*removed;
    }
    CloseSql(AdoView);
    return {Branch::Ado, std::move(outcome), AdoView};
}

QString Tds::odbcConnectionString() const
{
    return m_odbcConnectionString;
}

void Tds::PrepareServerConnection()
{
    ServerSettings settings;
    if (readSettings(&settings) == Prepared::Stopped)
        return;
    // A row without a provider gets SQLOLEDB.1 before the connection strings are built.
    if (settings.provider.isEmpty())
        settings.provider = QStringLiteral("SQLOLEDB.1");
    setUpConnections(settings);
    readInstalledCompany();
}

Tds::Prepared Tds::readSettings(ServerSettings* settings)
{
    const SqlStatement selectServer(" Select * from SERVER");

    // An empty settings table is made anew.
    if (OpenSql(m_df.AdoView, selectServer) && AtEnd(m_df.AdoView)) {
        CloseSql(m_df.AdoView);
        if (!ExecSql(m_df.ADOCommand, SqlStatement("DROP table SERVER")))
            m_df.ADOConnection1.close();
        m_df.ADOConnection1.close();
    }
    // Closed on every path, including a failed open.
    CloseSql(m_df.AdoView);

    // A failing select means the table is missing, so it is created. A failed create is reported
    // as Error #98 and stops setup, leaving DbType unset, so branch() gives None.
    if (!ExecSql(m_df.ADOCommand, selectServer)) {
        const SqlOutcome created =
            ExecSql(m_df.ADOCommand, createTableStatement(serverSettingsTable()));
        if (!created) {
            m_reportError(QStringLiteral("Error #98: ") + created.error());
            return Prepared::Stopped;
        }
    }
    // A table of an older layout keeps its settings: the missing columns are added.
    (void)m_df.addMissingColumns(serverSettingsTable());
    m_df.ADOConnection1.close();

    // "Server" names the same table as "SERVER", since SQLite table names ignore case.
    if (!OpenSql(m_df.AdoView, SqlStatement("Select * from Server"))) {
        CloseSql(m_df.AdoView);
        return Prepared::Stopped;
    }
    // With no row, DbType is not set and the settings keep their defaults.
    if (!AtEnd(m_df.AdoView)) {
        const Dataset& row = m_df.AdoView;
        DbType = text(row, "TYPE");
        settings->type = DbType;
        // The four basic fields are read for every known type. The SQL Server options below are
        // read only for the SQL types, so a mySQL row leaves them empty.
        if (DbType == QLatin1String("SQL 2000") || DbType == QLatin1String("SQL 2005") ||
            DbType == QLatin1String("SQL") || DbType == QLatin1String("mySQL")) {
            settings->user = text(row, "USERNAME");
            settings->password = text(row, "PASS");
            settings->address = text(row, "ADDRESS");
            settings->database = text(row, "DBNAME");
        }
        if (DbType == QLatin1String("SQL 2000") || DbType == QLatin1String("SQL 2005") ||
            DbType == QLatin1String("SQL")) {
            settings->provider = text(row, "sqlProvider");
            settings->dataTypeCompatibility = text(row, "sqlDataType");
            settings->integratedSecurity = text(row, "sqlSecurity");
            settings->persistSecurityInfo = text(row, "persistinfo");
            settings->marsConnection = text(row, "marsconn");
            settings->customConnect = text(row, "userconnect");
        }
    }
    CloseSql(m_df.AdoView);
    m_df.ADOConnection1.close();
    return Prepared::Done;
}

LinkSettings odbcLinkSettings(const QString& odbcConnectionString, const ServerTimeouts& timeouts)
{
    // Both time-outs are passed in seconds as ODBC connection attributes.
    return LinkSettings{
        .driver = OdbcClientDriver::name(),
        .databaseName = qtOdbcDatabaseName(odbcConnectionString),
        .connectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2")
                              .arg(timeouts.loginSeconds)
                              .arg(timeouts.statementSeconds),
        .valuesAsLiterals = true};
}

LinkSettings mySqlLinkSettings(const QString& address, const QString& database, const QString& user,
                               const QString& password, const ServerTimeouts& timeouts)
{
    // The address may carry its port ("host:port"); otherwise MySQL's own.
    const HostAndPort server = splitAddress(address, Tds::mySqlPort);
    return LinkSettings{.driver = MySqlClientDriver::name(),
                        .host = server.host,
                        .port = server.port,
                        .databaseName = database,
                        .user = user,
                        .password = password,
                        // Found rows count matched rows, as the other drivers do.
                        .connectOptions =
                            QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%1;"
                                           "MYSQL_OPT_WRITE_TIMEOUT=%1;CLIENT_FOUND_ROWS")
                                .arg(timeouts.mySqlSeconds)};
}

void Tds::setUpConnections(const ServerSettings& settings)
{
    // An empty OLE DB string leaves ADOConnection1 without settings, even though the ODBC string
    // is still built.
    m_adoConnectionString = buildOleDbConnectionString(settings);
    // Built from the values, not from the joined text, which a ";" in a value would cut.
    m_odbcConnectionString =
        kelvra::odbcConnectionString(settings, m_timeouts, odbcDataSourceEntry);
    if (!m_adoConnectionString.isEmpty())
        ADOConnection1.setSettings(odbcLinkSettings(m_odbcConnectionString, m_timeouts));
    // Only a mySQL row configures the MySQL link.
    if (settings.type == QLatin1String("mySQL"))
        MyConnection1.setSettings(mySqlLinkSettings(settings.address, settings.database,
                                                    settings.user, settings.password, m_timeouts));
}

void Tds::readInstalledCompany()
{
    // REG_NAME of the first Registration row becomes InstalledCompanyName; with no row the name
    // keeps its earlier value.
    if (OpenSql(m_df.AdoView, SqlStatement("Select * from Registration")) && !AtEnd(m_df.AdoView))
        InstalledCompanyName = text(m_df.AdoView, "REG_NAME");
    CloseSql(m_df.AdoView);
}

} // namespace kelvra
