// Prints the monthly log of a department's 100 active sensors (a month of 30 days each, with
// exception records, actions and signers) to a 600-dpi PDF, as the window does with no
// sensor chosen, and reports pages per second and the time spent reading the server,
// building the day tables and drawing.
//
//   QT_QPA_PLATFORM=offscreen monthly_log_bench --port 33071 [--host 127.0.0.1]
//                 [--user monitor] [--password monitor-pw] [--runs 3]
//
// It creates (and afterwards keeps) a database kelvra_monthly_bench.
#include "common/PainterCanvas.h"
#include "common/PrintFrame.h"
#include "common/PrintQueries.h"
#include "common/WorkstationFormats.h"
#include "data/ServerSettingsStore.h"
#include "data/Tdf.h"
#include "data/Tds.h"
#include "db/ServerSchema.h"
#include "reports/MonthlyLogLoader.h"
#include "reports/MonthlyLogModel.h"
#include "reports/MonthlyLogPage.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

using namespace kelvra;

namespace {

QTextStream out(stdout);

const QString department = QStringLiteral("PHARMACY");
// The month as yyyyMM text; prepareDatabase appends a two-digit day, so day 7 is stored as
// 20261107.
const QString month = QStringLiteral("202611");

struct Server
{
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database = QStringLiteral("kelvra_monthly_bench");
};

// There is no modulo, unlike the id in the read bench: sensors 0 to 99 get "00" to "99".
QString sensorId(int i)
{
    return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

// A day of 24 cells; every fifth hour has an exception record.
QString dayText(const QString& type, int i)
{
    QStringList cells;
    for (int h = 0; h < 24; ++h) {
        // Readings cycle from 3.0 to 8.0 with hour and day: i 2 at hour 5 gives 3.0 + 7 mod 6 =
        // 4.0.
        const QString t = QString::number(3.0 + (i + h) % 6, 'f', 1);
        // Every h + i that is a multiple of 5 marks an exception, so a day holds 4 or 5 of them;
        // with i 0 they fall at hours 0, 5, 10, 15 and 20.
        const bool exception = (h + i) % 5 == 0;
        // TRH cells carry a second ^ field, 55.0, and exception cells append #9.5-10, then 10 + h,
        // then 15. For type T, i 0 and hour 0 this gives 3.0^^#9.5-101015; TRH gives
        // 3.0^#9.5-101015^55.0.
        if (type == QLatin1String("TRH"))
            cells << (exception ? t + "^#9.5-10" + QString::number(10 + h) + "15^55.0"
                                : t + "^55.0");
        else
            cells << (exception ? t + "^^#9.5-10" + QString::number(10 + h) + "15" : t);
    }
    // The 24 cells are joined by | after a fixed prefix.
    return QStringLiteral("0042-7:") + cells.join(u'|');
}

bool prepareDatabase(const Server& server)
{
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("setup"));
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        if (!db.open()) {
            out << "cannot connect: " << db.lastError().text() << '\n';
            return false;
        }
        QSqlQuery q(db);
        ok = q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + server.database) &&
             q.exec(QStringLiteral("CREATE DATABASE ") + server.database) &&
             q.exec(QStringLiteral("USE ") + server.database);
        for (const QString& statement : serverSchemaStatements(SqlDialect::MySql))
            ok = ok && q.exec(statement);
        ok = ok && q.exec(QStringLiteral("INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, "
                                         "DEPT) VALUES ('PHARMACY', '1 ELM ROAD', '', "
                                         "'SALEM OR 97301', 'PHARMACY')"));
        // i % 3 == 0 makes 34 of the 100 sensors TRH and 66 of them T.
        for (int i = 0; ok && i < 100; ++i) {
            const QString type = i % 3 == 0 ? QStringLiteral("TRH") : QStringLiteral("T");
            // The query is prepared again for each insert because the same QSqlQuery alternates
            // between the sensor and observation statements.
            ok = q.prepare(QStringLiteral(
                "INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, "
                "EXPECTED_VALUE, MAX_DEVIATION, RH_EXPECTED, RH_MAX_DEV, STATUS_FLAG) "
                "VALUES (?, 'PHARMACY', ?, ?, 5, 3, 50, 10, -1)"));
            q.addBindValue(sensorId(i));
            q.addBindValue(type);
            q.addBindValue(QStringLiteral("Fridge %1 of the north wing").arg(i));
            ok = ok && q.exec();
            // Thirty days per sensor give 3000 observation rows in all; the loop stops at the
            // first failure.
            for (int d = 1; ok && d <= 30; ++d) {
                ok = q.prepare(QStringLiteral(
                    "INSERT INTO OBSERVATIONS (OBS_DATE, SENSOR_ID, DEPT, OBS_DATA, "
                    "AVG_FOR_DAY, ACTION_TAKEN, ACCEPTED_BY) VALUES (?, ?, 'PHARMACY', ?, ?, ?, "
                    "?)"));
                q.addBindValue(month + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
                q.addBindValue(sensorId(i));
                // Passing i + d shifts the hourly pattern by one step each day.
                q.addBindValue(dayText(type, i + d));
                q.addBindValue(type == QLatin1String("TRH") ? QStringLiteral("4.6^52.5")
                                                            : QStringLiteral("4.6^"));
                // An action goes on every fourth day and a signer on every even day; other days
                // get an empty QString.
                q.addBindValue(d % 4 == 0 ? QStringLiteral("DOOR LEFT OPEN, STOCK MOVED")
                                          : QString());
                q.addBindValue(d % 2 == 0 ? QStringLiteral("ANN") : QString());
                ok = ok && q.exec();
            }
        }
        if (!ok)
            out << "cannot prepare the bench database: " << q.lastError().text() << '\n';
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return ok;
}

std::unique_ptr<Tds> dataModule(Tdf& df, const ServerSettings& settings)
{
    {
        Tds firstStart(df, {});
    } // creates the settings table
    if (!saveServerSettings(df, settings, QStringLiteral("BENCH"), QDateTime::currentDateTime()))
        return nullptr;
    return std::make_unique<Tds>(df, [](const QString& e) { out << e << '\n'; });
}

// One print of every active sensor, as the window prints with no sensor chosen.
void printOnce(Tds& ds, const QString& pdf, qint64& dbNs, qint64& modelNs, qint64& drawNs,
               int& pages)
{
    const WorkstationFormats formats = WorkstationFormats::usWindows();
    const MonthlyLogOptions options{false, true};
    QElapsedTimer timer;
    timer.start();
    DepartmentHeader header;
    LoadDepartmentHeader(ds, ReportKind::MonthlyLog, department, QStringLiteral(" Bench"), header);
    const auto sensors = loadMonthlyPrintSensors(ds, department, {});
    QList<MonthLoad> months;
    // months is filled in the order of sensors, so months[i] below belongs to sensor i; each
    // sensor costs its own loadMonth call.
    for (const ListedSensorRow& sensor : *sensors)
        months.append(loadMonth(ds, department, sensor.sensorId, month));
    dbNs += timer.nsecsElapsed();

    timer.restart();
    QList<MonthlyLogPageData> data;
    for (qsizetype i = 0; i < sensors->size(); ++i) {
        MonthlyLogPageData page{
            (*sensors)[i].sensorId, monthlySensor((*sensors)[i].row, options.unit(), u'.'), {}};
        // A sensor whose month did not reach Loaded still gets a page entry, with no day table.
        if (months[i].stage == MonthLoad::Stage::Loaded)
            page.days = loadDayTable(months[i].rows, page.sensor.type);
        data.append(page);
    }
    modelNs += timer.nsecsElapsed();

    timer.restart();
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    // 6.35 mm is a quarter inch on each side of a Letter portrait page.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    {
        // The painter lives in this block so it is destroyed, which finishes the PDF, before the
        // drawing time is read.
        QPainter painter(&writer);
        PainterCanvas canvas(painter, writer);
        // Year and month are passed again as separate texts and match the month constant, 202611.
        const MonthlyLogPrint print{
            QStringLiteral("2026"), QStringLiteral("11"), options,
            footerText(ReportKind::MonthlyLog, QDateTime::currentDateTime(), formats, header.user),
            u'.'};
        drawMonthlyLogPages(canvas, header, print, data);
    }
    drawNs += timer.nsecsElapsed();
    // One page is counted per entry in data, not from what drawMonthlyLogPages actually drew.
    pages += int(data.size());
}

