/*
 * Runs pdftotext -bbox on a PDF and parses its HTML into the words of each page, with their boxes
 * in points. findWord then picks the first exact match from one page's words.
 */
#include "support/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>

namespace kelvra::test {

QList<QList<PdfWord>> pdfPages(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", pdf, "-"});
    // A run that is not done within ten seconds, or never starts, gives an empty list of pages.
    if (!pdftotext.waitForFinished(10000))
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<QList<PdfWord>> pages;
    // The first chunk holds only the header before any page, so it is skipped.
    for (const QString& page : html.split("<page ").mid(1)) {
        QList<PdfWord> words;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            words.append({m.captured(5),
                          QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        pages.append(words);
    }
    return pages;
}

const PdfWord* findWord(const QList<PdfWord>& words, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

} // namespace kelvra::test
