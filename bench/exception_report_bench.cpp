// Prints the exception report of one sensor with 1,000 alarm events (over two calendar
// years, so the range is asked for year by year) to a 600-dpi PDF, on both branches, and
// tells pages per second and where the time goes: database, model, drawing.
//
//   exception_report_bench --port 33071 [--host 127.0.0.1] [--user monitor]
//                          [--password monitor-pw] [--events 1000] [--runs 5]
//
// It creates (and afterwards keeps) a database kelvra_exception_bench.
#include "common/PainterCanvas.h"
#include "common/PrintFrame.h"
#include "common/WorkstationFormats.h"
#include "data/ServerSettingsStore.h"
#include "data/Tdf.h"
#include "data/Tds.h"
#include "db/ServerSchema.h"
#include "reports/ExceptionReportLoader.h"
#include "reports/ExceptionReportPage.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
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

// All report lines and data module errors go to this stream, which measure flushes after each
// summary.
QTextStream out(stdout);

const QString department = QStringLiteral("LAB");
const QString sensor = QStringLiteral("00");
// The event range runs from 2023-07-01 to 2024-06-30 inclusive, which is 366 days because it
// contains 2024-02-29.
const QDate firstDay(2023, 7, 1);
const QDate lastDay(2024, 6, 30);

struct Server
{
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database = QStringLiteral("kelvra_exception_bench");
};

// Builds one department, one sensor and the requested number of CALL_EVENT rows; each step runs
// only if all earlier ones succeeded.
bool prepareDatabase(const Server& server, int events)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("setup"));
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
    bool ok = q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + server.database) &&
              q.exec(QStringLiteral("CREATE DATABASE ") + server.database) &&
              q.exec(QStringLiteral("USE ") + server.database);
    for (const QString& statement : serverSchemaStatements(SqlDialect::MySql))
        ok = ok && q.exec(statement);
    ok = ok &&
         q.exec(QStringLiteral("INSERT INTO REG (REG_NAME, ADDRESS1, ADDRESS2, CSZ, DEPT) VALUES "
                               "('LAB', '1 Lab Way', '', 'Springfield, IL', 'LAB')")) &&
         q.exec(QStringLiteral("INSERT INTO SENSORS (SENSOR_ID, DEPT, SENSOR_TYPE, LOCATION, "
                               "EXPECTED_VALUE, MAX_DEVIATION, STATUS_FLAG) VALUES "
                               "('00', 'LAB', 'T', 'Walk-in cooler', 4, 4, -1)"));
    ok = ok && q.prepare(QStringLiteral(
                   "INSERT INTO CALL_EVENT (`DATE`, `TIME`, SENSOR_ID, DEPT, ALARM_METHOD, "
                   "ACTUAL, PHONE_NUMBER, ACTION_TAKEN, WHO) VALUES (?, ?, '00', 'LAB', "
                   "'Phone', ?, '555-0100', 'Moved the stock to the spare cooler', 'Ann')"));
    // With 366 days, event i falls on day i mod 366: events 0 and 366 both land on 2023-07-01, and
    // 1000 events give the first 268 days three events and the rest two.
    const int days = int(firstDay.daysTo(lastDay)) + 1;
    for (int i = 0; ok && i < events; ++i) {
        q.addBindValue(firstDay.addDays(i % days).toString(QStringLiteral("MM/dd/yyyy")));
        // Times advance 37 seconds per event, wrapped within 36000 seconds (10 hours) after 08:00:
        // event 100 gives 3700 s, that is 09:01:40, and no time reaches 18:00.
        q.addBindValue(QTime(8, 0).addSecs(i * 37 % 36000).toString(QStringLiteral("hh:mm:ss")));
        // (i % 30) / 10.0 runs from 0.0 to 2.9, so readings go from 9.0 to 11.9: event 45 gives
        // "Temp: 10.5°C".
        q.addBindValue(QStringLiteral("Temp: %1°C").arg(9.0 + i % 30 / 10.0, 0, 'f', 1));
        ok = q.exec();
    }
    if (!ok)
        out << "cannot prepare the database: " << q.lastError().text() << '\n';
    return ok;
}

std::unique_ptr<Tds> dataModule(Tdf& df, const ServerSettings& settings)
{
    {
        // A first Tds with no error callback is built and destroyed at once, only so that the
        // settings table exists for saveServerSettings.
        Tds firstStart(df, {});
    } // creates the settings table
    if (!saveServerSettings(df, settings, QStringLiteral("BENCH"), QDateTime::currentDateTime()))
        return nullptr;
    return std::make_unique<Tds>(df, [](const QString& e) { out << e << '\n'; });
}

