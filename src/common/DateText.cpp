/*
 * Builds the fixed date texts with QLocale::c(), so the digits and separators never follow the
 * workstation's regional settings. The derived helpers reuse dayKey and usDate by slicing or
 * patching their output.
 */
#include "common/DateText.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace kelvra {

QString dayKey(QDate day)
{
    return QLocale::c().toString(day, kDayKeyPattern);
}

QString monthKey(QDate day)
{
    // A day key begins with the four-digit year and the two-digit month, so its first six
    // characters are "yyyymm".
    return dayKey(day).left(6);
}

QString usDate(QDate day)
{
    return QLocale::c().toString(day, kUsDatePattern);
}

QString usDate(QDate day, QChar separator)
{
    // Indexes 2 and 5 are the two slashes of "MM/dd/yyyy". That pattern always yields the same
    // fixed width, so replacing by index hits them every time.
    QString text = usDate(day);
    text[2] = separator;
    text[5] = separator;
    return text;
}

QString minuteStamp(const QDateTime& at)
{
    return QLocale::c().toString(at, kMinuteStampPattern);
}

QString changeStamp(const QDateTime& at, const QString& userId)
{
    return minuteStamp(at) + QLatin1Char(' ') + userId;
}

QString dashedMinuteStamp(const QDateTime& at)
{
    return QLocale::c().toString(at, kDashedMinuteStampPattern);
}

QString pickerDateFormat(const QString& shortDateFormat)
{
    static const QRegularExpression years(QStringLiteral("y+"));
    QString format = shortDateFormat;
    // Every run of y becomes four, so "M/d/yy" becomes "M/d/yyyy", and a format that already has
    // "yyyy" stays the same.
    return format.replace(years, QStringLiteral("yyyy"));
}

QList<std::pair<QDate, QDate>> splitByYear(QDate first, QDate last)
{
    if (first > last)
        return {{first, last}};
    QList<std::pair<QDate, QDate>> years;
    for (int year = first.year(); year <= last.year(); ++year)
        years.append({std::max(first, QDate(year, 1, 1)), std::min(last, QDate(year, 12, 31))});
    return years;
}

} // namespace kelvra
