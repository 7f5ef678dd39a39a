#pragma once

#include "common/PrintFrame.h"
#include "reports/HourlyLogModel.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

namespace kelvra {

// What every page of one hourly log print shares.
struct HourlyLogPrint
{
    QDate day;
    bool exceptionsOnly = false;
    QString footer; // the whole footer text
    QChar dateSeparator = u'/';
};

// The day as the page's subtitle: "mm/dd/yyyy" with the workstation's date separator.
QString printedDay(QDate day, QChar dateSeparator);

// The hour cell as printed: without the three blanks that centre it on the screen, so that
// "23 :00" ends left of the column's rule at 3.30 in.
QString printedHourCell(const QString& cell);

// One sensor's page: the top of the page, the footer at 9.00 in, the sensor block and the
// table of 24 hours. False when the device could not start a new sheet.
bool drawHourlyLogPage(ReportPrinter& printer, PrintCanvas& canvas, const HourlyLogPrint& print,
                       const HourlyLogPageData& page);

// A whole job, one page per sensor, in the printed font.
void drawHourlyLogPages(PrintCanvas& canvas, const DepartmentHeader& header,
                        const HourlyLogPrint& print, const QList<HourlyLogPageData>& pages);

} // namespace kelvra
