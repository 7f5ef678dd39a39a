#pragma once

#include "common/PrintFrame.h"
#include "reports/GraphPage.h"
#include "reports/MonthlyGraphsModel.h"

#include <QList>
#include <QString>

namespace kelvra {

// What every page of one monthly graphs print shares.
struct MonthlyGraphsPrint
{
    QString year;   // the year box's text
    QString month;  // the month box's text, "01" to "12"
    QString footer; // the whole footer text
    QChar decimalSign = u'.';
};

// One printed sensor: its values, its own month's chart and day table.
struct MonthlyGraphsPageData
{
    GraphSensor sensor;
    ChartPlot chart;
    DayTable days{};
};

// One sensor's page. False when the device could not start a new sheet.
bool drawMonthlyGraphsPage(ReportPrinter& printer, PrintCanvas& canvas,
                           const MonthlyGraphsPrint& print, const MonthlyGraphsPageData& page,
                           const ChartPainter& chart);

// A whole job, one page per sensor, in the printed font.
void drawMonthlyGraphsPages(PrintCanvas& canvas, const DepartmentHeader& header,
                            const MonthlyGraphsPrint& print,
                            const QList<MonthlyGraphsPageData>& pages, const ChartPainter& chart);

} // namespace kelvra
