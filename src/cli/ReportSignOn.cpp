#include "cli/ReportSignOn.h"

#include "common/AccessList.h"
#include "data/PasswordHash.h"
#include "shell/LocalUserQueries.h"
#include "shell/SignOnRules.h"

namespace kelvra::cli {

ReportSignOn signOnForReport(Tdf& df, const QString& userId, const QString& password,
                             const QString& accessName)
{
    ReportSignOn result;
    if (password.isEmpty()) {
        result.message = QStringLiteral("A PASSWORD IS REQURIED");
        return result;
    }
    LocalUser user;
    const SqlOutcome read = findLocalUser(df, userId, user);
    if (!read) {
        result.outcome = ReportSignOn::Outcome::Unreadable;
        result.message = QStringLiteral("The local user table could not be read: ") + read.error();
        return result;
    }
    const SignOnCheck check = checkSignOn(user, password);
    // The first administrator's word signs on only in the window, which then demands a change.
    if (check.verdict == SignOnVerdict::NoMatch) {
        result.message = invalidCombinationText();
        return result;
    }
    if (check.storeNewHash)
        (void)storePassword(df, userId, hashPassword(password));
    if (check.verdict == SignOnVerdict::NotActive) {
        result.message = userNotActiveText();
        return result;
    }
    if (check.verdict == SignOnVerdict::MustChangePassword) {
        result.message = mustChangePasswordText();
        return result;
    }
    if (!accessListGrants(parseAccessList(user.accessList), accessName)) {
        result.message = accessNotAuthorizedText();
        return result;
    }
    result.outcome = ReportSignOn::Outcome::Granted;
    result.userName = user.userName;
    return result;
}

} // namespace kelvra::cli
