/*
 * Dataset fetches a whole result through runStatement on its DbLink and keeps it in memory with a
 * current-row index. It writes edits, appends and deletions back as generated UPDATE, INSERT and
 * DELETE statements. Values gathered by setField between edit or append and post sit in m_pending,
 * and post dispatches on the mode and then returns to Browse. Updates and deletes find the server
 * row through conditionForRow, and after a successful write the in-memory rows are patched rather
 * than re-fetched. SqlCommand runs statements without keeping rows, one at a time or several
 * inside one transaction.
 */
#include "data/Dataset.h"

#include "data/RowLocator.h"
#include "data/StatementRunner.h"

#include <QSqlError>
#include <QSqlRecord>

namespace kelvra {

// The earlier result is dropped first, so a failed open leaves the dataset closed with no rows.
// The statement is stored even then, so tableName names the last statement tried. On success the
// connection stays as acquire left it; a per-statement link is only released later, by close.
SqlOutcome Dataset::open(const SqlStatement& statement)
{
    close();
    m_statement = statement;
    const SqlOutcome connected = m_link.acquire();
    if (!connected)
        return connected;
    FetchedRows fetched;
    QSqlDatabase db = m_link.database();
    // runStatement fills a local result, so m_result is replaced only when the statement succeeds.
    const SqlOutcome outcome = runStatement(db, statement, &fetched, m_link.odbcDialect());
    if (!outcome) {
        m_link.releaseAfterFailure();
        return outcome;
    }
    m_result = std::move(fetched);
    // Position zero is the first row; on an empty result it already counts as atEnd.
    m_current = 0;
    m_open = true;
    return outcome;
}

// release closes only a per-statement connection, so a kept-open link stays connected after the
// result is closed.
void Dataset::close()
{
    const bool wasOpen = m_open;
    m_open = false;
    m_result = {};
    m_current = 0;
    m_mode = Mode::Browse;
    m_pending.clear();
    // Closing a result also ends a per-statement connection, opened or not.
    if (wasOpen || m_link.lifetime() == DbLink::Lifetime::PerStatement)
        m_link.release();
}

void Dataset::next()
{
    // The cursor stops at rows.size(), so further calls at the end leave it there.
    if (!atEnd())
        ++m_current;
}

qsizetype Dataset::columnIndex(const QString& column) const
{
    // A negative index means the result has no such column; every caller tests index < 0.
    return indexOfColumn(m_result.columns, column);
}

FieldValue Dataset::field(const QString& column) const
{
    const qsizetype index = columnIndex(column);
    if (index < 0 || atEnd())
        return FieldValue();
    return FieldValue(m_result.rows[m_current].value(index));
}

void Dataset::edit()
{
    m_pending.clear();
    // Editing needs a row: on an empty result or past the end nothing can be written.
    m_mode = m_open && !atEnd() ? Mode::Edit : Mode::Refused;
    // postEdit compares this with the cursor, so moving with next() between EditRow and PostRow
    // makes the post fail instead of writing to another row.
    m_editRow = m_current;
}

void Dataset::append()
{
    m_pending.clear();
    // Appending needs only an open result, even an empty one.
    m_mode = m_open ? Mode::Append : Mode::Refused;
}

void Dataset::setField(const QString& column, const QVariant& value)
{
    const qsizetype index = columnIndex(column);
    // A known column is stored under the result's own spelling, so later lookups and the patch
    // after posting find it; an unknown column keeps the caller's spelling and is still sent to
    // the server.
    const QString name = index >= 0 ? m_result.columns[index] : column;
    for (auto& [pendingName, pendingValue] : m_pending) {
        // A second write to the same column replaces the first value: setField("name", "a") then
        // setField("NAME", "b") leaves one pair holding "b".
        if (pendingName.compare(name, Qt::CaseInsensitive) == 0) {
            pendingValue = value;
            return;
        }
    }
    m_pending.append({name, value});
}

QString Dataset::tableName() const
{
    return m_statement.table();
}

// Runs a statement on the link without touching m_result, and neither releases nor closes the
// connection afterwards, whatever the outcome.
SqlOutcome Dataset::execute(const SqlStatement& statement, FetchedRows* result)
{
    const SqlOutcome connected = m_link.acquire();
    if (!connected)
        return connected;
    QSqlDatabase db = m_link.database();
    return runStatement(db, statement, result, m_link.odbcDialect());
}

SqlOutcome Dataset::post()
{
    SqlOutcome outcome = SqlOutcome::success();
    // Checks run in this order: a closed result fails first; Browse with nothing pending is a
    // successful no-op, but Browse with values pending fails.
    if (!m_open)
        outcome = SqlOutcome::failure(QStringLiteral("Dataset not open"));
    else if (m_mode == Mode::Edit)
        outcome = postEdit();
    else if (m_mode == Mode::Append)
        outcome = postAppend();
    else if (m_mode == Mode::Refused)
        outcome = SqlOutcome::failure(QStringLiteral("No current row to edit"));
    else if (!m_pending.isEmpty())
        outcome = SqlOutcome::failure(QStringLiteral("Dataset not in edit or insert mode"));
    // Whatever happened, the pending values are not carried into the next change.
    m_mode = Mode::Browse;
    m_pending.clear();
    return outcome;
}

// The row index must be valid, as both callers check atEnd first, and error must point at a
// string. With keys, the condition is built by locateRow from the key columns.
std::optional<RowCondition> Dataset::conditionForRow(qsizetype row, QString* error)
{
    const QString table = tableName();
    if (table.isEmpty()) {
        *error = QStringLiteral("Row cannot be located: the statement names no table");
        return std::nullopt;
    }
    const QStringList keys = m_link.tableKeys().keysOf(table);
    if (keys.isEmpty()) {
        // Rows without a key are matched whole, so the result must carry every column of the
        // table; a part of a row could match other rows too.
        FetchedRows tableColumns;
        const SqlOutcome asked = execute(
            SqlStatement("Select * from ") << identifier(table) << " Where 1 = 0", &tableColumns);
        if (!asked || tableColumns.columns.isEmpty()) {
            *error = QStringLiteral("Row cannot be located: the columns of ") + table +
                     QStringLiteral(" are unknown");
            return std::nullopt;
        }
        for (const QString& column : std::as_const(tableColumns.columns)) {
            if (columnIndex(column) < 0) {
                *error = QStringLiteral("Row cannot be located: the result lacks column ") + column;
                return std::nullopt;
            }
        }
    }
    // The key names, the result's columns and this row's values go to locateRow, which returns the
    // condition or fills error.
    return locateRow(keys, m_result.columns, m_result.rows[row], m_statement, error);
}

SqlOutcome Dataset::postEdit()
{
    if (m_editRow != m_current || atEnd())
        return SqlOutcome::failure(QStringLiteral("No current row to edit"));
    // Editing without changing any field succeeds without sending a statement.
    if (m_pending.isEmpty())
        return SqlOutcome::success();
    QString error;
    const auto where = conditionForRow(m_current, &error);
    if (!where)
        return SqlOutcome::failure(error);

    SqlStatement update = SqlStatement("UPDATE ") << identifier(tableName()) << " SET ";
    bool first = true;
    for (const auto& [column, value] : m_pending) {
        if (!first)
            update << ", ";
        update << identifier(column) << " = " << SqlValue{value};
        first = false;
    }
    // The row condition follows the SET list, giving UPDATE T SET A = ..., B = ... followed by the
    // condition.
    update << where->where;

    FetchedRows result;
    const SqlOutcome outcome = execute(update, &result);
    if (!outcome)
        return outcome;
    // No affected row means the condition matched nothing; this is reported as a failure and the
    // local row stays unchanged.
    if (result.rowsAffected == 0)
        return SqlOutcome::failure(QStringLiteral("Row cannot be located for updating"));
    // Only columns present in the result are patched; values for other columns reach the server
    // but are not shown.
    for (const auto& [column, value] : m_pending) {
        const qsizetype index = columnIndex(column);
        if (index >= 0)
            m_result.rows[m_current][index] = value;
    }
    return outcome;
}

SqlOutcome Dataset::postAppend()
{
    if (m_pending.isEmpty())
        return SqlOutcome::failure(QStringLiteral("No values to store"));
    if (tableName().isEmpty())
        return SqlOutcome::failure(QStringLiteral("The statement names no table to add to"));
    SqlStatement insert = SqlStatement("INSERT INTO ") << identifier(tableName()) << " (";
    // Column names and values are built in two statements and joined after the loop: pending (A,
    // 1), (B, 2) gives INSERT INTO T (A, B) VALUES (1, 2), with names quoted by identifier.
    SqlStatement values(") VALUES (");
    bool first = true;
    for (const auto& [column, value] : m_pending) {
        if (!first) {
            insert << ", ";
            values << ", ";
        }
        insert << identifier(column);
        values << SqlValue{value};
        first = false;
    }
    insert << values << ")";
    const SqlOutcome outcome = execute(insert, nullptr);
    if (!outcome)
        return outcome;

    // Columns not set stay null in the local row; server defaults and generated keys are not read
    // back.
    QVariantList row(m_result.columns.size());
    for (const auto& [column, value] : m_pending) {
        const qsizetype index = columnIndex(column);
        if (index >= 0)
            row[index] = value;
    }
    m_result.rows.append(row);
    // The cursor moves to the appended row at the end of the result.
    m_current = m_result.rows.size() - 1;
    return outcome;
}

SqlOutcome Dataset::deleteCurrent()
{
    if (!m_open || atEnd())
        return SqlOutcome::failure(QStringLiteral("No current row to delete"));
    QString error;
    const auto where = conditionForRow(m_current, &error);
    if (!where)
        return SqlOutcome::failure(error);
    SqlStatement remove = SqlStatement("DELETE FROM ") << identifier(tableName());
    remove << where->where;
    // Rows matched whole may have twins that go with the first one; that is not an error.
    const SqlOutcome outcome = execute(remove, nullptr);
    if (outcome)
        m_result.rows.removeAt(m_current);
    return outcome;
}

SqlOutcome SqlCommand::exec(const SqlStatement& statement, int* rowsAffected)
{
    const SqlOutcome connected = m_link.acquire();
    if (!connected)
        return connected;
    QSqlDatabase db = m_link.database();
    FetchedRows fetched;
    const SqlOutcome outcome = runStatement(db, statement, &fetched, m_link.odbcDialect());
    if (rowsAffected)
        *rowsAffected = outcome ? fetched.rowsAffected : 0;
    // On success only a per-statement connection closes; after a failure the connection always
    // closes.
    if (outcome)
        m_link.release();
    else
        m_link.releaseAfterFailure();
    return outcome;
}

SqlOutcome SqlCommand::execInTransaction(const QList<SqlStatement>& statements,
                                         QList<int>* rowsAffected)
{
    // Cleared first, so on failure the caller never sees counts from an earlier call; they are
    // filled only after commit succeeds.
    if (rowsAffected)
        rowsAffected->clear();
    const SqlOutcome connected = m_link.acquire();
    if (!connected)
        return connected;
    QSqlDatabase db = m_link.database();
    // Every failure path rolls back and closes the connection, so a kept-open link reconnects for
    // the next statement.
    auto fail = [&](const QString& error) {
        db.rollback();
        m_link.releaseAfterFailure();
        return SqlOutcome::failure(error);
    };
    if (!db.transaction())
        return fail(db.lastError().text());
    QList<int> counts;
    // An empty list still begins and commits a transaction, then returns success with no counts.
    for (const SqlStatement& statement : statements) {
        FetchedRows fetched;
        const SqlOutcome outcome = runStatement(db, statement, &fetched, m_link.odbcDialect());
        if (!outcome)
            return fail(outcome.error());
        counts.append(fetched.rowsAffected);
    }
    if (!db.commit())
        return fail(db.lastError().text());
    m_link.release();
    if (rowsAffected)
        *rowsAffected = counts;
    return SqlOutcome::success();
}

} // namespace kelvra
