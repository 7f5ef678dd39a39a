/*
 * Holds the user-account rules that need no screen: the program names an access list may grant,
 * the "NAME|ID" entries of the user list and their order, the stored access-list text, the
 * required-field checks of Add and Update, the password box's placeholder logic, and the texts of
 * the audit rows. The user screen builds its list and checks through these helpers. PasswordBox
 * decides whether an update keeps the stored password or hashes new text. Two UserRecord values,
 * before and after, are compared to describe a change.
 */
#include "setup/UserAccountsModel.h"

#include "common/AccessList.h"
#include "common/FieldText.h"
#include "data/PasswordHash.h"

#include <algorithm>

namespace kelvra {

// Built once on the first call and returned by reference from then on.
const QStringList& loadProgramNames()
{
    static const QStringList names{
        AccessName::UserAccounts,        AccessName::CompanyRegistration,
        AccessName::ServerDatabaseAdmin, AccessName::ServerConfig,
        AccessName::SensorSetup,         AccessName::AlarmCallList,
        AccessName::SensorReadings,      AccessName::DailySignOut,
        AccessName::HourlyLogs,          AccessName::HourlyGraphs,
        AccessName::MonthlyLogs,         AccessName::MonthlyGraphs,
        AccessName::ExceptionReport,
    };
    return names;
}

// For example, name SMITH and ID 7 give "SMITH|7".
QString userEntry(const QString& name, const QString& id)
{
    return name + QLatin1Char('|') + id;
}

QString entryName(const QString& entry)
{
    return GetField(entry, QLatin1Char('|'), 1);
}

QString entryId(const QString& entry)
{
    return GetField(entry, QLatin1Char('|'), 2);
}

// A stable sort on a copy, case-insensitive by name and then by ID, so rows equal in both keep
// their input order; for example, (bob,2), (Alice,9), (BOB,1) give "Alice|9", "BOB|1", "bob|2".
QStringList sortedUserEntries(const QList<std::pair<QString, QString>>& rows)
{
    QList<std::pair<QString, QString>> ordered = rows;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        const int byName = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0;
    });
    QStringList entries;
    for (const auto& [name, id] : ordered)
        entries << userEntry(name, id);
    return entries;
}

// An empty list gives an empty string, and ["A","B"] gives "A" CR LF "B" CR LF, with the last line
// ending in CR LF too.
QString storedAccessList(const QStringList& lines)
{
    QString stored;
    for (const QString& line : lines)
        stored += line + QStringLiteral("\r\n");
    return stored;
}

// Fields are checked in a fixed order and only the first missing one is reported, so the focus
// goes to the topmost empty field; a default UserCheck means every check passed. Each test is
// isEmpty only.
UserCheck checkUser(const UserInput& input)
{
    if (input.userId.isEmpty())
        return {UserField::UserId, QStringLiteral("A USER ID IS REQUIRED")};
    if (input.userName.isEmpty())
        return {UserField::UserName, QStringLiteral("A USER NAME IS REQUIRED")};
    if (input.password.isEmpty())
        return {UserField::Password, QStringLiteral("A USER PASSWORD IS REQUIRED")};
    if (input.programs.isEmpty())
        return {UserField::Programs, QStringLiteral("ACCESS TO AT LEAST ONE PROGRAM IS REQUIRED")};
    return {};
}

// Resets the edit flag, so a later update keeps the stored value unless edited() is called first;
// any non-empty stored value shows as eight stars, and an empty one as an empty box.
QString PasswordBox::viewed(const QString& stored)
{
    m_stored = stored;
    m_hasStored = !stored.isEmpty();
    m_edited = false;
    return m_hasStored ? QString(8, QLatin1Char('*')) : QString();
}

// Afterwards holdsStoredPassword is false, so valueToStore hashes whatever the box holds.
void PasswordBox::cleared()
{
    m_stored.clear();
    m_hasStored = false;
    m_edited = false;
}

// An unedited placeholder returns the stored value unchanged, which keeps an older plain-text
// value as it was; otherwise the box text, even when empty, goes to hashPassword.
QString PasswordBox::valueToStore(const QString& boxText) const
{
    if (holdsStoredPassword())
        return m_stored;
    return hashPassword(boxText);
}

namespace {

QString yesNo(int flag)
{
    return flag != 0 ? QStringLiteral("yes") : QStringLiteral("no");
}

QString quotedText(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString accessText(const QString& stored)
{
    return parseAccessList(stored).join(QStringLiteral(", "));
}

QString whoAndWhom(const QString& by, const QString& userId)
{
    return QStringLiteral("by %1; user ID %2").arg(by, userId);
}

} // namespace

// For example, ADMIN adding ID 7 named Ann with flags 1 and 0 gives: by ADMIN; user ID 7;
// USER_NAME "Ann"; ACCESS_LIST ...; STATUS_FLAG yes; OK_TO_SIGN no.
QString userAddedDetails(const QString& by, const UserRecord& added)
{
    return whoAndWhom(by, added.userId) +
           QStringLiteral("; USER_NAME %1; ACCESS_LIST %2; STATUS_FLAG %3; OK_TO_SIGN %4")
               .arg(quotedText(added.userName), accessText(added.accessList),
                    yesNo(added.statusFlag), yesNo(added.okToSign));
}

// Lists only the fields that differ; the flags compare as zero or non-zero, so a change from 1 to
// 2 is not listed.
QString userChangedDetails(const QString& by, const UserRecord& before, const UserRecord& after)
{
    QStringList changes;
    if (before.userName != after.userName)
        changes << QStringLiteral("USER_NAME %1 -> %2")
                       .arg(quotedText(before.userName), quotedText(after.userName));
    if (before.storedPassword != after.storedPassword)
        changes << QStringLiteral("USER_PASSWORD");
    const QStringList oldAccess = parseAccessList(before.accessList);
    const QStringList newAccess = parseAccessList(after.accessList);
    // Access lists compare after parsing: added names get "+" and removed names get "-", so [A,B]
    // to [B,C] gives "+C, -A"; when no name was added or removed, "reordered" is written.
    if (oldAccess != newAccess) {
        QStringList steps;
        for (const QString& name : newAccess)
            if (!oldAccess.contains(name))
                steps << QStringLiteral("+") + name;
        for (const QString& name : oldAccess)
            if (!newAccess.contains(name))
                steps << QStringLiteral("-") + name;
        if (steps.isEmpty())
            steps << QStringLiteral("reordered");
        changes << QStringLiteral("ACCESS_LIST ") + steps.join(QStringLiteral(", "));
    }
    if ((before.statusFlag != 0) != (after.statusFlag != 0))
        changes << QStringLiteral("STATUS_FLAG %1 -> %2")
                       .arg(yesNo(before.statusFlag), yesNo(after.statusFlag));
    if ((before.okToSign != 0) != (after.okToSign != 0))
        changes << QStringLiteral("OK_TO_SIGN %1 -> %2")
                       .arg(yesNo(before.okToSign), yesNo(after.okToSign));
    // With no difference at all, the text ends in "changed: nothing".
    return whoAndWhom(by, after.userId) + QStringLiteral("; changed: ") +
           (changes.isEmpty() ? QStringLiteral("nothing") : changes.join(QStringLiteral("; ")));
}

// Only who, whom and the user name are given.
QString userDeletedDetails(const QString& by, const UserRecord& deleted)
{
    return whoAndWhom(by, deleted.userId) +
           QStringLiteral("; USER_NAME %1").arg(quotedText(deleted.userName));
}

} // namespace kelvra
