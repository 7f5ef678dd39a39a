// Measures a refresh of the real-time readings without the window: a department of 100
// active sensors ("T" and "TRH", each with today's row) read through ds and turned into tiles,
// on the MySQL branch (a connection per statement) and on the SQL Server branch through ODBC
// (one connection kept), next to the same statements through the plain client libraries with
// the same connection discipline. Then the resident memory before and after many refreshes.
//
//   realtime_refresh_bench --port 33071 [--host 127.0.0.1] [--user monitor]
//                          [--password monitor-pw] [--rounds 20] [--memory-refreshes 1000]
//                          [--odbc-driver "MariaDB Unicode"] [--window]
//
// With --window the memory is measured over refreshes of one Real Time Sensor Readings window
// (on the offscreen platform when there is no display), labels and painting included.
//
// It creates (and afterwards keeps) a database kelvra_refresh_bench.
#include "PlainClients.h"
#include "common/AppContext.h"
#include "common/DateText.h"
#include "common/QtDialogs.h"
#include "data/ServerDialect.h"
#include "data/ServerSettingsStore.h"
#include "data/Tdf.h"
#include "data/Tds.h"
#include "db/ServerSchema.h"
#include "reports/RealTimeHour.h"
#include "reports/RealTimeLoader.h"
#include "reports/RealTimeQueries.h"
#include "reports/TCheckALLSensor_form.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

using namespace kelvra;
using namespace kelvra::realtime;

namespace {

// A single output stream is shared by every progress and result line. report and measureMemory
// flush it, so each result appears as soon as its measurement ends.
QTextStream out(stdout);

// The same text serves as REG_NAME and DEPT in the bench database, and every query and refresh
// here is made for it.
const QString kDepartment = QStringLiteral("PHARMACY");
// prepareDatabase inserts this many sensors, and each branch refuses to measure unless exactly
// this many are listed.
constexpr int kSensors = 100;

// Connection details taken from the command line. The database named here is dropped and recreated
// on every run.
struct Server
{
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database = QStringLiteral("kelvra_refresh_bench");
    // Used only by the SQL Server branch, where it becomes the provider in the server settings.
    QString odbcDriver;
};

QString sensorId(int i)
{
    // The index is zero-padded to two digits: 7 gives "07" and 42 gives "42", so every sensor from
    // 0 to 99 has a two-character id.
    return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

bool isHumiditySensor(int i)
{
    // Sensors 1, 4, 7 … 97 are "TRH" sensors with humidity in their day text, 33 of the 100.
    return i % 3 == 1;
}

// Today's text: every hour holds a reading, so any hour index finds one.
QString dayText(int i)
{
    QStringList cells;
    for (int hour = 0; hour < 24; ++hour) {
        // The temperature cycles through 2.0 to 8.0. For i = 4 and hour = 5, (4 + 5) % 7 = 2 gives
        // "4.0", and as sensor 4 has humidity, 40 + 9 = 49 makes the cell "4.0^49".
        const QString temperature = QString::number(2.0 + (i + hour) % 7, 'f', 1);
        cells.append(isHumiditySensor(i)
                         ? temperature + QStringLiteral("^") + QString::number(40 + (i + hour) % 30)
                         : temperature);
    }
    // 24 cells joined with '|' behind the prefix, one for each hour.
    return QStringLiteral("H01:") + cells.join(QLatin1Char('|'));
}

// Recreates the bench database on a connection named "setup", builds the MySQL schema, and inserts
// one REG row, kSensors sensors and today's observation row for each. Because of the ok &&
// chaining, no statement runs after the first failure, so q.lastError() still describes that
// failure at the message below.
bool prepareDatabase(const Server& server, const QString& today)
{
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("setup"));
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        // The five-second connect timeout makes a missing server fail quickly instead of hanging.
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        if (!db.open()) {
            out << "cannot connect: " << db.lastError().text() << '\n';
            return false;
        }
        QSqlQuery q(db);
        // Dropping first means each run starts empty. USE makes the schema statements and inserts
        // that follow land in the new database.
        ok = q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + server.database) &&
             q.exec(QStringLiteral("CREATE DATABASE ") + server.database) &&
             q.exec(QStringLiteral("USE ") + server.database);
        for (const QString& statement : serverSchemaStatements(SqlDialect::MySql))
            ok = ok && q.exec(statement);
        ok =
            ok && q.exec(QStringLiteral("INSERT INTO REG (REG_NAME, DEPT) VALUES ('") +
                         kDepartment + QStringLiteral("', '") + kDepartment + QStringLiteral("')"));
        // All sensors get the same expected values, deviations and status flag; only the id, type,
        // location and alarm differ.
        ok = ok && q.prepare(QStringLiteral(
                       "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, "
                       "EXPECTED_VALUE, MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG, "
                       "ALARM) VALUES (?, ?, ?, ?, 5, 3, 50, 10, -1, ?)"));
        // The bind values are added in the order of the placeholders, and the loop stops at the
        // first failing exec.
        for (int i = 0; ok && i < kSensors; ++i) {
            q.addBindValue(sensorId(i));
            q.addBindValue(kDepartment);
            q.addBindValue(isHumiditySensor(i) ? QStringLiteral("TRH") : QStringLiteral("T"));
            q.addBindValue(QStringLiteral("Fridge %1").arg(i));
            // Sensors 0, 10, 20 … 90 get -1 in ALARM, and every other sensor gets 0.
            q.addBindValue(i % 10 == 0 ? -1 : 0);
            ok = q.exec();
        }
        ok =
            ok && q.prepare(QStringLiteral("INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, "
                                           "OBS_DATA, LAST_OBS, error) VALUES (?, ?, ?, ?, ?, 0)"));
        for (int i = 0; ok && i < kSensors; ++i) {
            // OBS_DATE is the same dayKey text that the refresh statements ask for, so every
            // sensor finds today's row.
            q.addBindValue(today);
            q.addBindValue(sensorId(i));
            q.addBindValue(kDepartment);
            q.addBindValue(dayText(i));
            q.addBindValue(QStringLiteral("x-10:12:44"));
            ok = q.exec();
        }
        if (!ok)
            out << "cannot prepare the bench database: " << q.lastError().text() << '\n';
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return ok;
}

