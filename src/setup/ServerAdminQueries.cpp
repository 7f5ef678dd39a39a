/*
 * Builds the SQL for the server deletions, with each dated deletion in three forms: the SQL Server
 * selection, the single SQL Server delete and the MySQL lines. Observations and activity take
 * their range as day keys in one statement. Call events, dated as month-first texts, get one
 * statement per year range. The hidden commands get a fixed drop list and a per-department list
 * whose form depends on the branch.
 */
#include "setup/ServerAdminQueries.h"

#include "common/DateText.h"

namespace kelvra {

DatedDeletion oldObservations(const QString& department, QDate first, QDate last)
{
    // The same range clause ends all three forms, so the selection and the delete cover the same
    // rows.
    const SqlStatement where = SqlStatement(" AND OBS_DATE Between ")
                               << quoted(dayKey(first)) << " AND " << quoted(dayKey(last));
    return {SqlStatement("Select * from OBSERVATIONS WHERE DEPT = ") << quoted(department) << where,
            SqlStatement("Delete from OBSERVATIONS WHERE DEPT = ") << quoted(department) << where,
            SqlStatement::lines({"Delete from OBSERVATIONS",
                                 SqlStatement(" Where DEPT =") << quoted(department), where})};
}

QList<DatedDeletion> oldCallEvents(const QString& department, QDate first, QDate last)
{
    QList<DatedDeletion> statements;
    // Each range from splitByYear yields its own statement, so an empty split gives an empty list.
    for (const auto& [from, to] : splitByYear(first, last)) {
        // Besides the between test on the text dates, the like test keeps only texts ending in "/"
        // plus the range's year. Month-first texts of other years can sort between the bounds.
        const SqlStatement where =
            SqlStatement(" AND DATE Between ")
            << quoted(usDate(from)) << " AND " << quoted(usDate(to)) << " AND DATE like "
            << quotedLikeEnd(QLatin1Char('/') + QString::number(from.year()));
        statements.append(
            {SqlStatement("Select * from CALL_EVENT WHERE DEPT = ") << quoted(department) << where,
             SqlStatement("Delete from CALL_EVENT WHERE DEPT = ") << quoted(department) << where,
             SqlStatement::lines({"Delete from CALL_EVENT",
                                  SqlStatement(" Where DEPT =") << quoted(department), where})});
    }
    return statements;
}

DatedDeletion oldActivity(const QString& department, QDate first, QDate last)
{
    const SqlStatement where = SqlStatement(" AND DATE Between ")
                               << quoted(dayKey(first)) << " AND " << quoted(dayKey(last));
    return {SqlStatement("Select * from ACTIVITY WHERE DEPT = ") << quoted(department) << where,
            SqlStatement("Delete from ACTIVITY WHERE DEPT = ") << quoted(department) << where,
            SqlStatement::lines({"Delete from ACTIVITY",
                                 SqlStatement(" Where DEPT =") << quoted(department), where})};
}

QList<SqlStatement> dropAllTables()
{
    // The same seven statements serve both branches, run in this order.
    return {"DROP TABLE SENSORS",   "DROP TABLE ACTIVITY", "DROP TABLE OBSERVATIONS",
            "DROP TABLE REG",       "DROP TABLE USERS",    "DROP TABLE CALLLIST",
            "DROP TABLE CALL_EVENT"};
}

QList<SqlStatement> allDepartmentData(Branch branch, const QString& department)
{
    const SqlValue dept = quoted(department);
    // SQL Server gets selections, whose rows are then deleted, and MySQL gets direct deletes. The
    // orders differ: on SQL Server CALLLIST comes before SENSORS and USERS, and on MySQL after
    // them.
    if (branch != Branch::MySql)
        return {SqlStatement("Select * from Observations WHERE DEPT = ") << dept,
                SqlStatement("Select * from CALL_EVENT WHERE DEPT = ") << dept,
                SqlStatement("Select * from ACTIVITY WHERE DEPT = ") << dept,
                SqlStatement("Select * from CALLLIST WHERE DEPT = ") << dept,
                SqlStatement("Select * from SENSORS WHERE DEPT = ") << dept,
                SqlStatement("Select * from USERS WHERE DEPT = ") << dept,
                SqlStatement("Select * from REG WHERE REG_NAME = ") << dept};
    // Every table is matched on DEPT except REG, which is matched on REG_NAME, as in the SQL
    // Server selection.
    const SqlStatement whereDept = SqlStatement(" Where DEPT =") << dept;
    return {SqlStatement::lines({"Delete from OBSERVATIONS", whereDept}),
            SqlStatement::lines({"Delete from CALL_EVENT", whereDept}),
            SqlStatement::lines({"Delete from ACTIVITY", whereDept}),
            SqlStatement::lines({"Delete from SENSORS", whereDept}),
            SqlStatement::lines({"Delete from USERS", whereDept}),
            SqlStatement::lines({"Delete from CALLLIST", whereDept}),
            SqlStatement::lines({"Delete from REG", SqlStatement(" Where REG_NAME =") << dept})};
}

} // namespace kelvra
