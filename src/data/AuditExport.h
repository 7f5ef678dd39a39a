#pragma once

#include "data/AuditTrail.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kelvra {

// The trail as the report command writes it: CSV (RFC 4180, UTF-8, a header line) and JSON
// (an array of objects), each row with its sequence number, time, origin, event, details
// and hash.
QByteArray auditCsv(const QList<AuditRow>& rows);
QByteArray auditJson(const QList<AuditRow>& rows);

// The details of a report run's audit row: its arguments (a password never is one) and its
// exit status.
QString reportRunDetails(const QStringList& arguments, int exitStatus);

} // namespace kelvra