void measure(const QString& label, Tds& ds, int runs, const QString& pdf)
{
    // One formats value serves loading, building and printing, so all three use the same date
    // separator and decimal sign.
    const WorkstationFormats formats = WorkstationFormats::usWindows();
    qint64 database = 0, model = 0, drawing = 0;
    int pages = 0;
    qsizetype events = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        // Database time covers loading the sensor and its events, which are read again on every
        // run.
        timer.start();
        const PrintSensorsLoad sensors = loadPrintSensors(ds, department, sensor);
        const EventLoad load =
            loadCallEvents(ds, department, sensor, firstDay, lastDay, formats.dateSeparator());
        database += timer.nsecsElapsed();
        // A failed or empty load ends the measurement with no summary line; this check also
        // guarantees that first() below has a sensor.
        if (sensors.failed || sensors.sensors.isEmpty() || load.failed) {
            out << label << ": the load failed " << load.error << '\n';
            return;
        }
        events = load.events.size();

        timer.restart();
        const ExceptionSensor& row = sensors.sensors.first();
        // Only the first loaded sensor is printed.
        const ExceptionPageSet set{
            printedSensor(row, true, formats.decimalSign()),
            exceptionRows(load.events, row.row.type, true, formats.decimalSign()), firstDay};
        const QString footer = footerText(ReportKind::ExceptionReport, QDateTime::currentDateTime(),
                                          formats, QStringLiteral(" Ann Example"));
        model += timer.nsecsElapsed();

        timer.restart();
        // Every run writes to the same PDF path and replaces the previous run's file.
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        // Letter size, portrait, with zero margins, at the 600 dpi set above.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        PainterCanvas canvas(painter, writer);
        ReportPrinter printer(canvas, {"LAB", "1 Lab Way", "", "Springfield, IL", " Ann Example"});
        printExceptionPages(printer, canvas, set, footer, formats.dateSeparator());
        // Ending the painter finishes the PDF, so writing the file counts toward the drawing time.
        painter.end();
        drawing += timer.nsecsElapsed();
        // events and pages keep the values of the last run for the summary.
        pages = printer.pageCount();
    }
    // Seconds per report, averaged over the runs; pages / total gives the rate: 12 pages at 0.4 s
    // a report give 30.0 pages/s.
    const double total = double(database + model + drawing) / 1e9 / runs;
    out << label << ": " << events << " events, " << pages << " pages, "
        << QString::number(total * 1000, 'f', 1) << " ms a report, "
        << QString::number(pages / total, 'f', 1) << " pages/s; database "
        << QString::number(database / 1e6 / runs, 'f', 1) << " ms, model "
        << QString::number(model / 1e6 / runs, 'f', 1) << " ms, drawing "
        << QString::number(drawing / 1e6 / runs, 'f', 1) << " ms\n";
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
                       {QStringLiteral("events"), QStringLiteral("Events of the sensor."),
                        QStringLiteral("n"), QStringLiteral("1000")},
                       {QStringLiteral("runs"), QStringLiteral("Reports per measurement."),
                        QStringLiteral("n"), QStringLiteral("5")}});
    parser.process(app);
    Server server;
    server.host = parser.value(QStringLiteral("host"));
    server.port = parser.value(QStringLiteral("port")).toInt();
    server.user = parser.value(QStringLiteral("user"));
    server.password = parser.value(QStringLiteral("password"));
    // Zero, negative or non-numeric counts become 1; runs is clamped the same way, so the
    // divisions in measure stay defined.
    const int events = qMax(1, parser.value(QStringLiteral("events")).toInt());
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    if (!prepareDatabase(server, events))
        return 1;

    QTemporaryDir folder;
    // Both branches print to this one file, so it ends up holding the last report of the last
    // branch that ran.
    const QString pdf = folder.filePath(QStringLiteral("exceptions.pdf"));
    ServerSettings settings;
    settings.address = server.host + QLatin1Char(':') + QString::number(server.port);
    settings.database = server.database;
    settings.user = server.user;
    settings.password = server.password;
    settings.persistSecurityInfo = QStringLiteral("False");
    {
        Tdf df(folder.filePath(QStringLiteral("mysql/sensordb.db")));
        settings.type = QStringLiteral("mySQL");
        if (const auto ds = dataModule(df, settings))
            measure(QStringLiteral("MySQL branch"), *ds, runs, pdf);
    }
    {
        Tdf df(folder.filePath(QStringLiteral("odbc/sensordb.db")));
        settings.type = QStringLiteral("SQL 2000");
        settings.provider = QStringLiteral("MariaDB Unicode");
        // Same server, reached through the ODBC driver named in provider; this address form puts a
        // comma before the port.
        settings.address = server.host + QLatin1Char(',') + QString::number(server.port);
        if (const auto ds = dataModule(df, settings))
            measure(QStringLiteral("SQL Server branch via ODBC"), *ds, runs, pdf);
    }
    // Returns 0 even when a branch was skipped or its load failed; that shows only in the printed
    // lines.
    return 0;
}
