#pragma once

#include "setup/ServerAdminQueries.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kelvra {

// The department picker's text until a list is loaded.
inline constexpr char chooseLocationText[] = "Choose Location";

// The question before old data is deleted (lines joined by CR).
QString deleteQuestion(const QString& department, QDate first, QDate last);
// The question of the hidden "*" command.
QString deleteAllQuestion(const QString& department);

// One step of deleting old data: its statements, run together, and the text shown before the
// error when it fails (empty: the failure is silent).
struct DeletionStep
{
    QList<DatedDeletion> statements;
    QString failurePrefix;
};

// The three steps in their order, with each branch's failure messages.
QList<DeletionStep> oldDataSteps(Branch branch, const QString& department, QDate first, QDate last);

// The hidden commands typed into the window or a date picker.
enum class BackDoorCommand
{
    None,
    DropTables,      // "+"
    DeleteDepartment // "*"
};
BackDoorCommand backDoorCommand(const QString& typed);

// The audit rows around a server deletion: what is about to run, and what it did per table.
inline const QString deleteOldDataCommand = QStringLiteral("delete old data");
inline const QString dropTablesCommand = QStringLiteral("+ (drop all tables)");
inline const QString deleteDepartmentCommand =
    QStringLiteral("* (delete all data of a department)");
QString deletionIntentDetails(const QString& command, const QString& department, QDate first = {},
                              QDate last = {});

// What happened to one table: rows removed, or the error that stopped it.
struct TableDeletion
{
    QString table;
    int rows = 0;
    QString error;
    bool dropped = false; // the whole table went ("+")
};
// Adds a statement's outcome to the table's entry (one table may take several statements).
void addTableDeletion(QList<TableDeletion>& tables, const QString& table, int rows,
                      const QString& error, bool dropped = false);
QString deletionResultDetails(const QString& command, const QString& department,
                              const QList<TableDeletion>& tables);

} // namespace kelvra
