#pragma once

#include "common/PrintFrame.h"
#include "reports/GraphPage.h"
#include "reports/HourlyGraphsModel.h"

#include <QList>
#include <QString>

namespace kelvra {

// What every page of one hourly graphs print shares.
struct HourlyGraphsPrint
{
    QString subtitle; // the day in the workstation's short date format
    QString footer;   // the whole footer text
    QChar decimalSign = u'.';
};

// One printed sensor: its values, its own day's chart and hour table.
struct HourlyGraphsPageData
{
    GraphSensor sensor;
    ChartPlot chart;
    HourTable table{};
    bool humidityShown = true; // "Humidity" ticked: the table shows humidity values
    bool manualEntry = false;
};

// One sensor's page. False when the device could not start a new sheet.
bool drawHourlyGraphsPage(ReportPrinter& printer, PrintCanvas& canvas,
                          const HourlyGraphsPrint& print, const HourlyGraphsPageData& page,
                          const ChartPainter& chart);

// A whole job, one page per sensor, in the printed font.
void drawHourlyGraphsPages(PrintCanvas& canvas, const DepartmentHeader& header,
                           const HourlyGraphsPrint& print, const QList<HourlyGraphsPageData>& pages,
                           const ChartPainter& chart);

} // namespace kelvra
