/*
 * Stands in for the program's dialogs in tests. Each message box is appended to a list and
 * answered from a queue, and each printer request points the printer at a PDF file instead of a
 * device. choosePrinter goes through setUpPrinter, so it raises the same counter and obeys the
 * same cancel switch as a plain printer dialog.
 */
#include "support/RecordingDialogs.h"

#include <QPrinter>

#include <utility>

namespace kelvra::test {

DialogAnswer RecordingDialogs::show(QWidget*, DialogKind kind, const QString& text,
                                    DialogButtons buttons)
{
    m_boxes.append({kind, text, buttons});
    // The action is moved out and cleared before it runs, so it fires for this one box only, and a
    // box that the action itself opens does not run it again.
    if (m_whileOpen)
        std::exchange(m_whileOpen, {})();
    // Answers are used in the order they were queued; once the queue is empty, every box gets Ok.
    return m_answers.isEmpty() ? DialogAnswer::Ok : m_answers.dequeue();
}

bool RecordingDialogs::useDefaultPrinter(QPrinter& printer)
{
    if (m_noDefaultPrinter)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_pdfPath);
    if (m_pageSize.isValid())
        printer.setPageSize(m_pageSize);
    return true;
}

PrinterChoice RecordingDialogs::choosePrinter(QWidget* parent, QPrinter& printer)
{
    if (!setUpPrinter(parent, printer))
        return PrinterChoice::Cancel;
    return m_choosePreview ? PrinterChoice::Preview : PrinterChoice::Print;
}

void RecordingDialogs::showPreview(QWidget*, QPrinter& printer,
                                   const std::function<void(QPrinter&)>& paint)
{
    ++m_previews;
    paint(printer);
}

bool RecordingDialogs::setUpPrinter(QWidget*, QPrinter& printer)
{
    ++m_printerDialogs;
    if (m_cancelPrinter)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_pdfPath);
    if (m_pageSize.isValid())
        printer.setPageSize(m_pageSize);
    return true;
}

QStringList RecordingDialogs::texts() const
{
    QStringList result;
    for (const Box& box : m_boxes)
        result.append(box.text);
    return result;
}

} // namespace kelvra::test
