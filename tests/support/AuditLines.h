#pragma once

#include "data/AuditTrail.h"
#include "data/Tdf.h"

#include <QSqlQuery>
#include <QStringList>

namespace kelvra::test {

// Each row of the audit trail as "user | event | details".
inline QStringList auditLines(AuditTrail& audit)
{
    QList<AuditRow> rows;
    if (!audit.readAll(&rows))
        return {QStringLiteral("<unreadable>")};
    QStringList lines;
    for (const AuditRow& row : rows)
        lines << row.programUser + QStringLiteral(" | ") + row.event + QStringLiteral(" | ") +
                     row.details;
    return lines;
}

// From now on no audit row can be written to this settings database.
inline bool refuseAuditRows(Tdf& df)
{
    if (!df.openLocalDatabase())
        return false;
    QSqlQuery query(df.ADOConnection1.database());
    return query.exec(QStringLiteral("CREATE TRIGGER refuse_audit BEFORE INSERT ON AUDIT BEGIN "
                                     "SELECT RAISE(ABORT, 'audit refused'); END"));
}

} // namespace kelvra::test
