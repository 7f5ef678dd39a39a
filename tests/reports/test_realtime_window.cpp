/*
 * Tests the real-time sensor readings window against a freshly seeded server database, on each
 * database branch. Screen owns the installation, test services with a clock fixed at 10:30 on
 * kToday, a command recorder and the window, and builds them in that order. Each test opens the
 * window, which refreshes on activation. It then finds tile labels by their text, renders the
 * drawing surface to an image to check pixel colours, and reads the dialogs and menu commands the
 * window recorded. demoDepartments instead recomputes every tile of generated demo data on its own
 * and compares it with the window's refresh result.
 */
#include "DemoInstallation.h"
#include "DemoWriter.h"
#include "common/DecimalText.h"
#include "common/NumberText.h"
#include "common/ObservationText.h"
#include "common/ScreenCommands.h"
#include "common/WindowFonts.h"
#include "reports/RealTimeGeometry.h"
#include "reports/RealTimeHour.h"
#include "reports/TCheckALLSensor_form.h"
#include "shell/SensorReadingsFit.h"
#include "support/ScreenTest.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace kelvra;
using namespace kelvra::realtime;
using test::TestServer;

namespace {

// Database that arrange() recreates before every test; the demo test uses a database of its own.
const QString kDatabase = "kelvra_realtime_window";
// The fixed clock and the OBS_DATE of "today's" seeded rows must agree on this date, and the demo
// data is generated to end on it.
const QDate kToday(2026, 12, 11);

// A day whose cells 10 and 13 hold readings (index 11 falls back to 10, index 14 to 13).
QString dayWith(const QString& cell10, const QString& cell13 = {})
{
    // QStringList(24) holds 24 empty strings, so the joined text has a slot for every hour index;
    // a cell left empty is read as no reading.
    QStringList cells(24);
    cells[10] = cell10;
    cells[13] = cell13;
    return "H01:" + cells.join('|');
}

// Keeps each menu command the window asks the main window to run, for doubleClicks to check;
// exception-report requests are ignored.
class RecordingCommands final : public ScreenCommands
{
public:
    void runMenuCommand(ScreenId id) override { menuCommands.append(id); }
    void openExceptionReport(const QString&, const QString&) override {}
    QList<ScreenId> menuCommands;
};

} // namespace

using test::child;

class TestRealTimeWindow : public QObject
{
    Q_OBJECT

    TestServer m_server = TestServer::fromEnvironment();
    QTemporaryDir m_odbcIni;

