/*
 * Keeps a hash-chained audit trail in the AUDIT table of the local settings database, with a head
 * file beside it holding the row count and last hash. appendWith begins an immediate transaction,
 * runs the optional change, and reads the last row and the head file. If they disagree, it inserts
 * a mismatch marker row before the new row, then rewrites the head and commits. Any failure rolls
 * back and, once the head was rewritten, restores the old head. verifyAuditRows walks rows in SEQ
 * order checking numbering, hashes, markers and the head, and verify reads rows and head under one
 * lock.
 */
#include "data/AuditTrail.h"

#include "common/Clock.h"
#include "data/StatementRunner.h"
#include "data/Tdf.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace kelvra {

namespace {

// It is 64 hex digits long, like a SHA-256 digest, so the head of an empty trail passes
// parseAuditHead's length check.
const QString zeroHash = QString(64, QLatin1Char('0'));

// The prefix counts UTF-8 bytes, not characters, so a one-character field "é" is written as "2:é"
// followed by a newline.
void addField(QByteArray& content, const QString& field)
{
    const QByteArray bytes = field.toUtf8();
    content += QByteArray::number(bytes.size());
    content += ':';
    content += bytes;
    content += '\n';
}

// Columns are matched by name without regard to case. A column that is absent gives an empty text,
// and so SEQ 0.
AuditRow rowFrom(const QVariantList& values, const QStringList& columns)
{
    auto text = [&](const char* name) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return values.value(i).toString();
        return QString();
    };
    AuditRow row;
    row.seq = text("SEQ").toLongLong();
    row.atUtc = text("AT_UTC");
    row.workstation = text("WORKSTATION");
    row.systemUser = text("SYSTEM_USER");
    row.programUser = text("PROGRAM_USER");
    row.event = text("EVENT");
    row.details = text("DETAILS");
    row.hash = text("HASH");
    return row;
}

// An absent text is stored as an empty one, never as NULL.
SqlValue text(const QString& value)
{
    return quoted(value.isNull() ? QStringLiteral("") : value);
}

SqlStatement insertRow(const AuditRow& row)
{
    return SqlStatement("Insert into AUDIT (SEQ, AT_UTC, WORKSTATION, SYSTEM_USER, PROGRAM_USER, "
                        "EVENT, DETAILS, HASH) Values (")
           << SqlValue{QVariant(row.seq)} << ", " << text(row.atUtc) << ", "
           << text(row.workstation) << ", " << text(row.systemUser) << ", " << text(row.programUser)
           << ", " << text(row.event) << ", " << text(row.details) << ", " << text(row.hash) << ")";
}

// The caller's list is cleared only after the statement succeeds; on failure it keeps what it
// held.
SqlOutcome readRows(QSqlDatabase& db, const SqlStatement& statement, QList<AuditRow>* rows)
{
    FetchedRows fetched;
    const SqlOutcome outcome = runStatement(db, statement, &fetched);
    if (!outcome)
        return outcome;
    rows->clear();
    for (const QVariantList& values : std::as_const(fetched.rows))
        rows->append(rowFrom(values, fetched.columns));
    return outcome;
}

// Raw transaction control: Qt's own transaction() begins a deferred transaction, which
// lets two writers read the same last row before either writes.
bool runControl(QSqlDatabase& db, const QString& text, QString* error)
{
    QSqlQuery query(db);
    if (query.exec(text))
        return true;
    // The error text is filled only when the caller passes somewhere to put it.
    if (error)
        *error = query.lastError().text();
    return false;
}

