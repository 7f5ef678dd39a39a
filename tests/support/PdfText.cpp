/*
 * Runs the pdftotext command on a PDF and reads back its output. pdfText returns the raw text,
 * pdfPages parses the -bbox HTML into words with boxes grouped by page, and the find helpers and
 * wordBox search those words in order.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace kelvra::test {

QString pdfText(const QString& pdf, const QStringList& options)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), QStringList(options)
                                                     << pdf << QStringLiteral("-"));
    // If the process has not finished within twenty seconds, or never started, the result is an
    // empty string, which pdfPages turns into no pages.
    if (!pdftotext.waitForFinished(20000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QList<QList<PdfWord>> pdfPages(const QString& pdf)
{
    const QString html = pdfText(pdf, {QStringLiteral("-bbox")});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<QList<PdfWord>> pages;
    // The text before the first "<page " is the HTML head, so it is dropped, and each remaining
    // chunk is one page in document order.
    for (const QString& page : html.split(QStringLiteral("<page ")).mid(1)) {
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

const PdfWord* findWordContaining(const QList<PdfWord>& words, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.text.contains(text))
            return &w;
    return nullptr;
}

// Pages are searched in order, so a match on an earlier page wins.
QRectF wordBox(const QList<QList<PdfWord>>& pages, const QString& text)
{
    for (const QList<PdfWord>& words : pages)
        if (const PdfWord* w = findWord(words, text))
            return w->box;
    return {};
}

} // namespace kelvra::test
