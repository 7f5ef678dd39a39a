#pragma once

#include <QString>

namespace kelvra {
class Tdf;
}

namespace kelvra::cli {

// The sign-on of a report run: the same checks as the main window's sign-on (the password
// against its hash, an active user, a password the window would force to change), then the
// report's access name. The one place to add further sign-on rules for the command.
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

ReportSignOn signOnForReport(Tdf& df, const QString& userId, const QString& password,
                             const QString& accessName);

} // namespace kelvra::cli
