/*
 * Owns the local SQLite settings database: its path, its kept-open connection and the tables the
 * program needs in it. Opening goes file first, creating the folder and file with owner-only
 * permissions, then the connection, then each known table is created or given its missing columns.
 * Any table failure closes the connection, so the next call repeats the whole sequence.
 */
#include "data/Tdf.h"

#include "data/DataAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvra {

// The database is opened at once, and the outcome is dropped here.
Tdf::Tdf(QString databasePath)
    : ADOConnection1(DbLink::uniqueName("df"), DbLink::Lifetime::KeptOpen,
                     TableKeys::localTables()),
      m_path(std::move(databasePath))
{
    ADOConnection1.setSettings(
        LinkSettings{.driver = QStringLiteral("QSQLITE"),
                     .databaseName = m_path,
                     .connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")});
    // A local database that cannot be opened is reported at sign-on.
    (void)openLocalDatabase();
}

SqlOutcome Tdf::prepareFile()
{
    const QFileInfo info(m_path);
    QDir folder = info.absoluteDir();
    if (!folder.exists()) {
        // mkpath(".") creates the folder with any missing parents. Only a folder made here gets
        // owner-only read, write and search permissions.
        if (!folder.mkpath(QStringLiteral(".")))
            return SqlOutcome::failure(QStringLiteral("Cannot create folder ") + folder.path());
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!info.exists()) {
        QFile file(m_path);
        // An empty file is created up front so its permissions are set before SQLite writes
        // anything into it.
        if (!file.open(QIODevice::WriteOnly, ownerOnly))
            return SqlOutcome::failure(file.errorString());
    } else if (info.isDir()) {
        return SqlOutcome::failure(m_path + QStringLiteral(" is a folder"));
    }
    // The file holds the server password: nobody but its owner may read it.
    QFile::setPermissions(m_path, ownerOnly);
    return SqlOutcome::success();
}

SqlOutcome Tdf::openLocalDatabase()
{
    // An open connection has already had its tables checked.
    if (ADOConnection1.isOpen())
        return SqlOutcome::success();
    SqlOutcome outcome = prepareFile();
    if (!outcome)
        return outcome;
    outcome = ADOConnection1.acquire();
    if (!outcome)
        return outcome;
    // Each table is checked only if all those before it succeeded; the first failure becomes the
    // outcome.
    outcome = createTableIfMissing(localUsersTable());
    if (outcome)
        outcome = createTableIfMissing(registrationTable());
    if (outcome)
        outcome = createTableIfMissing(auditTable());
    if (outcome)
        outcome = createTableIfMissing(signOnFailuresTable());
    // A file that is not a settings database stays unusable: every later call checks again.
    if (!outcome)
        ADOConnection1.close();
    return outcome;
}

SqlOutcome Tdf::createTableIfMissing(const LocalTable& table)
{
    // A table that cannot be read is not there yet.
    if (addMissingColumns(table))
        return SqlOutcome::success();
    return ExecSql(ADOCommand, createTableStatement(table));
}

SqlOutcome Tdf::addMissingColumns(const LocalTable& table)
{
    // Selecting every column gives the dataset the table's current field list to compare with.
    SqlOutcome outcome = OpenSql(AdoQuery, SqlStatement("Select * from ") << table.name);
    if (!outcome) {
        CloseSql(AdoQuery);
        return outcome;
    }
    QList<LocalColumn> missing;
    for (const LocalColumn& column : table.columns)
        if (!AdoQuery.hasField(column.name.toString()))
            missing.append(column);
    CloseSql(AdoQuery);
    for (const LocalColumn& column : missing) {
        // Each column is added with its own addDefinition. The first failure stops the rest, and
        // columns already added remain.
        outcome = ExecSql(ADOCommand, SqlStatement("ALTER TABLE ")
                                          << table.name << " ADD COLUMN " << column.name << " "
                                          << column.addDefinition);
        if (!outcome)
            return outcome;
    }
    return SqlOutcome::success();
}

} // namespace kelvra
