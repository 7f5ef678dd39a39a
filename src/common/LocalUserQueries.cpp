/*
 * Reads and writes the local USERS table through the single shared AdoView dataset of a Tdf. Each
 * function opens its statement, works on the first row if there is one, and closes the view before
 * returning, even after a failure, so the next call finds the view free. Outcomes from OpenSql and
 * PostRow are passed back, so a database error reaches the caller unchanged.
 */
#include "common/LocalUserQueries.h"

#include "common/SignOnRules.h"
#include "data/DataAccess.h"
#include "data/Tdf.h"

namespace kelvra {

namespace {

SqlStatement userRow(const QString& userId)
{
    // The ID goes through quoted() instead of being pasted into the statement raw.
    return SqlStatement(" Select * from USERS Where USER_ID = ") << quoted(userId);
}

SqlOutcome setLogIn(Tdf& df, const QString& userId, int value)
{
    Dataset& view = df.AdoView;
    SqlOutcome outcome =
        OpenSql(view, SqlStatement(" Select LOG_IN from USERS Where USER_ID = ") << quoted(userId));
    // A missing user is not an error here: nothing is written, and the outcome of the open is
    // returned.
    if (outcome && !AtEnd(view)) {
        EditRow(view);
        WriteField(view, QStringLiteral("LOG_IN"), value);
        outcome = PostRow(view);
    }
    CloseSql(view);
    return outcome;
}

} // namespace

SqlOutcome findLocalUser(Tdf& df, const QString& userId, LocalUser& user)
{
    // The user is reset first, so the caller never sees fields from an earlier lookup when the ID
    // is not found or the read fails; found stays false in those cases.
    user = LocalUser{};
    Dataset& view = df.AdoView;
    const SqlOutcome outcome = OpenSql(view, userRow(userId));
    if (outcome && !AtEnd(view)) {
        user.found = true;
        user.userId = ReadField(view, QStringLiteral("USER_ID")).asText();
        user.userName = ReadField(view, QStringLiteral("USER_NAME")).asText();
        user.storedPassword = ReadField(view, QStringLiteral("USER_PASSWORD")).asText();
        user.accessList = ReadField(view, QStringLiteral("ACCESS_LIST")).asText();
        user.statusFlag = int(ReadField(view, QStringLiteral("status_flag")).asInt());
        user.okToSign = int(ReadField(view, QStringLiteral("OK_TO_SIGN")).asInt());
    }
    CloseSql(view);
    return outcome;
}

SqlOutcome storePassword(Tdf& df, const QString& userId, const QString& storedPassword,
                         const QString& changed)
{
    Dataset& view = df.AdoView;
    SqlOutcome outcome = OpenSql(view, userRow(userId));
    // Unlike setLogIn, an unknown ID is turned into a failure that names it.
    if (outcome && AtEnd(view))
        outcome = SqlOutcome::failure(QStringLiteral("No user ") + userId);
    if (outcome) {
        EditRow(view);
        WriteField(view, QStringLiteral("USER_PASSWORD"), storedPassword);
        // An empty stamp leaves the CHANGED column as it was.
        if (!changed.isEmpty())
            WriteField(view, QStringLiteral("CHANGED"), changed);
        outcome = PostRow(view);
    }
    CloseSql(view);
    return outcome;
}

SqlOutcome markSignedOn(Tdf& df, const QString& userId)
{
    return setLogIn(df, userId, 1);
}

SqlOutcome markSignedOff(Tdf& df, const QString& userId)
{
    return setLogIn(df, userId, 0);
}

bool hasNoLocalUsers(Tdf& df)
{
    Dataset& view = df.AdoView;
    // A failed open counts as not empty, so a table that cannot be read never reports itself as
    // empty.
    const bool empty = OpenSql(view, SqlStatement(" Select USER_ID from USERS")) && AtEnd(view);
    CloseSql(view);
    return empty;
}

FirstAdministrator addFirstAdministrator(Tdf& df, const QString& userId,
                                         const QString& storedPassword, const QString& changed)
{
    Dataset& view = df.AdoView;
    if (!OpenSql(view, SqlStatement(" Select * from USERS"))) {
        CloseSql(view);
        return FirstAdministrator::Failed;
    }
    // The empty check and the append use the same open dataset, so the row is added only to a
    // table just seen empty.
    if (!AtEnd(view)) {
        CloseSql(view);
        return FirstAdministrator::NotEmpty;
    }
    AppendRow(view);
    WriteField(view, QStringLiteral("USER_ID"), userId);
    WriteField(view, QStringLiteral("USER_NAME"), QStringLiteral("Server Admin"));
    WriteField(view, QStringLiteral("USER_PASSWORD"), storedPassword);
    WriteField(view, QStringLiteral("SIGNATURE"), QString());
    WriteField(view, QStringLiteral("OK_TO_SIGN"), -1);
    WriteField(view, QStringLiteral("STATUS_FLAG"), 1);
    // The new administrator is written signed on, with the same LOG_IN value that markSignedOn
    // writes.
    WriteField(view, QStringLiteral("LOG_IN"), 1);
    WriteField(view, QStringLiteral("CHANGED"), changed);
    WriteField(view, QStringLiteral("ACCESS_LIST"), firstAdministratorAccessText());
    const SqlOutcome outcome = PostRow(view);
    CloseSql(view);
    return outcome ? FirstAdministrator::Added : FirstAdministrator::Failed;
}

} // namespace kelvra
