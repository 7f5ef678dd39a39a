#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kelvra::test {

// A word of a PDF page as pdftotext -bbox reads it back, its box in points.
struct PdfWord
{
    QString text;
    QRectF box;
};

// The PDF's text as pdftotext gives it with `options` ("-bbox", "-layout"); empty when it
// cannot be read.
QString pdfText(const QString& pdf, const QStringList& options = {});

// The words of each page.
QList<QList<PdfWord>> pdfPages(const QString& pdf);

// The first word that is exactly `text`, or that contains it; null when none does.
const PdfWord* findWord(const QList<PdfWord>& words, const QString& text);
const PdfWord* findWordContaining(const QList<PdfWord>& words, const QString& text);

// The box of the first word that is exactly `text` on any page; a null box when none is.
QRectF wordBox(const QList<QList<PdfWord>>& pages, const QString& text);

} // namespace kelvra::test
