#pragma once

#include "data/SqlOutcome.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kelvra {

class Clock;
class Tdf;

// Where the program runs: the workstation's host name and the operating-system user.
struct AuditOrigin
{
    QString workstation;
    QString systemUser;
    static AuditOrigin fromSystem();
};

// What one audit row says: who did it in the program, what happened and its details
// (never a password or a password hash).
struct AuditEntry
{
    QString programUser;
    QString event;
    QString details;
};

// A stored row of the trail.
struct AuditRow
{
    qint64 seq = 0;
    QString atUtc; // "yyyy-MM-ddTHH:mm:ss.zzzZ"
    QString workstation;
    QString systemUser;
    QString programUser;
    QString event;
    QString details;
    QString hash; // SHA-256 in hex over the previous row's hash and this row's content
};

// The chain's head as kept beside the settings database: how many rows and the last hash.
struct AuditHead
{
    qint64 count = 0;
    QString hash;
    friend bool operator==(const AuditHead&, const AuditHead&) = default;
};

// The result of checking the whole trail.
struct AuditCheck
{
    bool intact = true;
    qint64 rowCount = 0;
    // The first row that does not match (0 when the fault is not one row's, such as a
    // missing head); for a cut trail the first row the head counts that is gone.
    qint64 firstBadRow = 0;
    QString problem;
    // False when the trail itself could not be read: nothing is known about the chain.
    bool readable = true;
    // One line for an operator: "AUDIT TRAIL INTACT: n ROWS" or the problem.
    QString message() const;
};

// The hash before the first row.
QString auditGenesisHash();
// The hash of a row chained onto the previous row's hash. Every field is length-prefixed,
// so no two different rows hash the same text.
QString auditRowHash(const QString& previousHash, const AuditRow& row);
// Checks rows read in SEQ order against their hashes and the head (none: no head file).
AuditCheck verifyAuditRows(const QList<AuditRow>& rows, const std::optional<AuditHead>& head);

// The head file's text and its reading; nullopt when the text is not a head.
QString auditHeadText(const AuditHead& head);
std::optional<AuditHead> parseAuditHead(const QString& text);

// The events the program records.
namespace AuditEvent {
inline const QString signOnSucceeded = QStringLiteral("SIGN-ON SUCCEEDED");
inline const QString signOnFailed = QStringLiteral("SIGN-ON FAILED");
inline const QString signOnLocked = QStringLiteral("SIGN-ON REFUSED: ACCOUNT LOCKED");
inline const QString forcedPasswordChange = QStringLiteral("FORCED PASSWORD CHANGE");
inline const QString passwordChanged = QStringLiteral("PASSWORD CHANGED");
inline const QString signedOff = QStringLiteral("SIGNED OFF");
inline const QString menuAccessRefused = QStringLiteral("MENU ACCESS REFUSED");
inline const QString userAdded = QStringLiteral("PROGRAM USER ADDED");
inline const QString userChanged = QStringLiteral("PROGRAM USER CHANGED");
inline const QString userDeleted = QStringLiteral("PROGRAM USER DELETED");
inline const QString companyRecordChanged = QStringLiteral("COMPANY RECORD CHANGED");
inline const QString serverSettingsTested = QStringLiteral("SERVER SETTINGS TESTED");
inline const QString serverSettingsSaved = QStringLiteral("SERVER SETTINGS SAVED");
inline const QString serverDeletionStarted = QStringLiteral("SERVER DELETION STARTED");
inline const QString serverDeletionFinished = QStringLiteral("SERVER DELETION FINISHED");
inline const QString reportRun = QStringLiteral("REPORT RUN");
} // namespace AuditEvent

// The box shown when a change is refused because its audit row could not be written.
QString auditNotWrittenText(const QString& error);

// The event of a row written when the trail no longer matched its head (rows cut, removed
// or changed at the end, or the head file gone): the evidence stays in the chain.
inline const QString auditMismatchEvent = QStringLiteral("AUDIT TRAIL MISMATCH");

// The tamper-evident audit trail in the local settings database. Every append runs in one
// BEGIN IMMEDIATE transaction, so two programs writing at once (the window and the report
// command) queue behind each other and never fork the chain; the head is written while the
// transaction holds the lock.
class AuditTrail
{
public:
    AuditTrail(Tdf& df, const Clock& clock, AuditOrigin origin = AuditOrigin::fromSystem());

    // Appends one row.
    SqlOutcome append(const AuditEntry& entry);
    // Runs `change` (statements on the settings database) and appends the row in the same
    // transaction: both take effect, or neither.
    SqlOutcome appendWith(const AuditEntry& entry, const std::function<SqlOutcome()>& change);

    // The rows written from `fromUtc` up to, not including, `toUtc`, in their order.
    SqlOutcome list(const QDateTime& fromUtc, const QDateTime& toUtc, QList<AuditRow>* rows);
    // Every row in SEQ order.
    SqlOutcome readAll(QList<AuditRow>* rows);
    // Checks the whole chain and the head.
    AuditCheck verify();

    QString headPath() const;
    // "Database/sensordb.db" keeps its head in "Database/sensordb.audit-head".
    static QString headPathFor(const QString& databasePath);
    std::optional<AuditHead> readHead() const;

    static QString utcText(const QDateTime& moment);

private:
    SqlOutcome writeHead(const AuditHead& head);
    SqlOutcome restoreHead(const std::optional<QByteArray>& previous);

    Tdf& m_df;
    const Clock& m_clock;
    AuditOrigin m_origin;
};

} // namespace kelvra
