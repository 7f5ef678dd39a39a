/*
 * Finds "alarm.bmp" in the working folder or the installed data folders and loads it. It then
 * makes the picture's background colour transparent and cuts out the drawn part. The calls chain
 * as alarmPicturePath, loadAlarmPicture, transparentAlarmPicture, drawnPart, and a null image
 * passes through each later step as a null image.
 */
#include "reports/AlarmPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelvra::realtime {

QString alarmPicturePath(const QString& workingFolder, const QStringList& dataFolders)
{
    // The working folder goes first, so a copy there wins over any installed one.
    QStringList folders{workingFolder};
    folders += dataFolders;
    for (const QString& folder : folders) {
        // Empty entries are skipped rather than handed to QDir, which would read them as the
        // current directory.
        if (folder.isEmpty())
            continue;
        const QFileInfo file(QDir(folder).filePath(QLatin1String(kAlarmPictureFile)));
        // isFile rejects a folder or a missing path, so the search goes on to the next folder.
        if (file.isFile())
            return file.filePath();
    }
    return {};
}

QStringList installedDataFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders{program, QDir(program).filePath(QStringLiteral("../share/kelvra"))};
    folders += QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    return folders;
}

QImage loadAlarmPicture(const QString& workingFolder, const QStringList& dataFolders)
{
    const QString path = alarmPicturePath(workingFolder, dataFolders);
    return path.isEmpty() ? QImage() : QImage(path);
}

QImage transparentAlarmPicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Converting to ARGB32 makes each scan line an array of QRgb, which the loop below writes in
    // place.
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel decides the background, and every pixel of exactly that ARGB value
    // becomes fully transparent, including any inside the drawing.
    const QRgb background = shown.pixel(0, shown.height() - 1);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return shown;
}

QImage drawnPart(const QImage& transparent)
{
    QRect drawn;
    for (int y = 0; y < transparent.height(); ++y)
        for (int x = 0; x < transparent.width(); ++x)
            if (qAlpha(transparent.pixel(x, y)) != 0)
                drawn |= QRect(x, y, 1, 1);
    // The union of one-pixel rectangles is the bounding box of every non-transparent pixel; a
    // picture that is all background gives a null image.
    return drawn.isEmpty() ? QImage() : transparent.copy(drawn);
}

} // namespace kelvra::realtime
