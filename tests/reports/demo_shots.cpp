// Screenshots and PDFs of the report windows on a demo installation, for looking at them.
//   demo_shots <port> <database> <out folder>
#include "reports/TCallLog_800_form.h"
#include "reports/TCallLog_form.h"
#include "reports/TDailySign_form.h"
#include "reports/TMonthLogs_form.h"
#include "reports/TRealTime_form.h"
#include "support/TestInstallation.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextStream>

using namespace kelvra;

namespace {

// All progress and results go to standard output.
QTextStream out(stdout);

// Holds the command-line server, database and output folder, plus one "now" that every window
// shares so all shots show the same clock.
struct Shots
{
    test::TestServer server;
    QString database;
    QString folder;
    QDateTime now = QDateTime::currentDateTime();

    // Each call builds a new installation through the "mySQL" driver name, so each window starts
    // from its own data module.
    std::unique_ptr<test::Installation> installation() const
    {
        return test::installationAt("mySQL", server, database);
    }
};

// Shows the window, waits until it is exposed and then 300 ms more for painting, then grabs the
// widget and writes it to the path.
void save(QWidget& window, const QString& path)
{
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QTest::qWait(300);
    window.grab().save(path);
    out << "saved " << path << "\n";
}

// Prints the texts the recording dialogs collected, joined by " | ", then clears them so the next
// step starts empty.
void report(test::RecordingDialogs& dialogs, const char* what)
{
    out << what << ": " << dialogs.texts().join(" | ") << "\n";
    dialogs.clear();
}

// Finds a child by objectName; a name that is not there gives a null pointer.
template <typename T> T* child(QWidget& w, const char* name)
{
    return w.findChild<T*>(QString::fromLatin1(name));
}

// The first row's values as strings. A failed or empty query prints the SQL and returns an empty
// list, and value(i) on that list then gives empty strings.
QStringList firstRow(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    QStringList row;
    if (q.exec(sql) && q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
    else
        out << "no row: " << sql << "\n";
    return row;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Exit code 2 for fewer than three arguments, 3 when the database does not open.
    if (argc < 4)
        return 2;
    Shots s;
    s.server.host = "127.0.0.1";
    // The host is fixed to 127.0.0.1. A port that is not a number reads as 0.
    s.server.port = QString(argv[1]).toInt();
    s.database = argv[2];
    s.folder = argv[3];
    QSqlDatabase db = test::directConnection(s.server, s.database, "look");
    if (!db.open())
        return 3;

    // The sensor with the most events, and the range of its events.
    const QStringList busiest =
        firstRow(db, "SELECT DEPT, SENSOR_ID, COUNT(*) c FROM CALL_EVENT GROUP BY DEPT, SENSOR_ID "
                     "ORDER BY c DESC LIMIT 1");
    out << "busiest: " << busiest.join(",") << "\n";
    const QDate today = s.now.date();
    {
        // The same steps run on the narrow TCallLog_800_form and the wide TCallLog_form; both are
        // used through ExceptionReportWindow.
        for (bool narrow : {false, true}) {
            auto at = s.installation();
            test::TestServices services(at->df, *at->ds, QSize(1280, 1024), s.now);
            services.session.setUserName("Ann Example");
            services.session.setSignedOn(true);
            std::unique_ptr<QWidget> w;
            if (narrow)
                w = std::make_unique<TCallLog_800_form>(services.context);
            else
                w = std::make_unique<TCallLog_form>(services.context);
            // The unique_ptr owns the window, so closing it must not delete it as well.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            auto* win = dynamic_cast<ExceptionReportWindow*>(w.get());
            // The date picker is set 30 days back before the sensor is opened. The department and
            // sensor are the first and second columns of the busiest row.
            child<QDateEdit>(*w, "DateTimePicker1")->setDate(today.addDays(-30));
            win->openOnSensor(busiest.value(0), busiest.value(1));
            report(services.dialogs, "exception report");
            save(*w, s.folder + (narrow ? "/exception_narrow.png" : "/exception_wide.png"));
            // Only the wide form is printed; setPdfPath comes before the click so the print step
            // writes to that file.
            if (!narrow) {
                services.dialogs.setPdfPath(s.folder + "/exception.pdf");
                win->print_buttonClick();
                report(services.dialogs, "exception print");
            }
        }
    }
    // The hourly log: a "TRH" sensor's day with exceptions.
    const QStringList trhDay = firstRow(
        db, "SELECT o.DEPT, o.SENSOR_ID, o.OBS_DATE FROM OBSERVATIONS o JOIN SENSORS s ON "
            "s.SENSOR_ID = o.SENSOR_ID AND s.DEPT = o.DEPT WHERE s.SENSOR_TYPE = 'TRH' AND "
            "s.STATUS_FLAG = -1 AND o.OBS_DATA LIKE '%#%' AND o.OBS_DATA LIKE '%@%' "
            "ORDER BY o.OBS_DATE DESC LIMIT 1");
    out << "trh day: " << trhDay.join(",") << "\n";
    // OBS_DATE is stored as yyyyMMdd text. An empty row gives an invalid date.
    const QDate trhDate = QDate::fromString(trhDay.value(2), "yyyyMMdd");
    {
        auto at = s.installation();
        test::TestServices services(at->df, *at->ds, QSize(1280, 1024), s.now);
        services.session.setUserName("Ann Example");
        services.session.setSignedOn(true);
        TRealTime_form w(services.context);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* dept = child<QComboBox>(w, "dept");
        // Both the index and the edit text are set to the department. Deptclick then runs before
        // s1 is chosen, in the order a user would click.
        dept->setCurrentIndex(dept->findText(trhDay.value(0)));
        dept->setEditText(trhDay.value(0));
        w.Deptclick();
        child<QCalendarWidget>(w, "MoCal")->setSelectedDate(trhDate);
        auto* s1 = child<QComboBox>(w, "s1");
        s1->setCurrentIndex(s1->findText(trhDay.value(1)));
        w.view_btnClick();
        report(services.dialogs, "hourly log");
        save(w, s.folder + "/hourly.png");
        services.dialogs.setPdfPath(s.folder + "/hourly.pdf");
        w.Print_ButtonClick();
        report(services.dialogs, "hourly print");
    }
    // The daily sign-out: a signed and an unsigned day of a "TRH" sensor with exceptions.
    for (const bool isSigned : {true, false}) {
        const QStringList day = firstRow(
            db, QString("SELECT o.DEPT, o.SENSOR_ID, o.OBS_DATE FROM OBSERVATIONS o JOIN SENSORS "
                        "s ON s.SENSOR_ID = o.SENSOR_ID AND s.DEPT = o.DEPT WHERE s.SENSOR_TYPE "
                        "= 'TRH' AND s.STATUS_FLAG = -1 AND o.OBS_DATA LIKE '%#%' AND "
                        "COALESCE(o.ACCEPTED_BY, '') %1 '' ORDER BY o.OBS_DATE DESC LIMIT 1")
                    .arg(isSigned ? "<>" : "="));
        out << "sign-out day: " << day.join(",") << "\n";
        auto at = s.installation();
        test::TestServices services(at->df, *at->ds, QSize(1280, 1024), s.now);
        // Unlike the other windows, no user name is set here.
        services.session.setSignedOn(true);
        TDailySign_form w(services.context);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* dept = child<QComboBox>(w, "dept");
        dept->setCurrentIndex(dept->findText(day.value(0)));
        dept->setEditText(day.value(0));
        w.deptclick();
        child<QCalendarWidget>(w, "MoCal")
            ->setSelectedDate(QDate::fromString(day.value(2), "yyyyMMdd"));
        auto* s1 = child<QComboBox>(w, "s1");
        s1->setCurrentIndex(s1->findText(day.value(1)));
        w.view_btnClick();
        report(services.dialogs, "sign-out");
        save(w, s.folder + (isSigned ? "/signout_signed.png" : "/signout_unsigned.png"));
    }
    // The monthly log: a "TRH" sensor's month with exceptions.
    {
        auto at = s.installation();
        test::TestServices services(at->df, *at->ds, QSize(1280, 1024), s.now);
        services.session.setUserName("Ann Example");
        services.session.setSignedOn(true);
        TMonthLogs_form w(services.context);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* dept = child<QComboBox>(w, "dept");
        dept->setCurrentIndex(dept->findText(trhDay.value(0)));
        dept->setEditText(trhDay.value(0));
        w.Deptclick();
        auto* s1 = child<QComboBox>(w, "s1");
        s1->setCurrentIndex(s1->findText(trhDay.value(1)));
        w.view_btnClick();
        report(services.dialogs, "monthly log");
        save(w, s.folder + "/monthly.png");
        services.dialogs.setPdfPath(s.folder + "/monthly.pdf");
        // The print runs with no sensor selected in s1.
        s1->setCurrentIndex(-1);
        w.print_btnClick();
        report(services.dialogs, "monthly print");
    }
    return 0;
}