QString systemUserName()
{
#ifdef Q_OS_UNIX
    // The account the program runs as, whatever the environment says.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    // This fallback is reached only when no password entry names the effective user.
    return qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

QString auditNotWrittenText(const QString& error)
{
    return QStringLiteral("AUDIT TRAIL NOT WRITTEN - NOTHING CHANGED\r\n") + error;
}

AuditOrigin AuditOrigin::fromSystem()
{
    return {QSysInfo::machineHostName(), systemUserName()};
}

QString AuditCheck::message() const
{
    if (intact)
        return QStringLiteral("AUDIT TRAIL INTACT: %1 ROWS").arg(rowCount);
    return QStringLiteral("AUDIT TRAIL BROKEN: ") + problem;
}

QString auditGenesisHash()
{
    return zeroHash;
}

// The fields are hashed in this fixed order, and the row's own hash is left out. Reordering or
// adding a field would make every stored row fail verification.
QString auditRowHash(const QString& previousHash, const AuditRow& row)
{
    QByteArray content;
    addField(content, previousHash);
    addField(content, QString::number(row.seq));
    addField(content, row.atUtc);
    addField(content, row.workstation);
    addField(content, row.systemUser);
    addField(content, row.programUser);
    addField(content, row.event);
    addField(content, row.details);
    return QString::fromLatin1(
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

AuditCheck verifyAuditRows(const QList<AuditRow>& rows, const std::optional<AuditHead>& head)
{
    AuditCheck check;
    check.rowCount = rows.size();
    // Marks the check broken at `row` and returns a copy, so each failure below ends the walk at
    // the first fault.
    auto broken = [&check](qint64 row, QString problem) {
        check.intact = false;
        check.firstBadRow = row;
        check.problem = std::move(problem);
        return check;
    };
    QString previous = auditGenesisHash();
    qint64 expected = 1;
    for (const AuditRow& row : rows) {
        // Rows 1, 2, 4 give "ROW 3 IS MISSING" with firstBadRow 3. Rows 1, 2, 2 give "ROW 2 IS OUT
        // OF ORDER", but firstBadRow is the expected 3.
        if (row.seq != expected)
            return broken(expected, row.seq > expected
                                        ? QStringLiteral("ROW %1 IS MISSING").arg(expected)
                                        : QStringLiteral("ROW %1 IS OUT OF ORDER").arg(row.seq));
        if (auditRowHash(previous, row) != row.hash)
            return broken(row.seq, QStringLiteral("ROW %1 DOES NOT MATCH THE CHAIN").arg(row.seq));
        // A marker row breaks the trail even when its hash is valid, so a recorded mismatch stays
        // reported for good.
        if (row.event == auditMismatchEvent)
            return broken(row.seq, QStringLiteral("ROW %1 RECORDS A TRAIL THAT NO LONGER MATCHED "
                                                  "ITS HEAD: %2")
                                       .arg(row.seq)
                                       .arg(row.details));
        previous = row.hash;
        ++expected;
    }
    const qint64 count = rows.size();
    // Without a head, only an empty trail passes.
    if (!head) {
        if (count == 0)
            return check;
        return broken(0, QStringLiteral("THE HEAD FILE IS MISSING OR UNREADABLE"));
    }
    // A head counting 5 over 3 rows reports row 4 as missing.
    if (head->count > count)
        return broken(count + 1, QStringLiteral("ROW %1 IS MISSING: THE HEAD COUNTS %2 ROWS")
                                     .arg(count + 1)
                                     .arg(head->count));
    // A head counting 3 over 5 rows reports row 4 as not in the head.
    if (head->count < count)
        return broken(head->count + 1,
                      QStringLiteral("ROW %1 IS NOT IN THE HEAD, WHICH COUNTS %2 ROWS")
                          .arg(head->count + 1)
                          .arg(head->count));
    // With equal counts, the last row's hash must match; for an empty trail the head must hold the
    // genesis hash, otherwise row 0 is reported.
    if (head->hash != previous)
        return broken(count, QStringLiteral("ROW %1 DOES NOT MATCH THE HEAD").arg(count));
    return check;
}

QString auditHeadText(const AuditHead& head)
{
    return QString::number(head.count) + QLatin1Char(' ') + head.hash + QLatin1Char('\n');
}

std::optional<AuditHead> parseAuditHead(const QString& text)
{
    // Trimming drops the newline auditHeadText adds. Splitting on single spaces means any extra
    // blank gives more than two parts and is rejected. The hash is checked only for length.
    const QStringList parts = text.trimmed().split(QLatin1Char(' '));
    if (parts.size() != 2)
        return std::nullopt;
    bool ok = false;
    const qint64 count = parts[0].toLongLong(&ok);
    if (!ok || count < 0 || parts[1].size() != 64)
        return std::nullopt;
    return AuditHead{count, parts[1]};
}

AuditTrail::AuditTrail(Tdf& df, const Clock& clock, AuditOrigin origin)
    : m_df(df), m_clock(clock), m_origin(std::move(origin))
{
}

QString AuditTrail::headPathFor(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    // completeBaseName drops only the last suffix, so "a.b.db" keeps its head in "a.b.audit-head".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".audit-head"));
}

QString AuditTrail::headPath() const
{
    return headPathFor(m_df.databasePath());
}

QString AuditTrail::utcText(const QDateTime& moment)
{
    // The text is fixed-width and in UTC, so comparing texts, as list does, compares moments.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

std::optional<AuditHead> AuditTrail::readHead() const
{
    QFile file(headPath());
    // A missing or unreadable file gives nullopt, the same as a file whose text is not a head.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseAuditHead(QString::fromLatin1(file.readAll()));
}

SqlOutcome AuditTrail::writeHead(const AuditHead& head)
{
    // Written whole under another name and renamed over the old one, so a reader never sees
    // half a head; only the owner may read or change it.
    const QString path = headPath();
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly))
        return SqlOutcome::failure(file.errorString() + QStringLiteral(": ") + temporary);
    // Applied again because a leftover ".new" file keeps its old permissions when opened.
    file.setPermissions(ownerOnly);
    const QByteArray text = auditHeadText(head).toLatin1();
    if (file.write(text) != text.size() || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        QFile::remove(temporary);
        return SqlOutcome::failure(error + QStringLiteral(": ") + temporary);
    }
#ifdef Q_OS_UNIX
    ::fsync(file.handle());
#endif
    // The data is flushed, and on Unix synced, before the rename, so the new name never points at
    // unwritten content. If the rename fails, the temporary is removed and the old head is left
    // untouched.
    file.close();
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return SqlOutcome::failure(QStringLiteral("Cannot replace ") + path);
    }
    return SqlOutcome::success();
}

SqlOutcome AuditTrail::restoreHead(const std::optional<QByteArray>& previous)
{
    // With no earlier head file, restoring means removing the head just written.
    if (!previous) {
        QFile::remove(headPath());
        return SqlOutcome::success();
    }
    const std::optional<AuditHead> head = parseAuditHead(QString::fromLatin1(*previous));
    // An earlier head that did not parse cannot be rewritten, so the newly written head stays in
    // place.
    if (!head)
        return SqlOutcome::failure(QStringLiteral("Cannot restore ") + headPath());
    return writeHead(*head);
}

SqlOutcome AuditTrail::append(const AuditEntry& entry)
{
    return appendWith(entry, {});
}

SqlOutcome AuditTrail::appendWith(const AuditEntry& entry,
                                  const std::function<SqlOutcome()>& change)
{
    SqlOutcome outcome = m_df.openLocalDatabase();
    if (!outcome)
        return outcome;
    QSqlDatabase db = m_df.ADOConnection1.database();
    QString error;
    // Waits for another writer as long as the connection's busy time-out allows.
    if (!runControl(db, QStringLiteral("BEGIN IMMEDIATE"), &error))
        return SqlOutcome::failure(error);
    // The head file's raw bytes as found, kept so a failure after the head is rewritten can put
    // them back.
    std::optional<QByteArray> previousHead;
    bool headWritten = false;
    // The connection is fetched afresh because `change` may have closed it. The head is restored
    // only when it was already rewritten, which is only when COMMIT fails.
    auto fail = [&](const QString& why) {
        QSqlDatabase current = m_df.ADOConnection1.database();
        if (current.isOpen())
            runControl(current, QStringLiteral("ROLLBACK"), nullptr);
        if (headWritten)
            (void)restoreHead(previousHead);
        return SqlOutcome::failure(why);
    };

    if (change) {
        outcome = change();
        if (!outcome)
            return fail(outcome.error());
        // A failed statement may have closed the link, and with it the transaction.
        db = m_df.ADOConnection1.database();
        if (!db.isOpen())
            return fail(QStringLiteral("The settings database was closed"));
    }

    QList<AuditRow> last;
    outcome = readRows(db, SqlStatement("Select * from AUDIT Order by SEQ Desc Limit 1"), &last);
    if (!outcome)
        return fail(outcome.error());
    // An empty table counts as 0 rows ending in the genesis hash.
    const AuditHead found =
        last.isEmpty() ? AuditHead{0, auditGenesisHash()} : AuditHead{last[0].seq, last[0].hash};
    if (QFile headFile(headPath()); headFile.open(QIODevice::ReadOnly))
        previousHead = headFile.readAll();
    const std::optional<AuditHead> head =
        previousHead ? parseAuditHead(QString::fromLatin1(*previousHead)) : std::nullopt;

    const QString at = utcText(m_clock.now());
    QList<AuditRow> rows;
    // Only a first append, with no head file and no rows, skips the comparison. For example, a
    // deleted head file over 10 rows gives a marker as row 11 with details "head: none; trail: 10
    // rows ending …", and the entry becomes row 12. A head file that exists but does not parse
    // also gives a marker.
    const bool fresh = !previousHead && found.count == 0;
    if (!fresh && head != found) {
        // The trail was changed behind the program's back: say so in the chain itself before
        // going on, so that chaining onto the changed trail does not hide it.
        AuditRow marker{
            .seq = found.count + 1,
            .atUtc = at,
            .workstation = m_origin.workstation,
            .systemUser = m_origin.systemUser,
            .programUser = entry.programUser,
            .event = auditMismatchEvent,
            .details =
                QStringLiteral("head: %1; trail: %2 rows ending %3")
                    .arg(head ? QStringLiteral("%1 rows ending %2").arg(head->count).arg(head->hash)
                              : QStringLiteral("none"))
                    .arg(found.count)
                    .arg(found.hash),
            .hash = {}};
        rows.append(marker);
    }
    // rows.size() is 1 when a marker precedes, so the entry takes found.count + 2.
    rows.append(AuditRow{.seq = found.count + rows.size() + 1,
                         .atUtc = at,
                         .workstation = m_origin.workstation,
                         .systemUser = m_origin.systemUser,
                         .programUser = entry.programUser,
                         .event = entry.event,
                         .details = entry.details,
                         .hash = {}});
    QString previous = found.hash;
    // Each hash chains on the one computed just before, so the marker and the entry link to each
    // other and to the last stored row.
    for (AuditRow& row : rows) {
        row.hash = auditRowHash(previous, row);
        previous = row.hash;
        outcome = runStatement(db, insertRow(row), nullptr);
        if (!outcome)
            return fail(outcome.error());
    }
    // The head changes while the lock is held, so the next writer reads this one.
    outcome = writeHead(AuditHead{rows.last().seq, rows.last().hash});
    if (!outcome)
        return fail(outcome.error());
    headWritten = true;
    // A failed COMMIT rolls back the rows, and fail puts the old head back.
    if (!runControl(db, QStringLiteral("COMMIT"), &error))
        return fail(error);
    return SqlOutcome::success();
}

// The bounds are compared as utcText strings and the range is half-open: a row at exactly toUtc is
// left out.
SqlOutcome AuditTrail::list(const QDateTime& fromUtc, const QDateTime& toUtc, QList<AuditRow>* rows)
{
    SqlOutcome outcome = m_df.openLocalDatabase();
    if (!outcome)
        return outcome;
    QSqlDatabase db = m_df.ADOConnection1.database();
    return readRows(db,
                    SqlStatement("Select * from AUDIT Where AT_UTC >= ")
                        << quoted(utcText(fromUtc)) << " And AT_UTC < " << quoted(utcText(toUtc))
                        << " Order by SEQ",
                    rows);
}

SqlOutcome AuditTrail::readAll(QList<AuditRow>* rows)
{
    SqlOutcome outcome = m_df.openLocalDatabase();
    if (!outcome)
        return outcome;
    QSqlDatabase db = m_df.ADOConnection1.database();
    return readRows(db, SqlStatement("Select * from AUDIT Order by SEQ"), rows);
}

AuditCheck AuditTrail::verify()
{
    QList<AuditRow> rows;
    // Rows and head are read together under the write lock, so no append falls between.
    SqlOutcome outcome = m_df.openLocalDatabase();
    QSqlDatabase db = m_df.ADOConnection1.database();
    QString error;
    // When opening failed, no BEGIN is tried and the open error is reported.
    if (outcome && !runControl(db, QStringLiteral("BEGIN IMMEDIATE"), &error))
        outcome = SqlOutcome::failure(error);
    if (outcome) {
        outcome = readAll(&rows);
        const std::optional<AuditHead> head = readHead();
        // Nothing was written, so the rollback only ends the transaction and releases the lock.
        runControl(db, QStringLiteral("ROLLBACK"), nullptr);
        if (outcome)
            return verifyAuditRows(rows, head);
    }
    // readable false tells an unreadable trail apart from a broken chain; firstBadRow stays 0.
    AuditCheck check;
    check.intact = false;
    check.readable = false;
    check.problem = QStringLiteral("THE TRAIL CANNOT BE READ: ") + outcome.error();
    return check;
}

} // namespace kelvra
