#pragma once

#include "common/PrintFrame.h"
#include "reports/MonthlyLogModel.h"

#include <QChar>
#include <QList>
#include <QString>

namespace kelvra {

// What every page of one monthly log print shares.
struct MonthlyLogPrint
{
    QString year;  // the year box's text
    QString month; // the month box's text, "01" to "12"
    MonthlyLogOptions options;
    QString footer; // the whole footer text
    QChar decimalSign = u'.';
};

// One printed sensor: its values and its own month.
struct MonthlyLogPageData
{
    QString sensorId;
    MonthlySensor sensor;
    DayTable days{};
};

// One sensor's page: the top of the page with the footer, the sensor block and the table of
// 31 days. False when the device could not start a new sheet.
bool drawMonthlyLogPage(ReportPrinter& printer, PrintCanvas& canvas, const MonthlyLogPrint& print,
                        const MonthlyLogPageData& page);

// A whole job, one page per sensor, in the printed font.
void drawMonthlyLogPages(PrintCanvas& canvas, const DepartmentHeader& header,
                         const MonthlyLogPrint& print, const QList<MonthlyLogPageData>& pages);

} // namespace kelvra
