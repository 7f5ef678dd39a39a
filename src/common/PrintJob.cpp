/*
 * Runs print jobs. runPrintJob lets the user pick a printer or a preview, then hands a
 * PainterCanvas over the chosen QPrinter to the caller's drawPages, and reports each outcome
 * through Dialogs. writePdfFile does the same straight into a Letter-size PDF, with no dialogs.
 * Both open the painter before drawing and check end() and the printer state afterwards, turning a
 * failure into a message from whyPrinterCannotStart or into a fixed text.
 */
#include "common/PrintJob.h"

#include "common/Dialogs.h"
#include "common/PainterCanvas.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace kelvra {

QString whyPrinterCannotStart(const QPrinter& printer)
{
    // For a PDF, the likeliest cause is named in order: no file name, then a missing folder,
    // otherwise the file itself.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QFileInfo file(printer.outputFileName());
        const QFileInfo folder(file.absolutePath());
        if (printer.outputFileName().isEmpty())
            return QStringLiteral("No file was named for the PDF.");
        if (!folder.isDir())
            return QStringLiteral("The folder %1 does not exist.").arg(folder.absoluteFilePath());
        return QStringLiteral("The file %1 cannot be written.").arg(file.absoluteFilePath());
    }
    return QStringLiteral("The printer %1 cannot be started.").arg(printer.printerName());
}

PrintResult runPrintJob(QWidget* parent, Dialogs& dialogs,
                        const std::function<void(PrintCanvas&)>& drawPages)
{
    QPrinter printer(QPrinter::HighResolution);
    const PrinterChoice choice = dialogs.choosePrinter(parent, printer);
    if (choice == PrinterChoice::Cancel)
        return PrintResult::Cancelled;
    // A file and the preview keep the resolution the pages were laid out for, so raw-dot
    // offsets land where they do on paper; a real printer keeps its own.
    if (printer.outputFormat() == QPrinter::PdfFormat || choice == PrinterChoice::Preview)
        printer.setResolution(600);
    if (choice == PrinterChoice::Preview) {
        // The preview pages are drawn inside this callback, against the printer the preview passes
        // in; if the painter cannot start there, nothing is drawn.
        dialogs.showPreview(parent, printer, [&drawPages](QPrinter& target) {
            QPainter painter;
            if (!painter.begin(&target))
                return;
            PainterCanvas canvas(painter, target);
            drawPages(canvas);
        });
        return PrintResult::Previewed;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs.error(parent, QStringLiteral("NOT PRINTED: ") + whyPrinterCannotStart(printer));
        return PrintResult::Failed;
    }
    PainterCanvas canvas(painter, printer);
    drawPages(canvas);
    // Success is reported only when end() succeeds and the printer state is neither Error nor
    // Aborted; otherwise the pages may not all have reached the printer.
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted) {
        dialogs.error(parent, QStringLiteral("NOT PRINTED: the printer did not finish the job."));
        return PrintResult::Failed;
    }
    dialogs.plain(parent, QStringLiteral("SENT TO PRINTER"));
    return PrintResult::Sent;
}

// Returns no value when the file is complete, or a message saying why it is not.
std::optional<QString> writePdfFile(const QString& path,
                                    const std::function<void(PrintCanvas&)>& drawPages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setResolution(600);
    QPainter painter;
    if (!painter.begin(&printer))
        return whyPrinterCannotStart(printer);
    PainterCanvas canvas(painter, printer);
    drawPages(canvas);
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return QStringLiteral("The PDF %1 could not be finished.").arg(path);
    return std::nullopt;
}

} // namespace kelvra
