#pragma once

#include "reports/ExceptionReportModel.h"

namespace kelvra {

class ReportPrinter;
class PrintCanvas;
struct DepartmentHeader;

// One sensor's pages of the exception report, 41 rows a page, "Page n of m" on each, every
// page begun with the frame's page top and footer. `dateSeparator` writes the subtitle's
// "mm/dd/yyyy". False when the device could not start a new sheet.
bool printExceptionPages(ReportPrinter& printer, PrintCanvas& canvas, const ExceptionPageSet& set,
                         const QString& footer, QChar dateSeparator);

// A whole job: every sensor's pages in turn, under one department header.
void drawExceptionReportPages(PrintCanvas& canvas, const DepartmentHeader& header,
                              const QList<ExceptionPageSet>& sets, const QString& footer,
                              QChar dateSeparator);

} // namespace kelvra
