#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace kelvra {

// One field of the alarm call list and the CALLLIST column it shows.
struct CallListField
{
    QString control;
    QString column;
};

// Every field, in the order View fills them: persons, modem device, sound file, numbers,
// e-mail addresses, the change stamp.
const QList<CallListField>& callListFields();

// The text of each field for a row; `column` reads a column (NULL as empty text).
QList<std::pair<QString, QString>>
callListShown(const std::function<QString(const QString& column)>& column);

// The messages of the window.
inline constexpr const char* noCallList = "NO INFORMATION STORED";
inline constexpr const char* openCallListFailed = "Open Calllist: ";
inline constexpr const char* viewFailed = "Error in View: ";
inline constexpr const char* departmentsOpenFailed = "Error in Loading Depts: ";

// The connecting indicator at the end of a View that found its list: 85, a second, 100,
// a second, then hidden.
struct IndicatorStep
{
    int percent = 0;
    int waitMs = 0;
};
QList<IndicatorStep> callListFinish();

} // namespace kelvra