void measure(const QString& label, Tds& ds, const QString& pdf, int runs)
{
    qint64 dbNs = 0;
    qint64 modelNs = 0;
    qint64 drawNs = 0;
    int pages = 0;
    for (int run = 0; run < runs; ++run)
        printOnce(ds, pdf, dbNs, modelNs, drawNs, pages);
    // total is seconds over all runs, so pages / total is the overall rate: 3 runs of 100 pages in
    // 6 s give 100 pages per print and 50.0 pages/s.
    const double total = double(dbNs + modelNs + drawNs) / 1e9;
    // pages / runs is integer division.
    out << label << ": " << pages / runs << " pages per print, "
        << QString::number(pages / total, 'f', 1) << " pages/s; per print: database "
        << QString::number(dbNs / 1e6 / runs, 'f', 1) << " ms, model "
        << QString::number(modelNs / 1e6 / runs, 'f', 1) << " ms, drawing "
        << QString::number(drawNs / 1e6 / runs, 'f', 1) << " ms\n";
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    // A QGuiApplication is needed because drawing text into the PDF writer uses the GUI side of
    // Qt.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{QStringLiteral("host"), QStringLiteral("Server address."),
                        QStringLiteral("host"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("port"), QStringLiteral("Server port."),
                        QStringLiteral("port"), QStringLiteral("3306")},
                       {QStringLiteral("user"), QStringLiteral("Login."), QStringLiteral("name"),
                        QStringLiteral("monitor")},
                       {QStringLiteral("password"), QStringLiteral("Password."),
                        QStringLiteral("text"), QStringLiteral("monitor-pw")},
                       {QStringLiteral("runs"), QStringLiteral("Prints per measurement."),
                        QStringLiteral("n"), QStringLiteral("3")}});
    parser.process(app);
    Server server;
    server.host = parser.value(QStringLiteral("host"));
    server.port = parser.value(QStringLiteral("port")).toInt();
    server.user = parser.value(QStringLiteral("user"));
    server.password = parser.value(QStringLiteral("password"));
    // A zero, negative or non-numeric count becomes 1, which keeps the divisions in measure
    // defined.
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    if (!prepareDatabase(server))
        return 1;

    QTemporaryDir folder;
    ServerSettings settings;
    settings.address = server.host + QLatin1Char(':') + QString::number(server.port);
    settings.database = server.database;
    settings.user = server.user;
    settings.password = server.password;
    settings.persistSecurityInfo = QStringLiteral("False");
    {
        Tdf df(folder.filePath(QStringLiteral("mysql/sensordb.db")));
        settings.type = QStringLiteral("mySQL");
        // Each branch writes its own PDF, so both files stay until the temporary folder is removed
        // when main returns.
        if (const auto ds = dataModule(df, settings))
            measure(QStringLiteral("MySQL branch"), *ds, folder.filePath("mysql.pdf"), runs);
    }
    {
        Tdf df(folder.filePath(QStringLiteral("odbc/sensordb.db")));
        settings.type = QStringLiteral("SQL 2000");
        settings.provider = QStringLiteral("MariaDB Unicode");
        // Same server, reached through the ODBC driver named in provider; this address form puts a
        // comma before the port.
        settings.address = server.host + QLatin1Char(',') + QString::number(server.port);
        if (const auto ds = dataModule(df, settings))
            measure(QStringLiteral("SQL Server branch via ODBC"), *ds, folder.filePath("odbc.pdf"),
                    runs);
    }
    // Returns 0 even when a branch was skipped; that shows only by its summary line being absent.
    return 0;
}
