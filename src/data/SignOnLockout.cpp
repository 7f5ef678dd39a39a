/*
 * Keeps a per-user count of consecutive failed sign-ons in the SIGN_ON_FAILURES table of the local
 * settings database, and applies a timed lock once the limit is reached. isLockedAt and
 * afterFailure decide the state without storage, while the read, write and clear functions persist
 * it. SignOnGuard joins them to the audit trail. Each state change is written inside appendWith,
 * so the audit row and the table change go together, and the write is repeated alone when that
 * transaction fails. Lock ends are stored as UTC text.
 */
#include "data/SignOnLockout.h"

#include "common/Clock.h"
#include "data/StatementRunner.h"
#include "data/Tdf.h"

namespace kelvra {

namespace {

// Opens the local database first; when it is already open this returns at once. Every storage call
// therefore still works after the connection was closed elsewhere.
SqlOutcome run(Tdf& df, const SqlStatement& statement, FetchedRows* rows)
{
    SqlOutcome outcome = df.openLocalDatabase();
    if (!outcome)
        return outcome;
    QSqlDatabase db = df.ADOConnection1.database();
    return runStatement(db, statement, rows);
}

QString lockText(const QDateTime& until)
{
    // No lock is stored and shown as empty text, which readSignOnFailures reads back as no lock.
    return until.isValid() ? AuditTrail::utcText(until) : QString();
}

} // namespace

bool isLockedAt(const SignOnFailures& state, const QDateTime& now)
{
    // The lock ends exactly at lockedUntil, because from that moment now is no longer earlier.
    return state.lockedUntil.isValid() && now < state.lockedUntil;
}

SignOnFailures afterFailure(const SignOnFailures& state, const QDateTime& now)
{
    // A lock that has run out leaves a fresh count.
    SignOnFailures next =
        state.lockedUntil.isValid() && !isLockedAt(state, now) ? SignOnFailures{} : state;
    ++next.failures;
    // Only a state without a lock gets one, so failures during a lock never extend it. Example:
    // the fifth failure at 10:00 UTC locks until 10:15.
    if (next.failures >= signOnFailureLimit && !next.lockedUntil.isValid())
        next.lockedUntil = now.toUTC().addSecs(qint64(signOnLockMinutes) * 60);
    return next;
}

SqlOutcome readSignOnFailures(Tdf& df, const QString& userId, SignOnFailures* state)
{
    *state = SignOnFailures{};
    FetchedRows rows;
    const SqlOutcome outcome =
        run(df,
            SqlStatement("Select FAILURES, LOCKED_UNTIL from SIGN_ON_FAILURES Where USER_ID = ")
                << quoted(userId),
            &rows);
    if (outcome && !rows.rows.isEmpty()) {
        state->failures = rows.rows[0].value(0).toInt();
        const QString until = rows.rows[0].value(1).toString();
        if (!until.isEmpty())
            state->lockedUntil = QDateTime::fromString(until, Qt::ISODateWithMs);
    }
    return outcome;
}

SqlOutcome writeSignOnFailures(Tdf& df, const QString& userId, const SignOnFailures& state)
{
    // With "Insert or Replace", SQLite replaces a row that conflicts on a unique key instead of
    // failing.
    return run(df,
               SqlStatement("Insert or Replace into SIGN_ON_FAILURES (USER_ID, FAILURES, "
                            "LOCKED_UNTIL) Values (")
                   << quoted(userId) << ", " << SqlValue{QVariant(state.failures)} << ", "
                   << quoted(lockText(state.lockedUntil)) << ")",
               nullptr);
}

SqlOutcome clearSignOnFailures(Tdf& df, const QString& userId)
{
    return run(df, SqlStatement("Delete from SIGN_ON_FAILURES Where USER_ID = ") << quoted(userId),
               nullptr);
}

SignOnGuard::SignOnGuard(Tdf& df, AuditTrail& audit, const Clock& clock)
    : m_df(df), m_audit(audit), m_clock(clock)
{
}

bool SignOnGuard::refuseIfLocked(const QString& userId)
{
    SignOnFailures state;
    // A state that cannot be read counts as unlocked, so a broken settings database refuses nobody
    // here.
    if (!readSignOnFailures(m_df, userId, &state) || !isLockedAt(state, m_clock.now()))
        return false;
    (void)m_audit.append(
        {userId, AuditEvent::signOnLocked,
         QStringLiteral("user ID %1; locked until %2").arg(userId, lockText(state.lockedUntil))});
    return true;
}

// With counts false only the audit row is written, and the stored count is left as it was.
bool SignOnGuard::failed(const QString& userId, const QString& reason, bool counts)
{
    QString details = QStringLiteral("user ID %1; %2").arg(userId, reason);
    if (!counts) {
        (void)m_audit.append({userId, AuditEvent::signOnFailed, details});
        return false;
    }
    SignOnFailures state;
    (void)readSignOnFailures(m_df, userId, &state);
    const SignOnFailures next = afterFailure(state, m_clock.now());
    // True only when this failure set a new lock. A state that was already locked keeps its
    // lockedUntil, so later failures during the lock report false.
    const bool locks = next.lockedUntil.isValid() && !state.lockedUntil.isValid();
    details += QStringLiteral("; failure %1 of %2").arg(next.failures).arg(signOnFailureLimit);
    if (locks)
        details += QStringLiteral("; locked until ") + lockText(next.lockedUntil);
    // The new count is written inside the audit transaction; if that fails, it is written again
    // below without the audit row.
    const SqlOutcome written = m_audit.appendWith({userId, AuditEvent::signOnFailed, details}, [&] {
        return writeSignOnFailures(m_df, userId, next);
    });
    // The lock does not depend on the trail: without it the count is still kept.
    if (!written)
        (void)writeSignOnFailures(m_df, userId, next);
    return locks;
}

SqlOutcome SignOnGuard::succeeded(const QString& userId, const QString& details,
                                  const std::function<SqlOutcome()>& change)
{
    const QString text = details.isEmpty() ? QStringLiteral("user ID ") + userId
                                           : QStringLiteral("user ID %1; %2").arg(userId, details);
    const SqlOutcome written = m_audit.appendWith({userId, AuditEvent::signOnSucceeded, text}, [&] {
        // The count is cleared first, and change runs only if that succeeded; its outcome becomes
        // the transaction's.
        SqlOutcome outcome = clearSignOnFailures(m_df, userId);
        if (outcome && change)
            outcome = change();
        return outcome;
    });
    // If the audited transaction failed, the clear and change still run on their own. The audited
    // attempt's failure is what is returned.
    if (!written) {
        (void)clearSignOnFailures(m_df, userId);
        if (change)
            (void)change();
    }
    return written;
}

} // namespace kelvra