    // Runs before every test through init(). COLD CHAIN gets four active sensors (STATUS_FLAG -1):
    // an in-range reading, a TRH pair, a probe fault and one with only yesterday's row. EMPTY
    // WARD's only sensor has STATUS_FLAG 0, so that department shows no tiles.
    void arrange()
    {
        QSqlDatabase db = test::freshServerDatabase(m_server, kDatabase);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        QVERIFY2(q.exec("INSERT INTO REG (REG_NAME, DEPT) VALUES ('COLD CHAIN', 'COLD CHAIN'),"
                        " ('EMPTY WARD', 'EMPTY WARD')"),
                 qPrintable(q.lastError().text()));
        // Sensor 01's range is 5 ± 3 °C, that is 2..8 °C or 35.6..46.4 °F, so its 4.0 °C reading
        // (39.2 °F) is in range. ALARM -1 on 01 alone is why alarmPicture expects exactly one
        // picture.
        const QString sensors =
            "INSERT INTO SENSORS (DEPT, SENSOR_ID, SENSOR_TYPE, LOCATION, EXPECTED_VALUE, "
            "MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG, ALARM) VALUES "
            "('COLD CHAIN', '01', 'T', 'VACCINE FRIDGE A', 5, 3, NULL, NULL, -1, -1),"
            "('COLD CHAIN', '02', 'TRH', 'STORE ROOM', 20, 2, 50, 10, -1, 0),"
            "('COLD CHAIN', '03', 'T', 'BLOOD BANK', 4, 2, NULL, NULL, -1, 0),"
            "('COLD CHAIN', '04', 'T', 'FREEZER', -20, 5, NULL, NULL, -1, 0),"
            "('EMPTY WARD', '01', 'T', 'RETIRED', 4, 2, NULL, NULL, 0, 0)";
        QVERIFY2(q.exec(sensors), qPrintable(q.lastError().text()));
        QVERIFY(q.prepare("INSERT INTO OBSERVATIONS (OBS_DATE, DEPT, SENSOR_ID, OBS_DATA, "
                          "LAST_OBS, error) VALUES (?, ?, ?, ?, ?, ?)"));
        // Values bind in the statement's column order. The cell "21^55" carries temperature 21 and
        // humidity 55, as the tile labels show. An error flag of 1 on sensor 03 makes its tile a
        // probe fault whatever its cells hold.
        const QList<QVariantList> rows{
            {"20261211", "COLD CHAIN", "01", dayWith("4.0", "9.0"), "x-10:12:44", 0},
            {"20261211", "COLD CHAIN", "02", dayWith("21^55", "21^65"), "x-10:20:00", 0},
            {"20261211", "COLD CHAIN", "03", dayWith("4.0"), "09:00:00-x", 1},
            // Sensor 04 has no row today.
            {"20261210", "COLD CHAIN", "04", dayWith("-20.0"), "x-10:00:00", 0},
        };
        // The one prepared query is re-executed for each row, with all six values rebound each
        // time.
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i)
                q.bindValue(i, row[i]);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }

    // Members are constructed in declaration order: installation before services, which take its
    // data modules, and commands before window, because window's initializer calls prepare, which
    // points the context at commands.
    struct Screen
    {
        // The comma operator in window's initializer runs prepare(zone) after services exist and
        // before the window reads services.context, so the window sees the chosen zone and the
        // recording commands from its constructor on.
        explicit Screen(std::unique_ptr<test::Installation> at, QTimeZone zone)
            : installation(std::move(at)),
              services(installation->df, *installation->ds, QSize(1280, 800),
                       QDateTime(kToday, QTime(10, 30))),
              window((prepare(zone), services.context))
        {
            // The window is a member of Screen and is freed with it, so it must not also delete
            // itself when closed.
            window.setAttribute(Qt::WA_DeleteOnClose, false);
        }

        void prepare(const QTimeZone& zone)
        {
            services.clock.setTimeZone(zone);
            services.context.commands = &commands;
        }

        template <typename T> T* get(const char* name) { return child<T>(window, name); }

        // Shows the window; its first activation runs the first refresh.
        void open()
        {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The refresh runs from the activation event rather than from show(), so the test
            // polls until a refresh result exists.
            QTRY_VERIFY(window.lastRefresh().has_value());
        }

        // The tile label showing `text`, if one does.
        QLabel* label(const QString& text)
        {
            // Only visible labels count, because cleared or unused tile labels stay behind as
            // hidden children.
            for (QLabel* label : get<QWidget>("ScrollBox1Contents")->findChildren<QLabel*>())
                if (label->text() == text && !label->isHidden())
                    return label;
            return nullptr;
        }

        QStringList shownTileTexts()
        {
            QStringList texts;
            // The loading caption is left out, so an empty list means that no tile text is
            // showing.
            for (QLabel* label : get<QWidget>("ScrollBox1Contents")->findChildren<QLabel*>())
                if (!label->isHidden() && !label->text().isEmpty() &&
                    label->objectName() != "dataload")
                    texts << label->text();
            return texts;
        }

        QImage drawing()
        {
            QWidget* surface = get<QWidget>("PaintBox1");
            // Rendering into an image captures exactly what the surface paints, independent of the
            // desktop, so pixels can be compared with the palette constants.
            QImage image(surface->size(), QImage::Format_RGB32);
            surface->render(&image);
            return image;
        }

        std::unique_ptr<test::Installation> installation;
        test::TestServices services;
        RecordingCommands commands;
        TCheckALLSensor_form window;
    };

    std::unique_ptr<Screen> screen(const QString& way,
                                   QTimeZone zone = QTimeZone("America/New_York"))
    {
        // Eastern is the default workstation zone; timeZoneChoice passes the others.
        return std::make_unique<Screen>(test::installationAt(way, m_server, kDatabase), zone);
    }

    // Tile state colours are checked through the label palette's WindowText role.
    static QColor colourOf(QLabel* label) { return label->palette().color(QPalette::WindowText); }

