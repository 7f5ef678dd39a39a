#include "reports/AlarmPicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kelvra::realtime {

QString alarmPicturePath(const QString& workingFolder, const QStringList& dataFolders)
{
    QStringList folders{workingFolder};
    folders += dataFolders;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QFileInfo file(QDir(folder).filePath(QLatin1String(kAlarmPictureFile)));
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

} // namespace kelvra::realtime
