#pragma once

#include <QString>

#include <functional>
#include <optional>

class QPrinter;

class QWidget;

namespace kelvra {

class Dialogs;
class PrintCanvas;

enum class PrintResult
{
    Cancelled,
    Failed,
    Sent,
    Previewed
};

// One print job: the printer dialog (its "Print to File" writes a PDF at 600 dpi; its Preview
// button shows the pages on the screen at 600 dpi), the pages drawn by `drawPages`, then
// "SENT TO PRINTER" — or, when the printer cannot start or finish, an error box with the
// reason and never "SENT TO PRINTER". Cancelling says nothing.
// Why a printer's painter could not begin, in words for the operator.
QString whyPrinterCannotStart(const QPrinter& printer);

PrintResult runPrintJob(QWidget* parent, Dialogs& dialogs,
                        const std::function<void(PrintCanvas&)>& drawPages);

// Writes the pages to a PDF file as the printer dialog's "Print to File" does, on Letter paper at
// 600 dpi, without a dialog; the reason in words when it could not, none when it was written.
std::optional<QString> writePdfFile(const QString& path,
                                    const std::function<void(PrintCanvas&)>& drawPages);

} // namespace kelvra
