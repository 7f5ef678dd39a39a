/*
 * Signs a user on for one report run and then checks the report's access name. It returns a
 * ReportSignOn that is Granted only when every step passes. The steps run in a fixed order: empty
 * password, lockout, reading the local user, the password check, the active and must-change
 * verdicts, then the access list. Each refusal returns at once with its message, and the
 * SignOnGuard writes the failures and the success to the audit trail.
 */
#include "cli/ReportSignOn.h"

#include "common/AccessList.h"
#include "common/LocalUserQueries.h"
#include "common/SignOnRules.h"
#include "data/AuditTrail.h"
#include "data/PasswordHash.h"
#include "data/SignOnLockout.h"

namespace kelvra::cli {

ReportSignOn signOnForReport(Tdf& df, AuditTrail& audit, const Clock& clock, const QString& userId,
                             const QString& password, const QString& accessName)
{
    ReportSignOn result;
    // An empty password is refused before the guard exists, so it neither records a failure nor
    // counts towards a lock.
    if (password.isEmpty()) {
        result.message = QStringLiteral("A PASSWORD IS REQURIED");
        return result;
    }
    SignOnGuard guard(df, audit, clock);
    // A locked ID is refused before its row is read or its password compared, so even the right
    // password does not get through.
    if (guard.refuseIfLocked(userId)) {
        result.message = accountLockedText;
        return result;
    }
    LocalUser user;
    const SqlOutcome read = findLocalUser(df, userId, user);
    // Only a failed read gives Unreadable. An unknown ID goes on to the check below with
    // user.found false, which the NoMatch branch reads.
    if (!read) {
        result.outcome = ReportSignOn::Outcome::Unreadable;
        result.message = QStringLiteral("The local user table could not be read: ") + read.error();
        return result;
    }
    const SignOnCheck check = checkSignOn(user, password);
    // The first administrator's word signs on only in the window, which then demands a change.
    if (check.verdict == SignOnVerdict::NoMatch) {
        // The audit note tells an unknown ID apart from a wrong password, while the message shown
        // is the same for both.
        guard.failed(userId, user.found ? QStringLiteral("wrong password (report command)")
                                        : QStringLiteral("unknown user ID (report command)"));
        result.message = invalidCombinationText();
        return result;
    }
    // The hash is replaced as soon as the password is known to be right, before the active and
    // change checks, and a failed store does not stop the sign-on.
    if (check.storeNewHash)
        (void)storePassword(df, userId, hashPassword(password));
    // The password was right in both cases below: not failures that count towards a lock.
    if (check.verdict == SignOnVerdict::NotActive) {
        guard.failed(userId, QStringLiteral("user not active (report command)"), false);
        result.message = userNotActiveText();
        return result;
    }
    if (check.verdict == SignOnVerdict::MustChangePassword) {
        guard.failed(userId,
                     QStringLiteral("password must be changed in the window (report command)"),
                     false);
        result.message = mustChangePasswordText();
        return result;
    }
    // The command never marks the user signed on: that flag is the window's session.
    (void)guard.succeeded(userId, QStringLiteral("report command"));
    // Access is checked only after the success is recorded, so a refusal here follows a counted
    // success and is logged as a refused menu access instead.
    if (!accessListGrants(parseAccessList(user.accessList), accessName)) {
        (void)audit.append({userId, AuditEvent::menuAccessRefused,
                            accessName + QStringLiteral(" (report command)")});
        result.message = accessNotAuthorizedText();
        return result;
    }
    // userName is filled only on a grant, and every refusal leaves it empty.
    result.outcome = ReportSignOn::Outcome::Granted;
    result.userName = user.userName;
    return result;
}

} // namespace kelvra::cli
