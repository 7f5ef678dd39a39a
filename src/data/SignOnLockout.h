#pragma once

#include "data/AuditTrail.h"
#include "data/SqlOutcome.h"

#include <QDateTime>
#include <QString>

namespace kelvra {

class Clock;
class Tdf;

// Consecutive failed sign-ons that lock a user ID, and for how long.
inline constexpr int signOnFailureLimit = 5;
inline constexpr int signOnLockMinutes = 15;

inline const QString accountLockedText = QStringLiteral("ACCOUNT LOCKED - TRY AGAIN LATER");

// One user ID's count of consecutive failures, and the end of its lock (invalid: none).
struct SignOnFailures
{
    int failures = 0;
    QDateTime lockedUntil;
};

// The lockout rules, without storage.
bool isLockedAt(const SignOnFailures& state, const QDateTime& now);
// The state after one more failure at `now`: the fifth in a row locks the ID for 15 minutes;
// once a lock has run out the count starts again.
SignOnFailures afterFailure(const SignOnFailures& state, const QDateTime& now);

// The counts in the settings database, so a restart keeps them. User IDs compare without
// regard to case, as at sign-on.
SqlOutcome readSignOnFailures(Tdf& df, const QString& userId, SignOnFailures* state);
SqlOutcome writeSignOnFailures(Tdf& df, const QString& userId, const SignOnFailures& state);
SqlOutcome clearSignOnFailures(Tdf& df, const QString& userId);

// Sign-on as both the window and the report command apply it: the lock checked before the
// password, failures counted and successes clearing the count, each written with its audit
// row in one transaction. Writing is best effort: a settings database that cannot be written
// does not keep anybody out (the caller's own sign-on reads it first).
class SignOnGuard
{
public:
    SignOnGuard(Tdf& df, AuditTrail& audit, const Clock& clock);

    // True when the ID is locked now; the refusal is recorded. The caller then shows
    // accountLockedText and checks no password.
    bool refuseIfLocked(const QString& userId);
    // A wrong password, an unknown ID, or a user not active (`counts` false: the password
    // was right). Returns true when this failure locked the ID.
    bool failed(const QString& userId, const QString& reason, bool counts = true);
    // The password was right: the count is cleared. `change` (statements on the settings
    // database, e.g. marking the user signed on) runs in the same transaction.
    SqlOutcome succeeded(const QString& userId, const QString& details = {},
                         const std::function<SqlOutcome()>& change = {});

private:
    Tdf& m_df;
    AuditTrail& m_audit;
    const Clock& m_clock;
};

} // namespace kelvra
