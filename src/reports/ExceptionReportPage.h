#pragma once

#include "reports/ExceptionReportModel.h"

namespace kelvra {

class ReportPrinter;
class PrintCanvas;

// One sensor's pages of the exception report, 41 rows a page, "Page n of m" on each, every
// page begun with the frame's page top and footer. `dateSeparator` writes the subtitle's
// "mm/dd/yyyy". False when the device could not start a new sheet.
bool printExceptionPages(ReportPrinter& printer, PrintCanvas& canvas, const ExceptionPageSet& set,
                         const QString& footer, QChar dateSeparator);

} // namespace kelvra
