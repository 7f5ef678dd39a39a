/*
 * Tests the lookup, loading and transparency of the alarm picture. writePicture places a solid
 * 19×35 BMP named alarm.bmp in a folder. The tests show that a picture in the working folder wins
 * over the data folders, and that a missing or unreadable file gives an empty path or a null
 * image. They also show that transparentAlarmPicture clears the background colour, that drawnPart
 * crops to what is left, and that the installed picture leaves the ID label's rows clear.
 */
#include "reports/AlarmPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra::realtime;

namespace {

// QVERIFY inside this helper only returns from the helper on failure; the calling test goes on.
void writePicture(const QString& folder, const QColor& colour)
{
    QImage picture(19, 35, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(QDir(folder).filePath("alarm.bmp"), "BMP"));
}

} // namespace

class TestAlarmPicture : public QObject
{
    Q_OBJECT

private slots:
    void workingFolderFirstThenDataFolders()
    {
        QTemporaryDir working, data;
        writePicture(data.path(), Qt::red);
        // With the file only in the data folder, the path found is the one in that folder.
        QCOMPARE(alarmPicturePath(working.path(), {data.path()}),
                 QDir(data.path()).filePath("alarm.bmp"));
        QCOMPARE(loadAlarmPicture(working.path(), {data.path()}).pixelColor(5, 5), QColor(Qt::red));

        // Once the working folder holds a blue picture too, the blue one is loaded ahead of the
        // red one in the data folder.
        writePicture(working.path(), Qt::blue);
        QCOMPARE(loadAlarmPicture(working.path(), {data.path()}).pixelColor(5, 5),
                 QColor(Qt::blue));
        QCOMPARE(loadAlarmPicture(working.path(), {data.path()}).size(), QSize(19, 35));
    }

    void missingOrBrokenFileGivesNoPicture()
    {
        QTemporaryDir working, data;
        // An empty entry in the folder list still finds nothing.
        QVERIFY(alarmPicturePath(working.path(), {data.path(), ""}).isEmpty());
        QVERIFY(loadAlarmPicture(working.path(), {data.path()}).isNull());

        QFile broken(QDir(working.path()).filePath("alarm.bmp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a bitmap");
        broken.close();
        // A file named alarm.bmp that is no bitmap loads as a null image, even with no data
        // folders to fall back on.
        QVERIFY(loadAlarmPicture(working.path(), {}).isNull());
    }

    // The background (the bottom-left colour) is not drawn; the title shows the drawn part.
    void backgroundIsNotDrawn()
    {
        QImage picture(19, 35, QImage::Format_RGB32);
        // The grey fill is also the bottom-left pixel (0, 34), which counts as the background.
        picture.fill(QColor(240, 240, 240));
        // The red block spans x 3 to 15 and y 2 to 15: 13 by 14 pixels, the size drawnPart must
        // return.
        for (int y = 2; y < 16; ++y)
            for (int x = 3; x < 16; ++x)
                picture.setPixelColor(x, y, Qt::red);
        const QImage shown = transparentAlarmPicture(picture);
        QCOMPARE(shown.size(), QSize(19, 35));
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(5, 30).alpha(), 0);
        QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
        const QImage part = drawnPart(shown);
        QCOMPARE(part.size(), QSize(13, 14));
        QCOMPARE(part.pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(transparentAlarmPicture(QImage()).isNull());
    }

    // The installed picture draws in its upper part only: the sensor ID label below the
    // bar's foot stays clear of it.
    void installedPictureLeavesTheLabelsClear()
    {
        // The installed picture is read from the source tree named by KELVRA_TEST_SOURCE_DIR.
        const QImage picture(qEnvironmentVariable("KELVRA_TEST_SOURCE_DIR") +
                             "/src/reports/images/alarm.bmp");
        QCOMPARE(picture.size(), QSize(19, 35));
        const QImage shown = transparentAlarmPicture(picture);
        // The picture stands at y 170, the ID label at 190.
        for (int y = 190 - 170; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixelColor(x, y).alpha(), 0);
        // Some part of the picture must still be drawn above row 20.
        QVERIFY(!drawnPart(shown).isNull());
    }
};

QTEST_GUILESS_MAIN(TestAlarmPicture)
#include "test_alarm_picture.moc"
