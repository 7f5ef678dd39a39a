/*
 * Writes the server connection settings into the local SERVER table and renders them as text for
 * the audit trail. Saving opens the whole table in the settings dataset, edits the row it lands on
 * or appends one when the table is empty, then posts and closes. The dataset is closed on every
 * path, including a failed open.
 */
#include "data/ServerSettingsStore.h"

#include "common/DateText.h"

#include "data/DataAccess.h"
#include "data/Tdf.h"

#include <QRegularExpression>

namespace kelvra {

SqlOutcome saveServerSettings(Tdf& df, const ServerSettings& s, const QString& signedOnUser,
                              const QDateTime& now)
{
    Dataset& view = df.AdoView;
    SqlOutcome outcome = OpenSql(view, SqlStatement(" Select * from SERVER"));
    if (!outcome) {
        CloseSql(view);
        return outcome;
    }
    // An empty table marks the first save, which appends a row and records "Admin" in WHO.
    // Otherwise the row the dataset opened on is edited and WHO records the signed-on user.
    const bool first = AtEnd(view);
    if (first)
        AppendRow(view);
    else
        EditRow(view);
    WriteField(view, QStringLiteral("ADDRESS"), s.address);
    WriteField(view, QStringLiteral("USERNAME"), s.user);
    WriteField(view, QStringLiteral("PASS"), s.password);
    WriteField(view, QStringLiteral("DBNAME"), s.database);
    WriteField(view, QStringLiteral("persistinfo"), s.persistSecurityInfo);
    WriteField(view, QStringLiteral("sqlProvider"), s.provider);
    WriteField(view, QStringLiteral("sqlDataType"), s.dataTypeCompatibility);
    WriteField(view, QStringLiteral("sqlSecurity"), s.integratedSecurity);
    WriteField(view, QStringLiteral("marsconn"), s.marsConnection);
    WriteField(view, QStringLiteral("userconnect"), s.customConnect);
    WriteField(view, QStringLiteral("TYPE"), s.type);
    WriteField(view, QStringLiteral("WHO"), first ? QStringLiteral("Admin") : signedOnUser);
    WriteField(view, QStringLiteral("CHANGED"), dashedMinuteStamp(now));
    // The caller sees the outcome of the post; the close that follows does not change it.
    outcome = PostRow(view);
    CloseSql(view);
    return outcome;
}

QString serverSettingsDetails(const ServerSettings& s)
{
    // Matches "password=" or "pwd=" in any case, with spaces allowed around "=", and keeps the key
    // in group 1. The value is either a braced value, which may hold ";", or everything up to the
    // next ";". Example: "Server=x;PWD={a;b};" becomes "Server=x;PWD=***;". Being static, it is
    // compiled once.
    static const QRegularExpression secret(
        QStringLiteral("((?:password|pwd)\\s*=\\s*)(\\{[^}]*\\}|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString custom = s.customConnect;
    custom.replace(secret, QStringLiteral("\\1***"));
    // The password field is never among the parts.
    QStringList parts{QStringLiteral("type ") + s.type, QStringLiteral("address ") + s.address,
                      QStringLiteral("database ") + s.database, QStringLiteral("user ") + s.user};
    // Only the two SQL Server types add the OLE DB options and the masked custom string. Example:
    // a mySQL row gives "type mySQL; address h; database d; user u".
    if (s.type == QLatin1String("SQL 2000") || s.type == QLatin1String("SQL 2005")) {
        parts << QStringLiteral("provider ") + s.provider
              << QStringLiteral("integrated security ") + s.integratedSecurity
              << QStringLiteral("data type compatibility ") + s.dataTypeCompatibility
              << QStringLiteral("MARS ") + s.marsConnection
              << QStringLiteral("persist security info ") + s.persistSecurityInfo;
        if (!custom.isEmpty())
            parts << QStringLiteral("custom string ") + custom;
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace kelvra