// The throwaway Tds has to exist before saveServerSettings can write, so the order matters. The
// returned Tds is constructed only after the settings are saved, and it prints its errors to out.
// The result is nullptr when the save fails.
std::unique_ptr<Tds> dataModule(Tdf& df, const ServerSettings& settings)
{
    {
        Tds firstStart(df, {});
    } // creates the settings table
    if (!saveServerSettings(df, settings, QStringLiteral("BENCH"), QDateTime::currentDateTime()))
        return nullptr;
    return std::make_unique<Tds>(df, [](const QString& e) { out << e << '\n'; });
}

RefreshSettings refreshSettings(Branch branch)
{
    // A workstation outside the US zones: no shift, the current hour's cell.
    return {branch,
            true,
            QDateTime::currentDateTime(),
            workstationZoneLetter(QTimeZone("UTC")),
            QStringLiteral("EST"),
            u'.'};
}

// One refresh through ds; false unless every tile was read.
bool refreshThroughDs(Tds& ds, const QList<ListedSensor>& sensors)
{
    // Each call builds a fresh RealTimeRefresh, so no tiles or state carry over from one round to
    // the next.
    RealTimeRefresh refresh(sensors, refreshSettings(ds.branch()));
    runRefresh(ds, kDepartment, refresh);
    // An empty tile list counts as a failure, and otherwise the last tile must have been read.
    return refresh.end() == RefreshEnd::Complete && !refresh.tiles().isEmpty() &&
           refresh.tiles().constLast().isRead();
}

