#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The picture an alarmed sensor's tile shows, read from "alarm.bmp".
namespace kelvra::realtime {

inline constexpr char kAlarmPictureFile[] = "alarm.bmp";

// The file in the working folder first, then in the program's data folders; empty when
// none of them holds it.
QString alarmPicturePath(const QString& workingFolder, const QStringList& dataFolders);

// Where an installed program keeps its data: beside the executable, its share/kelvra folder,
// and the application data folders.
QStringList installedDataFolders();

// The picture, loaded once; a null image when the file is missing or unreadable, which
// only means that no alarm picture is shown.
QImage loadAlarmPicture(const QString& workingFolder, const QStringList& dataFolders);

// The picture as the tiles show it: its bottom-left colour, the background, is not drawn, so
// that the labels it overlaps stay readable.
QImage transparentAlarmPicture(const QImage& picture);

// The part of a transparent picture that is drawn: what the title bar shows.
QImage drawnPart(const QImage& transparent);

} // namespace kelvra::realtime
