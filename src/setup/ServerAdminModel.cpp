/*
 * Builds the texts and step lists around deleting server data. These are the confirmation
 * questions, the three ordered steps of deleting a department's dated data, the mapping of typed
 * hidden commands, and the audit details written before and after a deletion. Per-table outcomes
 * are gathered by addTableDeletion into a list, which deletionResultDetails then turns into one
 * line.
 */
#include "setup/ServerAdminModel.h"

#include "common/DateText.h"

#include <QRegularExpression>

#include <algorithm>

namespace kelvra {

QString deleteQuestion(const QString& department, QDate first, QDate last)
{
    return QStringLiteral("ARE YOU SURE YOU WANT TO DELETE DATA FOR\r") + department +
           QStringLiteral(" From: ") + dayKey(first) + QStringLiteral(" to ") + dayKey(last) +
           QStringLiteral("?\rNote: Only Observation data will be deleted (Readings, Audit Trail, "
                          "and Exception Log)");
}

QString deleteAllQuestion(const QString& department)
{
    return QStringLiteral("ARE YOU SURE YOU WANT TO DELETE ALL DATA FOR\r") + department;
}

QList<DeletionStep> oldDataSteps(Branch branch, const QString& department, QDate first, QDate last)
{
    // Only the SQL Server branch names each failing step. On MySQL, only the observations step
    // shows a prefix, and the other two steps fail silently.
    const bool mySql = branch == Branch::MySql;
    return {
        {{oldObservations(department, first, last)},
         mySql ? QStringLiteral("Deletion Error: ") : QStringLiteral("Obs Data Deletion Error: ")},
        {oldCallEvents(department, first, last),
         mySql ? QString() : QStringLiteral("Exception Data Deletion Error: ")},
        {{oldActivity(department, first, last)},
         mySql ? QString() : QStringLiteral("Audit Data Deletion Error: ")},
    };
}

BackDoorCommand backDoorCommand(const QString& typed)
{
    // Only the exact one-character texts count. Anything else, including a padded "+" or "*",
    // gives None.
    if (typed == QLatin1String("+"))
        return BackDoorCommand::DropTables;
    if (typed == QLatin1String("*"))
        return BackDoorCommand::DeleteDepartment;
    return BackDoorCommand::None;
}

QString deletionIntentDetails(const QString& command, const QString& department, QDate first,
                              QDate last)
{
    QString details = QStringLiteral("command %1; department %2").arg(command, department);
    // A default-constructed first date is invalid, so a call without dates gets no range part.
    if (first.isValid())
        details += QStringLiteral("; from %1 to %2").arg(dayKey(first), dayKey(last));
    return details;
}

void addTableDeletion(QList<TableDeletion>& tables, const QString& table, int rows,
                      const QString& error, bool dropped)
{
    // Names are compared upper-cased, so statements that write a table's name in different case
    // add to the same entry.
    const QString name = table.toUpper();
    auto entry = std::find_if(tables.begin(), tables.end(),
                              [&name](const TableDeletion& t) { return t.table == name; });
    if (entry == tables.end()) {
        tables.append({name, 0, {}});
        entry = tables.end() - 1;
    }
    // A negative row count adds nothing. The dropped flag follows the latest statement, and only
    // the first error is kept.
    entry->rows += std::max(rows, 0);
    entry->dropped = dropped && error.isEmpty();
    if (!error.isEmpty() && entry->error.isEmpty())
        entry->error = error;
}

QString deletionResultDetails(const QString& command, const QString& department,
                              const QList<TableDeletion>& tables)
{
    QStringList parts;
    for (const TableDeletion& t : tables) {
        const QString done = t.dropped
                                 ? QStringLiteral("%1 dropped").arg(t.table)
                                 : QStringLiteral("%1 %2 rows removed").arg(t.table).arg(t.rows);
        // For example, {OBSERVATIONS, 3} gives "OBSERVATIONS 3 rows removed", and an empty list
        // gives "nothing run".
        parts << (t.error.isEmpty() ? done : done + QStringLiteral(", error: ") + t.error);
    }
    return QStringLiteral("command %1; department %2; ").arg(command, department) +
           (parts.isEmpty() ? QStringLiteral("nothing run") : parts.join(QStringLiteral("; ")));
}

} // namespace kelvra