private slots:
    void initTestCase()
    {
        test::useOdbcIniIn(m_odbcIni.path());
        installFontSubstitutes();
    }
    // The database is reseeded before each test, so a test that deletes rows or drops tables
    // leaves the next one unaffected.
    void init() { arrange(); }

    // The first activation ticks the Fahrenheit box, which refreshes: every tile is read and
    // labelled, the drawing painted, the loading caption gone.
    void firstActivationRefreshesInFahrenheit_data() { test::addBranchRows(); }
    // Tile x positions step by 120 per slot from 30. The TRH sensor takes two slots, with
    // temperature at 150 and humidity at 270, which is why sensor 03 lands at 390 and sensor 04 at
    // 510.
    void firstActivationRefreshesInFahrenheit()
    {
        QFETCH(QString, way);
        auto s = screen(way);
        QCOMPARE(s->get<QComboBox>("dept")->currentText(), QString("COLD CHAIN"));
        s->open();
        QVERIFY(s->get<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(s->get<QLabel>("dataload")->isHidden());
        QVERIFY(s->get<QProgressBar>("ProgressBar1")->isHidden());
        QCOMPARE(s->get<QLabel>("last_obs_label")->text(),
                 QString("TIME OF LAST REFRESH: 12/11/2026 10:30"));
        QVERIFY(s->services.dialogs.boxes().isEmpty());

        // Tiles: "T" in slot 0, "TRH" in slots 1 and 2, then the "T" tiles in slots 3 and 4.
        QLabel* id = s->label("Sensor ID:  01");
        QVERIFY(id);
        QCOMPARE(id->pos(), QPoint(30, 190));
        // 39.2 °F is cell 10's 4.0 °C × 1.8 + 32, read at hour index 11 through the fallback. 69.8
        // °F comes from sensor 02's 21 °C in the same way, and the part after '^' gives "RH: 55%".
        QLabel* temperature = s->label("Temp: 39.2°F");
        QVERIFY(temperature);
        QCOMPARE(temperature->pos(), QPoint(30, 206));
        QCOMPARE(colourOf(temperature), kClGreen);
        QVERIFY(s->label("VACCINE FRIDG"));
        QCOMPARE(s->label("Time: 10:12:44")->pos(), QPoint(30, 238));
        QCOMPARE(s->label("Sensor ID:  02")->pos(), QPoint(150, 190));
        QCOMPARE(colourOf(s->label("Temp: 69.8°F")), kClGreen);
        QLabel* humidity = s->label("RH: 55%");
        QVERIFY(humidity);
        QCOMPARE(humidity->pos(), QPoint(270, 190));
        QCOMPARE(s->label("Sensor ID:  03")->pos(), QPoint(390, 190));
        QCOMPARE(colourOf(s->label("Thermistor Error")), kClBlack);
        QCOMPARE(s->label("Time: 09:00:00")->pos(), QPoint(390, 238));
        QCOMPARE(s->label("Sensor ID:  04")->pos(), QPoint(510, 190));
        QVERIFY(s->label("Temp: N/A"));
        // The surface must be at least five slots wide to hold the five tile slots.
        QVERIFY(s->get<QWidget>("PaintBox1")->width() >= 5 * kSlotWidth);

        // The painted bars: a reading's band green with its white value line at 98 for
        // 4 °C; the probe fault purple over a yellow band; no reading black over gray.
        const QImage image = s->drawing();
        QCOMPARE(QColor(image.pixel(45, 80)), kClGreen);
        QCOMPARE(QColor(image.pixel(45, 98)), kClWhite);
        // At the same x, the bar is red above the green band at y 30 and blue below it at y 150.
        QCOMPARE(QColor(image.pixel(45, 30)), kClRed);
        QCOMPARE(QColor(image.pixel(45, 150)), kClBlue);
        QCOMPARE(QColor(image.pixel(405, 30)), kClPurple);
        QCOMPARE(QColor(image.pixel(405, 80)), kClYellow);
        QCOMPARE(QColor(image.pixel(525, 30)), kClBlack);
        QCOMPARE(QColor(image.pixel(525, 80)), kClGray);
    }

    // Unticking the box refreshes in Celsius; Clear View blanks the drawing and the labels.
    void celsiusThenClearView()
    {
        auto s = screen("mySQL");
        s->open();
        // The click unticks the box and refreshes in Celsius; whole values show without a decimal,
        // so 4.0 °C reads "4°C".
        s->get<QCheckBox>("CheckBox1")->click();
        QVERIFY(!s->get<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(s->label("Temp: 4°C"));
        QVERIFY(s->label("Temp: 21°C"));
        // firstPaint is false once a refresh has painted; Clear View sets it back, and the blank
        // drawing and labels confirm it.
        QVERIFY(!s->window.firstPaint());

        s->get<QPushButton>("clear_btn")->click();
        QVERIFY(s->window.firstPaint());
        QVERIFY(s->shownTileTexts().isEmpty());
        QVERIFY(s->get<QLabel>("last_obs_label")->text().isEmpty());
        const QImage image = s->drawing();
        // Pixel (2, 2) serves as the background sample; after clearing, the former green band must
        // match it.
        QCOMPARE(image.pixel(45, 80), image.pixel(2, 2));

        s->get<QPushButton>("view_btn")->click();
        QVERIFY(s->label("Temp: 4°C"));

        // A later activation ticks an unticked box, which is a click: it refreshes.
        s->window.FormActivate();
        QVERIFY(s->get<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(s->label("Temp: 39.2°F"));
        // With the box ticked it leaves the display blank until the next refresh.
        s->window.FormActivate();
        QVERIFY(s->window.firstPaint());
        QVERIFY(s->shownTileTexts().isEmpty());
    }

    // The chosen zone shifts the hour on the SQL Server branch only, and only for a
    // workstation in one of the four US zones.
    void timeZoneChoice_data()
    {
        // Columns: branch, workstation zone, and sensor 01's expected temperature label with EST
        // chosen and again after PST (index 3) is chosen.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("withEst");
        QTest::addColumn<QString>("withPst");
        // A Pacific workstation with EST shows 48.2 °F, which is 9.0 °C from cell 13 reached
        // through index 14's fallback, three hours past Eastern's index 11. Choosing PST returns
        // to index 11's 39.2 °F. From Eastern, PST moves three hours earlier to an hour with no
        // cell, hence "N/A".
        QTest::newRow("SQL Server, Pacific") << "ODBC driver name"
                                             << "America/Los_Angeles"
                                             << "Temp: 48.2°F"
                                             << "Temp: 39.2°F";
        QTest::newRow("SQL Server, Eastern") << "ODBC driver name"
                                             << "America/New_York"
                                             << "Temp: 39.2°F"
                                             << "Temp: N/A";
        QTest::newRow("SQL Server, Berlin") << "ODBC driver name"
                                            << "Europe/Berlin"
                                            << "Temp: 39.2°F"
                                            << "Temp: 39.2°F";
        QTest::newRow("SQL Server, UTC") << "ODBC driver name"
                                         << "UTC"
                                         << "Temp: 39.2°F"
                                         << "Temp: 39.2°F";
        // On MySQL the zone changes nothing: both choices read index 11.
        QTest::newRow("MySQL, Pacific") << "mySQL"
                                        << "America/Los_Angeles"
                                        << "Temp: 39.2°F"
                                        << "Temp: 39.2°F";
    }
    void timeZoneChoice()
    {
        QFETCH(QString, way);
        QFETCH(QString, zone);
        QFETCH(QString, withEst);
        QFETCH(QString, withPst);
        auto s = screen(way, QTimeZone(zone.toLatin1()));
        s->open();
        QCOMPARE(s->get<QComboBox>("tzbox")->currentText(), QString("EST"));
        QVERIFY2(s->label(withEst), qPrintable(s->shownTileTexts().join(", ")));
        QComboBox* zones = s->get<QComboBox>("tzbox");
        zones->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, so the test emits it itself to run the window's
        // handler as a user's pick would.
        emit zones->activated(3);
        QVERIFY2(s->label(withPst), qPrintable(s->shownTileTexts().join(", ")));
    }

    // A department without active sensors paints nothing and hides the caption at once;
    // a sensor row gone between the lists and the refresh ends it with a warning, leaving the
    // caption up and the unread tiles blank.
    void emptyDepartmentAndMissingSensorRow_data() { test::addBranchRows(); }
    void emptyDepartmentAndMissingSensorRow()
    {
        QFETCH(QString, way);
        auto s = screen(way);
        s->open();
        QComboBox* dept = s->get<QComboBox>("dept");
        dept->setCurrentIndex(dept->findText("EMPTY WARD"));
        // Changing the combo's index alone refreshes nothing, so the department change handler is
        // called directly.
        s->window.Dept_click();
        QVERIFY(s->shownTileTexts().isEmpty());
        QVERIFY(s->get<QLabel>("dataload")->isHidden());
        QCOMPARE(s->window.drawingWidth(), 0);
        QVERIFY(s->services.dialogs.boxes().isEmpty());

        dept->setCurrentIndex(dept->findText("COLD CHAIN"));
        s->window.Dept_click();
        QVERIFY(s->label("Sensor ID:  04"));
        {
            // A separate connection deletes sensor 02 behind the window's back. The inner scope
            // drops the QSqlDatabase handle before removeDatabase, since Qt warns when a
            // connection is removed while still in use.
            QSqlDatabase db = test::directConnection(m_server, kDatabase, "arrange");
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("DELETE FROM SENSORS WHERE SENSOR_ID = '02'"));
        }
        QSqlDatabase::removeDatabase("arrange");
        // The refresh reads tiles in slot order: 01 is read and painted, then reading 02's row
        // fails, so 03 is never read and its slot stays blank.
        s->get<QPushButton>("view_btn")->click();
        QCOMPARE(s->services.dialogs.boxes().size(), 1);
        QCOMPARE(int(s->services.dialogs.boxes()[0].kind), int(DialogKind::Warning));
        QCOMPARE(s->services.dialogs.boxes()[0].text, QString("SENSOR RECORDS NOT FOUND"));
        QVERIFY(!s->get<QLabel>("dataload")->isHidden());
        QVERIFY(s->label("Sensor ID:  01"));
        QVERIFY(!s->label("Sensor ID:  03"));
        const QImage image = s->drawing();
        QCOMPARE(QColor(image.pixel(45, 80)), kClGreen);
        QCOMPARE(image.pixel(405, 30), image.pixel(2, 2)); // not read: blank
    }

    // Sensor lists that cannot be loaded end the department change: MySQL says so, the SQL
    // Server branch is silent; the display stays blank and nothing is refreshed.
    void sensorListsThatCannotBeLoaded_data() { test::addBranchRows(); }
    void sensorListsThatCannotBeLoaded()
    {
        QFETCH(QString, way);
        auto s = screen(way);
        s->open();
        QVERIFY(s->label("Sensor ID:  01"));
        // runOnServer returns an empty string on success.
        QCOMPARE(test::runOnServer(m_server, kDatabase, "DROP TABLE SENSORS"), QString());
        s->window.Dept_click();
        QCOMPARE(s->services.dialogs.texts(),
                 way == "mySQL" ? QStringList{"load dept exception"} : QStringList());
        if (way == "mySQL")
            QCOMPARE(int(s->services.dialogs.boxes()[0].kind), int(DialogKind::Plain));
        // A failed department change leaves no refresh result, not even the one from opening.
        QVERIFY(!s->window.lastRefresh().has_value());
        QVERIFY(s->shownTileTexts().isEmpty());
        QVERIFY(s->get<QLabel>("dataserver")->isHidden());
    }

    // The alarm picture comes from "alarm.bmp" in the working folder; without the file the
    // window opens and refreshes, with no picture and no box.
    void alarmPicture()
    {
        // The picture is looked up relative to the working folder, so each window is built in a
        // temporary folder. Scopes destroy each window before the next step, and the original
        // folder is restored at the end.
        const QString before = QDir::currentPath();
        QTemporaryDir folder;
        QVERIFY(QDir::setCurrent(folder.path()));
        {
            auto s = screen("mySQL");
            s->open();
            QVERIFY(s->label("Temp: 39.2°F"));
            QVERIFY(s->services.dialogs.boxes().isEmpty());
            QVERIFY(s->get<QLabel>("Image1")->pixmap().isNull());
        }
        QVERIFY(QFile::copy(qEnvironmentVariable("KELVRA_TEST_SOURCE_DIR") +
                                "/src/reports/images/alarm.bmp",
                            folder.filePath("alarm.bmp")));
        {
            auto s = screen("mySQL");
            s->open();
            QList<QLabel*> pictures;
            for (QLabel* label : s->get<QWidget>("ScrollBox1Contents")->findChildren<QLabel*>())
                if (!label->pixmap().isNull() && !label->isHidden())
                    pictures << label;
            QCOMPARE(pictures.size(), 1); // sensor 01 alarms
            // The picture sits above sensor 01's tile, spanning y 170..205 at the tile's x of 30.
            QCOMPARE(pictures[0]->geometry(), QRect(30, 170, 19, 35));
        }
        QVERIFY(QDir::setCurrent(before));
    }

    // A double-click on the drawing runs the main window's Sensor Setup command; one on the
    // picture prints the window after the printer dialog.
    void doubleClicks()
    {
        auto s = screen("mySQL");
        s->open();
        // (45, 80) lies inside slot 0's bar on the drawing.
        QTest::mouseDClick(s->get<QWidget>("PaintBox1"), Qt::LeftButton, {}, QPoint(45, 80));
        QCOMPARE(s->commands.menuCommands, QList<ScreenId>{ScreenId::SensorSetup});

        QTemporaryDir out;
        // Printing is sent to a PDF file; a file larger than zero bytes shows that the window was
        // printed.
        s->services.dialogs.setPdfPath(out.filePath("window.pdf"));
        QTest::mouseDClick(s->get<QLabel>("Image1"), Qt::LeftButton);
        QCOMPARE(s->services.dialogs.printerDialogs(), 1);
        QVERIFY(QFileInfo(out.filePath("window.pdf")).size() > 0);
        QVERIFY(s->services.dialogs.boxes().isEmpty());
    }

    // Every demo department on both branches at 10:30 Eastern (hour index 11): each active
    // sensor's tile as its SENSORS row and today's OBSERVATIONS row say, read independently.
    void demoDepartments_data() { test::addBranchRows(); }
    void demoDepartments()
    {
        QFETCH(QString, way);
        const QString name = "kelvra_realtime_demo";
        QVERIFY(test::recreateDatabase(m_server, name));
        // The demo data is generated to end on kToday, so that today's observation rows exist.
        const demo::DemoInstallation demo = demo::generateDemoInstallation({.endDate = kToday});
        {
            demo::DemoWriter writer;
            QVERIFY2(
                writer.open({m_server.host, m_server.port, m_server.user, m_server.password, name}),
                qPrintable(writer.errorText()));
            QVERIFY2(writer.write(demo), qPrintable(writer.errorText()));
        }
        Screen s(test::installationAt(way, m_server, name), QTimeZone("America/New_York"));
        s.open();
        QComboBox* dept = s.get<QComboBox>("dept");
        QList<TileState> seen;
        int trhTiles = 0;
        for (int d = 0; d < dept->count(); ++d) {
            dept->setCurrentIndex(d);
            s.window.Dept_click();
            const QString department = dept->currentText();
            // QMap keyed by SENSOR_ID keeps ascending order, which must match the order of the
            // refresh's tiles; only STATUS_FLAG -1 sensors are taken, and the demo department is
            // compared trimmed.
            QMap<QString, demo::SensorRow> sensors; // active ones, in SENSOR_ID order
            for (const demo::SensorRow& sensor : demo.sensors)
                if (sensor.dept.trimmed() == department && sensor.statusFlag == -1)
                    sensors.insert(sensor.sensorId, sensor);
            QVERIFY(s.window.lastRefresh().has_value());
            const RealTimeRefresh& refresh = *s.window.lastRefresh();
            QCOMPARE(int(refresh.end()), int(RefreshEnd::Complete));
            QVERIFY(s.services.dialogs.boxes().isEmpty());
            QVERIFY(s.get<QLabel>("dataload")->isHidden());
            QCOMPARE(refresh.tiles().size(), sensors.size());
            int i = 0;
            for (const demo::SensorRow& sensor : sensors) {
                const RealTimeTile& tile = refresh.tiles()[i++];
                const QString where = department + " " + sensor.sensorId;
                QCOMPARE(tile.sensor.id, sensor.sensorId);
                const demo::ObservationRow* today = nullptr;
                // If several rows match, the last one read is the one used.
                for (const demo::ObservationRow& row : demo.observations)
                    if (row.dept == sensor.dept && row.sensorId == sensor.sensorId &&
                        row.obsDate == "20261211")
                        today = &row;
                seen.append(tile.state);
                trhTiles += sensor.sensorType == "TRH";
                QCOMPARE(tile.hasHumidityBar(), sensor.sensorType == "TRH");
                if (!today) {
                    QVERIFY2(tile.state == TileState::NoReading, qPrintable(where));
                    QCOMPARE(tile.temperatureLabel.text, QString("Temp: N/A"));
                    continue;
                }
                if (today->error == 1) {
                    QVERIFY2(tile.state == TileState::ProbeFault, qPrintable(where));
                    QCOMPARE(tile.temperatureLabel.text, QString("Thermistor Error"));
                    QVERIFY(!tile.humidity);
                    continue;
                }
                // Index 11 is 10:30 Eastern; the cell is parsed with the same helpers the window
                // uses, then the state and label are derived independently below.
                const QStringView cell = hourText(today->obsData, 11);
                const std::optional<double> celsius = temperatureReading(cell, u'.');
                if (!celsius) {
                    QVERIFY2(tile.state == TileState::NoCurrentRead, qPrintable(where));
                    continue;
                }
                // Example: expected 4 and deviation 2 give 2..6 °C, so 35.6..42.8 °F. The 1e-9
                // slack keeps a reading exactly on a bound in range despite floating-point
                // rounding.
                const double fahrenheit = *celsius * 1.8 + 32;
                const double low = (sensor.expectedValue - sensor.maxDeviation) * 1.8 + 32;
                const double high = (sensor.expectedValue + sensor.maxDeviation) * 1.8 + 32;
                const TileState state = fahrenheit < low - 1e-9    ? TileState::Below
                                        : fahrenheit > high + 1e-9 ? TileState::Above
                                                                   : TileState::InRange;
                QVERIFY2(tile.state == state, qPrintable(where + " " + cell.toString()));
                QCOMPARE(tile.temperatureLabel.text,
                         "Temp: " + formatAtMostOneDecimal(fahrenheit, u'.') + "°F");
                QCOMPARE(tile.humidity.has_value(),
                         sensor.sensorType == "TRH" &&
                             parseDecimal(humidityReading(cell), u'.').has_value());
            }
        }
        // These checks guard against demo data that never reaches the TRH, in-range, fault and
        // no-reading cases.
        QVERIFY(trhTiles > 0);
        QVERIFY(seen.contains(TileState::InRange));
        QVERIFY(seen.contains(TileState::ProbeFault));
        QVERIFY(seen.contains(TileState::NoReading));
    }

    // The main window narrows the window on small screens.
    void narrowLayout()
    {
        auto s = screen("mySQL");
        // The small-screen fitting is applied before the window is shown.
        fitSensorReadingsToSmallScreen(&s->window);
        s->open();
        // The window is 664 wide and its panels 656. The clear button is centred at qRound(328 −
        // width/2), view sits at 26, and exit and the refresh label end 20 pixels from the right
        // edge.
        QCOMPARE(s->window.width(), 664);
        for (const char* name : {"ScrollBox1", "Panel1", "bottom_panel", "top_panel"})
            QCOMPARE(s->get<QWidget>(name)->width(), 656);
        QPushButton* clear = s->get<QPushButton>("clear_btn");
        QCOMPARE(clear->x(), qRound(656 / 2.0 - clear->width() / 2.0));
        QCOMPARE(s->get<QPushButton>("view_btn")->x(), 26);
        QPushButton* exit = s->get<QPushButton>("exit_btn");
        QCOMPARE(exit->x(), 656 - exit->width() - 20);
        QLabel* last = s->get<QLabel>("last_obs_label");
        QCOMPARE(last->x(), 656 - last->width() - 20);
        // Clear of the Fahrenheit box, its text on two lines; the title centred again.
        QVERIFY(last->x() > s->get<QCheckBox>("CheckBox1")->geometry().right());
        QVERIFY(last->wordWrap());
        QVERIFY(last->heightForWidth(last->width()) <= last->height());
        // The title's centre is 656 / 2 − 1 = 327.
        QCOMPARE(s->get<QLabel>("top_label")->geometry().center().x(), 656 / 2 - 1);
    }
};

QTEST_MAIN(TestRealTimeWindow)
#include "test_realtime_window.moc"