// The statements of one refresh, in the order the refresh sends them.
QList<BranchStatement> refreshStatements(const QList<ListedSensor>& sensors, const QString& today)
{
    // Each sensor contributes two statements, its row and then today's observations, so 100
    // sensors give 200 statements.
    QList<BranchStatement> statements;
    for (const ListedSensor& sensor : sensors) {
        statements.append(sensorRow(kDepartment, sensor.id));
        statements.append(todaysObservations(today, kDepartment, sensor.id));
    }
    return statements;
}

double processCpuMilliseconds()
{
    timespec now{};
    // CPU time of the whole process, all threads included, rather than wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // For example, 1 s and 500000000 ns give 1500.0 ms.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The list is taken by value, so sorting leaves the caller's samples untouched. The list must not
// be empty; main makes rounds at least 1.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    // An odd count gives the middle element. An even count gives the mean of the two middle ones:
    // {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median wall time of a way's rounds, and the median processor time this process spent in
// them (the client's own work, which a busy machine disturbs less).
struct Timing
{
    double wall = 0.0;
    double cpu = 0.0;
};

// Runs the ways in turn, round after round, so that a busy machine slows all of them alike.
QList<Timing> medianTimings(int rounds, const QList<std::function<bool()>>& ways, int* failures)
{
    // One sample list per way, with the same index as ways.
    QList<QList<double>> wall(ways.size());
    QList<QList<double>> cpu(ways.size());
    for (int round = 0; round < rounds; ++round) {
        for (qsizetype way = 0; way < ways.size(); ++way) {
            // The timers start just before each way's own call, so a sample holds that call alone.
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = processCpuMilliseconds();
            // A failed call still adds its times. The single failures counter adds up failures of
            // every way and every round, and the caller must pass a valid pointer.
            if (!ways[way]())
                ++*failures;
            cpu[way].append(processCpuMilliseconds() - cpuStart);
            wall[way].append(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    QList<Timing> timings;
    for (qsizetype way = 0; way < ways.size(); ++way)
        timings.append({median(wall[way]), median(cpu[way])});
    return timings;
}

void report(const QString& branch, const Timing& screen, const Timing& plain, int failures)
{
    // The negative width -30 left-aligns the branch name in a 30-character column.
    out << QStringLiteral("%1 refresh, median: ds + model %2 ms (client CPU %3 ms), plain "
                          "client %4 ms (client CPU %5 ms): screen adds %6 %")
               .arg(branch, -30)
               .arg(screen.wall, 7, 'f', 1)
               .arg(screen.cpu, 6, 'f', 1)
               .arg(plain.wall, 7, 'f', 1)
               .arg(plain.cpu, 6, 'f', 1)
               .arg((screen.wall / plain.wall - 1.0) * 100.0, 5, 'f', 0);
    // The count is the one shared by all the branch's ways, so every report line of a branch shows
    // the same number.
    if (failures)
        out << "  (" << failures << " rounds failed)";
    out << '\n';
    out.flush();
}

// One Real Time Sensor Readings window on the department, refreshed as View/Refresh does.
class WindowRefresher
{
public:
    // Members are initialised in the order they are declared. The clock and session come before
    // m_audit, m_audit before m_context, which holds references to them, then m_window, which
    // needs m_context, and finally m_image, which uses m_window->size(). Reordering the fields
    // would hand out members before they are constructed.
    WindowRefresher(Tdf& df, Tds& ds)
        : m_audit(df, m_clock), m_context{m_dialogs, m_clock, m_pause,   m_screen, m_desktop,
                                          df,        ds,      m_session, m_audit},
          m_window(std::make_unique<TCheckALLSensor_form>(m_context))
    {
    }

    bool refresh()
    {
        // This runs the same handler as View/Refresh.
        m_window->view_btnClick();
        // Painted as the screen would show it: tiles, labels and the drawing.
        m_window->render(&m_image);
        // lastRefresh may be empty, and then the refresh counts as failed. Otherwise the test is
        // the same one refreshThroughDs makes.
        const auto& last = m_window->lastRefresh();
        return last && last->end() == RefreshEnd::Complete && !last->tiles().isEmpty() &&
               last->tiles().constLast().isRead();
    }

private:
    QtDialogs m_dialogs;
    SystemClock m_clock;
    NoPause m_pause;
    PrimaryScreenMetrics m_screen;
    SystemDesktopShell m_desktop;
    Session m_session{m_clock};
    AuditTrail m_audit;
    AppContext m_context;
    std::unique_ptr<TCheckALLSensor_form> m_window;
    // The image is sized once, to the window's size at construction.
    QImage m_image{m_window->size(), QImage::Format_RGB32};
};

// The refresh whose memory is measured: through the window, or the loader and model alone.
std::function<bool()> memoryRefresh(bool window, Tdf& df, Tds& ds,
                                    const QList<ListedSensor>& sensors,
                                    std::unique_ptr<WindowRefresher>& holder)
{
    // Without the window, the lambda copies the sensor list and refers to ds, which must outlive
    // it.
    if (!window)
        return [&ds, sensors] { return refreshThroughDs(ds, sensors); };
    // The refresher is owned by the caller's holder. The returned lambda refers to holder, so
    // holder must live as long as the function is called; main declares it just before the
    // measurement.
    holder = std::make_unique<WindowRefresher>(df, ds);
    return [&holder] { return holder->refresh(); };
}

long residentKilobytes()
{
    // Reads Linux's /proc, so elsewhere the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    // The result is also -1 when no VmRSS line is found.
    return -1;
}

void measureMemory(const QString& branch, int refreshes, const std::function<bool()>& refresh)
{
    // This first call stays outside the readings, so one-time loading does not count as growth.
    refresh(); // the first one loads drivers and fills caches
    const long before = residentKilobytes();
    int failures = 0;
    for (int i = 0; i < refreshes; ++i)
        if (!refresh())
            ++failures;
    const long after = residentKilobytes();
    // The last figure is after minus before: 51200 kB before and 51840 kB after print 640 kB.
    out << QStringLiteral("%1 memory: VmRSS %2 kB before, %3 kB after %4 refreshes (%5 kB)")
               .arg(branch, -30)
               .arg(before)
               .arg(after)
               .arg(refreshes)
               .arg(after - before, 0, 10, QLatin1Char(' '));
    if (failures)
        out << "  (" << failures << " failed)";
    out << '\n';
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    // The platform has to be chosen before QApplication is constructed, so without a display and
    // without an explicit choice the offscreen platform is set here.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A full QApplication is needed because the window path builds and paints the form.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions(
        {{QStringLiteral("host"), QStringLiteral("Server address."), QStringLiteral("host"),
          QStringLiteral("127.0.0.1")},
         {QStringLiteral("port"), QStringLiteral("Server port."), QStringLiteral("port"),
          QStringLiteral("3306")},
         {QStringLiteral("user"), QStringLiteral("Login."), QStringLiteral("name"),
          QStringLiteral("monitor")},
         {QStringLiteral("password"), QStringLiteral("Password."), QStringLiteral("text"),
          QStringLiteral("monitor-pw")},
         {QStringLiteral("rounds"), QStringLiteral("Refreshes per measurement."),
          QStringLiteral("n"), QStringLiteral("20")},
         {QStringLiteral("memory-refreshes"),
          QStringLiteral("Refreshes between the memory readings (0: none)."), QStringLiteral("n"),
          QStringLiteral("1000")},
         {QStringLiteral("odbc-driver"), QStringLiteral("ODBC driver for the SQL Server branch."),
          QStringLiteral("name"), QStringLiteral("MariaDB Unicode")},
         {QStringLiteral("window"),
          QStringLiteral("Measure the memory through a Real Time Sensor Readings window.")}});
    parser.process(app);
    Server server;
    server.host = parser.value(QStringLiteral("host"));
    server.port = parser.value(QStringLiteral("port")).toInt();
    server.user = parser.value(QStringLiteral("user"));
    server.password = parser.value(QStringLiteral("password"));
    server.odbcDriver = parser.value(QStringLiteral("odbc-driver"));
    // Text that is not a number reads as 0, so rounds becomes 1 and median never sees an empty
    // list. A memory-refreshes value of 0 skips the memory readings.
    const int rounds = qMax(1, parser.value(QStringLiteral("rounds")).toInt());
    const int memoryRefreshes = qMax(0, parser.value(QStringLiteral("memory-refreshes")).toInt());
    const bool throughWindow = parser.isSet(QStringLiteral("window"));

    // today is computed once and used both for the inserted rows and for the statements, so they
    // always match.
    const QString today = dayKey(QDate::currentDate());
    if (!prepareDatabase(server, today))
        return 1;
    out << "Refresh of " << kSensors << " sensors on " << server.host << ':' << server.port << ", "
        << rounds << " rounds each\n";

    // Each branch keeps its own local data file in this directory, which is removed when main
    // returns.
    QTemporaryDir folder;
    ServerSettings settings;
    settings.database = server.database;
    settings.user = server.user;
    settings.password = server.password;
    // These settings are shared by both branches; type, address and provider are set per branch
    // below.
    settings.persistSecurityInfo = QStringLiteral("False");

    {
        // Each branch has its own block and local file, so its data module and settings are
        // destroyed before the next branch starts.
        Tdf df(folder.filePath(QStringLiteral("mysql/sensordb.db")));
        settings.type = QStringLiteral("mySQL");
        // The MySQL branch writes the address as host:port, while the SQL Server branch below uses
        // host,port.
        settings.address = server.host + QLatin1Char(':') + QString::number(server.port);
        const auto ds = dataModule(df, settings);
        const std::optional<QList<ListedSensor>> sensors =
            ds ? loadSensorLists(*ds, kDepartment) : std::nullopt;
        if (!sensors || sensors->size() != kSensors) {
            out << "MySQL branch: the sensor lists could not be loaded\n";
        } else {
            // The texts are built once, before any timing, so the plain rounds do not measure the
            // building of statements.
            QList<QByteArray> texts;
            for (const BranchStatement& statement : refreshStatements(*sensors, today))
                texts.append(statement.mysql.text().toUtf8());
            // The same refresh on Qt's own MySQL driver, for comparison.
            const LinkSettings ours = ds->MyConnection1.settings();
            // The copy differs from ours only in its driver.
            LinkSettings qtDriver = ours;
            qtDriver.driver = QStringLiteral("QMYSQL");
            // All three ways share one ds and MyConnection1, so each refresh first installs its
            // own link settings. The first and third ways therefore switch drivers in every round.
            const auto refreshOn = [&](const LinkSettings& link) {
                ds->MyConnection1.setSettings(link);
                return refreshThroughDs(*ds, *sensors);
            };
            int failures = 0;
            const QList<Timing> times =
                medianTimings(rounds,
                              {[&] { return refreshOn(ours); },
                               [&] {
                                   bool ok = true;
                                   // The call comes before && ok, so every statement still runs
                                   // after a failure, as the refresh sends them all.
                                   for (const QByteArray& sql : texts)
                                       ok = runPlainMySql(server.host, server.port, server.user,
                                                          server.password, server.database, sql) &&
                                            ok;
                                   return ok;
                               },
                               [&] { return refreshOn(qtDriver); }},
                              &failures);
            // Restoring ours makes the memory measurement run on the data layer's own driver.
            ds->MyConnection1.setSettings(ours);
            // Both report lines compare against times[1], the plain client.
            report(QStringLiteral("MySQL branch"), times[0], times[1], failures);
            report(QStringLiteral("MySQL branch on QMYSQL"), times[2], times[1], failures);
            // The holder lives in this block, so it lasts for the whole memory measurement.
            std::unique_ptr<WindowRefresher> window;
            if (memoryRefreshes)
                measureMemory(throughWindow ? QStringLiteral("MySQL branch, window")
                                            : QStringLiteral("MySQL branch"),
                              memoryRefreshes,
                              memoryRefresh(throughWindow, df, *ds, *sensors, window));
        }
    }
    {
        Tdf df(folder.filePath(QStringLiteral("odbc/sensordb.db")));
        // This type selects the SQL Server branch, and provider names the ODBC driver it uses.
        settings.type = QStringLiteral("SQL 2000");
        settings.provider = server.odbcDriver;
        settings.address = server.host + QLatin1Char(',') + QString::number(server.port);
        const auto ds = dataModule(df, settings);
        const std::optional<QList<ListedSensor>> sensors =
            ds ? loadSensorLists(*ds, kDepartment) : std::nullopt;
        // The plain client gets the connection string the data module built, so both reach the
        // server with the same options. Without a data module it gets an empty string and does not
        // connect.
        PlainOdbc plainOdbc(ds ? ds->odbcConnectionString() : QString());
        if (!sensors || sensors->size() != kSensors || !plainOdbc.connected()) {
            out << "SQL Server branch: the sensor lists could not be loaded or ODBC connected\n";
        } else {
            // The same refresh on Qt's own ODBC driver, on a connection of its own, for comparison.
            const auto onQt = dataModule(df, settings);
            if (onQt) {
                LinkSettings qtDriver = onQt->ADOConnection1.settings();
                qtDriver.driver = QStringLiteral("QODBC");
                onQt->ADOConnection1.setSettings(qtDriver);
            }
            // The texts as the data layer sends them to a MariaDB behind ODBC.
            const OdbcDialect dialect = odbcDialectOf(ServerKind::MySql);
            QList<QByteArray> texts;
            for (const BranchStatement& statement : refreshStatements(*sensors, today))
                texts.append(odbcText(statement.ado, dialect).toUtf8());
            int failures = 0;
            const QList<Timing> times =
                medianTimings(rounds,
                              {[&] { return refreshThroughDs(*ds, *sensors); },
                               [&] {
                                   bool ok = true;
                                   for (const QByteArray& sql : texts)
                                       ok = plainOdbc.run(sql) && ok;
                                   return ok;
                               },
                               [&] {
                                   // The flag is on only during this way's own call and is
                                   // switched off again, so the second way always runs without it.
                                   plainOdbc.namesAndWideText = true;
                                   bool ok = true;
                                   for (const QByteArray& sql : texts)
                                       ok = plainOdbc.run(sql) && ok;
                                   plainOdbc.namesAndWideText = false;
                                   return ok;
                               },
                               [&] { return onQt && refreshThroughDs(*onQt, *sensors); }},
                              &failures);
            report(QStringLiteral("SQL Server branch via ODBC"), times[0], times[1], failures);
            // This line compares the same data-layer time against the plain run with names and
            // wide text, times[2].
            report(QStringLiteral("  plain with names, UTF-16"), times[0], times[2], failures);
            report(QStringLiteral("SQL Server branch on QODBC"), times[3], times[1], failures);
            std::unique_ptr<WindowRefresher> window;
            // The memory refreshes go through ds on the kept ODBC connection, or through a window
            // built on it.
            if (memoryRefreshes)
                measureMemory(throughWindow ? QStringLiteral("SQL Server branch, window")
                                            : QStringLiteral("SQL Server branch via ODBC"),
                              memoryRefreshes,
                              memoryRefresh(throughWindow, df, *ds, *sensors, window));
        }
    }
    return 0;
}
