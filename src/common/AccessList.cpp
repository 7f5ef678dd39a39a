/*
 * Holds the fixed list of access names, splits a stored access list into lines and matches a
 * screen's name against them.
 */
#include "common/AccessList.h"

namespace kelvra {

const QStringList& allAccessNames()
{
    // Built once on the first call and returned by reference, so every caller shares one list.
    static const QStringList names{AccessName::UserAccounts,        AccessName::CompanyRegistration,
                                   AccessName::ServerDatabaseAdmin, AccessName::ServerConfig,
                                   AccessName::SensorSetup,         AccessName::AlarmCallList,
                                   AccessName::SensorReadings,      AccessName::DailySignOut,
                                   AccessName::HourlyLogs,          AccessName::MonthlyLogs,
                                   AccessName::MonthlyGraphs,       AccessName::ExceptionReport,
                                   AccessName::HourlyGraphs};
    return names;
}

QStringList parseAccessList(const QString& stored)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(line);
            line.clear();
            // A CR directly followed by LF is one line end, and skipping the LF keeps CR LF from
            // adding an empty line. Example: "A\r\nB" gives A and B, while "A\r\rB" gives A, an
            // empty line and B.
            if (c == QLatin1Char('\r') && i + 1 < stored.size() &&
                stored.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            line.append(c);
        }
    }
    // A last line without an end is kept. An empty stored text gives no lines, and a trailing line
    // end adds no empty line.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

bool accessListGrants(const QStringList& accessList, const QString& accessName)
{
    // Whole lines are compared, so a line with extra spaces does not grant the name.
    for (const QString& line : accessList)
        if (line.compare(accessName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString accessNotAuthorizedText()
{
    return QStringLiteral("ACCESS NOT AUTHORIZED!");
}

} // namespace kelvra
