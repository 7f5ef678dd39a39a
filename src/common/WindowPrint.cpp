/*
 * Prints a grab of a window's on-screen pixels. windowImageRect works out where the image lands on
 * the page, and paintWindowImage draws it on a QPrinter. The two public entry points differ only
 * in how the printer is picked. printWindowImage takes the default printer or asks for one;
 * printWindowImageChoosingPrinter shows the printer dialog, sets 600 dpi for PDF output and
 * preview, and paints a preview through a callback. In both, the image is grabbed before any
 * dialog opens.
 */
#include "common/WindowPrint.h"

#include "common/Dialogs.h"
#include "common/PrintJob.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

namespace kelvra {

QRect windowImageRect(QSize imageSize, int screenDpi, QRect page, int printerDpi, PrintScale scale)
{
    if (imageSize.isEmpty() || page.isEmpty())
        return {};
    double factor = 0.0;
    const double fit = std::min(double(page.width()) / imageSize.width(),
                                double(page.height()) / imageSize.height());
    if (scale == PrintScale::FitToPage)
        factor = fit;
    else
        factor = std::min(fit, double(printerDpi) / std::max(screenDpi, 1));
    const QSize size(int(imageSize.width() * factor), int(imageSize.height() * factor));
    // The image is centred horizontally and kept at the top of the page.
    return {page.left() + (page.width() - size.width()) / 2, page.top(), size.width(),
            size.height()};
}

namespace {

bool paintWindowImage(const QPixmap& image, int screenDpi, QPrinter& printer, PrintScale scale)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Only the size of the paintable area is used; the target is placed from origin (0, 0).
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect target = windowImageRect(image.size(), screenDpi, QRect(QPoint(0, 0), page.size()),
                                         printer.resolution(), scale);
    painter.drawPixmap(target, image);
    return painter.end();
}

} // namespace

bool printWindowImage(QWidget& window, PrintScale scale, Dialogs& dialogs)
{
    const QPixmap image = window.grab();
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs.useDefaultPrinter(printer) && !dialogs.setUpPrinter(&window, printer))
        return false;
    return paintWindowImage(image, window.logicalDpiX(), printer, scale);
}

bool printWindowImageChoosingPrinter(QWidget& window, PrintScale scale, Dialogs& dialogs)
{
    const QPixmap image = window.grab();
    const int screenDpi = window.logicalDpiX();
    QPrinter printer(QPrinter::HighResolution);
    const PrinterChoice choice = dialogs.choosePrinter(&window, printer);
    if (choice == PrinterChoice::Cancel)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat || choice == PrinterChoice::Preview)
        printer.setResolution(600);
    if (choice == PrinterChoice::Preview) {
        dialogs.showPreview(&window, printer, [&](QPrinter& target) {
            (void)paintWindowImage(image, screenDpi, target, scale);
        });
        // A preview always reports false.
        return false;
    }
    if (!paintWindowImage(image, screenDpi, printer, scale)) {
        dialogs.error(&window, QStringLiteral("NOT PRINTED: ") + whyPrinterCannotStart(printer));
        return false;
    }
    return true;
}

} // namespace kelvra
