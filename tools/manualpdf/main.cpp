// manualpdf OUTPUT.pdf CHAPTER.md...
// Renders the chapters of the manual, one after another, to a Letter PDF: every chapter
// starts on a new page, pictures are shrunk to the width of the text, pages are numbered.
// The chapters lie in one folder; pictures are named relative to it.

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

// QTextDocument lays pictures out in units of a 96-dpi screen.
constexpr qreal layoutDpi = 96.0;
constexpr qreal pageMarginMm = 20.0;

QString readText(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Every picture keeps its proportions and fits the text width; a missing one stops the build.
bool fitPictures(QTextDocument& manual, const QString& folder, qreal textWidth, qreal maxHeight,
                 QString* error)
{
    struct Picture
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    for (QTextBlock block = manual.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.append({it.fragment().position(), it.fragment().length(),
                                 it.fragment().charFormat().toImageFormat()});
    for (Picture& picture : pictures) {
        const QString name = picture.format.name();
        const QString path = QFileInfo(folder + u'/' + name).absoluteFilePath();
        const QImage image(path);
        if (image.isNull()) {
            *error = QStringLiteral("cannot read the picture ") + path;
            return false;
        }
        manual.addResource(QTextDocument::ImageResource, QUrl(name), image);
        // No picture takes more than half a page, so that a printed page shown as a
        // picture leaves room for its text.
        const qreal scale = std::min({1.0, textWidth / image.width(), maxHeight / image.height()});
        picture.format.setWidth(image.width() * scale);
        picture.format.setHeight(image.height() * scale);
        QTextCursor cursor(&manual);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    return true;
}

// Code in a smaller fixed font, so that command lines fit the text width; tables with
// room in their cells and thin rules.
void setTypeFaces(QTextDocument& manual)
{
    struct Run
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Run> code;
    for (QTextBlock block = manual.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const bool codeBlock = format.nonBreakableLines() ||
                               format.hasProperty(QTextFormat::BlockCodeLanguage) ||
                               format.hasProperty(QTextFormat::BlockCodeFence);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (codeBlock || it.fragment().charFormat().fontFixedPitch())
                code.append(
                    {it.fragment().position(), it.fragment().length(), it.fragment().charFormat()});
    }
    for (Run& run : code) {
        run.format.setFontFamilies({QStringLiteral("Liberation Mono")});
        run.format.setFontPointSize(8.5);
        QTextCursor cursor(&manual);
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    for (QTextFrame* frame : manual.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setBorder(0.5);
        format.setBorderCollapse(true);
        format.setBorderBrush(QColor(0x80, 0x80, 0x80));
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat heading = cell.format();
            heading.setBackground(QColor(0xe4, 0xe8, 0xf0));
            cell.setFormat(heading);
        }
    }
}

// Chapters (level-one headings) begin on a new page, except the first; sections get room
// above them.
void breakBeforeChapters(QTextDocument& manual)
{
    bool first = true;
    for (QTextBlock block = manual.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 1) {
            QTextBlockFormat format = block.blockFormat();
            format.setTopMargin(qMax<qreal>(format.topMargin(), 12));
            QTextCursor(block).setBlockFormat(format);
        }
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (!first) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
        first = false;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Runs during the build, where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: manualpdf OUTPUT.pdf CHAPTER.md...\n");
        return 1;
    }
    const QString output = arguments.first();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("Veltrin SP Manual"));
    printer.setCreator(QStringLiteral("kelvra"));
    // The width that QTextDocument::print leaves between its own 2 cm margins.
    const qreal textWidth =
        (QPageSize(QPageSize::Letter).size(QPageSize::Inch).width() - 2 * pageMarginMm / 25.4) *
        layoutDpi;
    const qreal textHeight =
        (QPageSize(QPageSize::Letter).size(QPageSize::Inch).height() - 2 * pageMarginMm / 25.4) *
        layoutDpi;

    // One document of all chapters; they share one folder, so pictures resolve alike.
    QString markdown;
    for (const QString& path : arguments.mid(1)) {
        QString error;
        const QString text = readText(path, &error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "manualpdf: %s\n", qPrintable(error));
            return 2;
        }
        markdown += text + QStringLiteral("\n\n");
    }
    QTextDocument manual;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    manual.setDefaultFont(font);
    manual.setMarkdown(markdown);
    QString error;
    if (!fitPictures(manual, QFileInfo(arguments.at(1)).absolutePath(), textWidth, textHeight / 2,
                     &error)) {
        std::fprintf(stderr, "manualpdf: %s\n", qPrintable(error));
        return 2;
    }
    setTypeFaces(manual);
    breakBeforeChapters(manual);
    manual.print(&printer);
    if (!QFileInfo(output).isFile() || QFileInfo(output).size() == 0) {
        std::fprintf(stderr, "manualpdf: nothing was written to %s\n", qPrintable(output));
        return 2;
    }
    return 0;
}
