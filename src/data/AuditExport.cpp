/*
 * Serialises audit rows for the report command as CSV or indented JSON, and builds the details
 * text of a report run. CSV lines end in CRLF, with fields in header order. A field is quoted only
 * when it holds a comma, quote, CR or LF. Report arguments are joined by spaces; an empty
 * argument, or one holding a space or quote, is wrapped in quotes with its quotes
 * backslash-escaped.
 */
#include "data/AuditExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelvra {

namespace {

QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') &&
        !bytes.contains('\n'))
        return bytes;
    // Inner quotes are doubled: the text say "hi" becomes "say ""hi""" in the file.
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

QString argumentText(const QString& argument)
{
    // An empty argument becomes "" so it still shows as an argument, and a b becomes "a b".
    if (!argument.isEmpty() && !argument.contains(QLatin1Char(' ')) &&
        !argument.contains(QLatin1Char('"')))
        return argument;
    QString quotedArgument = argument;
    quotedArgument.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + quotedArgument + QLatin1Char('"');
}

} // namespace

QByteArray auditCsv(const QList<AuditRow>& rows)
{
    QByteArray out = "seq,utc,workstation,system_user,program_user,event,details,hash\r\n";
    for (const AuditRow& row : rows) {
        // The sequence number is written as a bare number and never quoted; every text field goes
        // through csvField.
        const QList<QByteArray> fields{QByteArray::number(row.seq), csvField(row.atUtc),
                                       csvField(row.workstation),   csvField(row.systemUser),
                                       csvField(row.programUser),   csvField(row.event),
                                       csvField(row.details),       csvField(row.hash)};
        out += fields.join(',') + "\r\n";
    }
    return out;
}

QByteArray auditJson(const QList<AuditRow>& rows)
{
    QJsonArray array;
    for (const AuditRow& row : rows)
        array.append(QJsonObject{{"seq", row.seq},
                                 {"utc", row.atUtc},
                                 {"workstation", row.workstation},
                                 {"system_user", row.systemUser},
                                 {"program_user", row.programUser},
                                 {"event", row.event},
                                 {"details", row.details},
                                 {"hash", row.hash}});
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QString reportRunDetails(const QStringList& arguments, int exitStatus)
{
    QStringList parts;
    for (const QString& argument : arguments)
        parts << argumentText(argument);
    return parts.join(QLatin1Char(' ')) + QStringLiteral("; exit status ") +
           QString::number(exitStatus);
}

} // namespace kelvra
