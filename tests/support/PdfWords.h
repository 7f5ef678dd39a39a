#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace kelvra::test {

// A word of a PDF page with its box in points, as `pdftotext -bbox` reads it back.
struct PdfWord
{
    QString text;
    QRectF box;
};

// The words of each page; empty when the file cannot be read.
QList<QList<PdfWord>> pdfPages(const QString& pdf);
const PdfWord* findWord(const QList<PdfWord>& words, const QString& text);

} // namespace kelvra::test
