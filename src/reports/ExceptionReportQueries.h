#pragma once

#include "data/BranchStatement.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

namespace kelvra {

// The sensor row that View reads first.
BranchStatement exceptionSensorQuery(const QString& department, const QString& sensorId);

// The sensor's alarm events of a range of days, newest first. DATE is a "mm/dd/yyyy" text,
// which compares month first, so the range is asked for one calendar year at a time, newest
// year first, each held to its year; `separator` is the workstation's date separator.
QList<BranchStatement> exceptionEventQueries(const QString& department, const QString& sensorId,
                                             QDate first, QDate last, QChar separator);

} // namespace kelvra
