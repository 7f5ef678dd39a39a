#pragma once

#include <QString>

namespace kelvra {
class AuditTrail;
class Clock;
class Tdf;
} // namespace kelvra

namespace kelvra::cli {

// The sign-on of a report run: the same checks as the main window's sign-on (the password
// against its hash, an active user, a password the window would force to change), then the
// report's access name. The lockout applies as in the window: a locked ID is refused before its
// password is looked at, failures count towards the lock and a right password clears the count,
// each recorded in the audit trail. The first administrator's bootstrap word never signs on here.
struct ReportSignOn
{
    enum class Outcome
    {
        Granted,
        Refused,   // sign-on refused or access not authorized
        Unreadable // the local user table could not be read
    };
    Outcome outcome = Outcome::Refused;
    QString message;  // the refusal in the system's own words, or the error
    QString userName; // the signed-on user's name
};

ReportSignOn signOnForReport(Tdf& df, AuditTrail& audit, const Clock& clock, const QString& userId,
                             const QString& password, const QString& accessName);

} // namespace kelvra::cli
