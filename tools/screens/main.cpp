// Opens the setup and real-time windows on an installation's server and saves what they show,
// for looking at them as an operator would (run it on a display or under Xvfb):
//
//   screens --settings-db demo/Database/sensordb.db --out shots
//
// Message boxes are not shown: their texts are printed and answered OK (questions: Cancel).
#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/DesktopShell.h"
#include "common/Pause.h"
#include "common/ScreenMetrics.h"
#include "common/Session.h"
#include "common/WindowFonts.h"
#include "data/DataAccess.h"
#include "data/Tdf.h"
#include "data/Tds.h"
#include "reports/TCheckALLSensor_form.h"
#include "setup/TAlarmList_form.h"
#include "setup/TSensorupd_form.h"
#include "setup/Tserveradmin_form.h"
#include "shell/SensorReadingsFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QTest>
#include <QTextStream>

using namespace kelvra;

namespace {

QTextStream out(stdout);

// Stands in for message boxes and printing so the run never waits on a person: a box is answered
// OK only when OK is its only button, and every printer request is declined.
class PrintedDialogs final : public Dialogs
{
public:
    DialogAnswer show(QWidget*, DialogKind, const QString& text, DialogButtons buttons) override
    {
        // The text is copied before replace, which edits in place, and carriage returns become " /
        // " so each box prints on one line.
        out << "  box: " << QString(text).replace('\r', " / ") << '\n';
        // Flushing after each line keeps box texts and picture paths in the order they happened.
        out.flush();
        return buttons == DialogButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
    }
    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
    bool useDefaultPrinter(QPrinter&) override { return false; }
    PrinterChoice choosePrinter(QWidget*, QPrinter&) override { return PrinterChoice::Cancel; }
    void showPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) override {}
};

// Shows the window, lets it activate and settle, and saves it.
void save(QWidget& window, const QDir& folder, const QString& name)
{
    // Waiting runs the event loop for 300 ms, so repaints caused by earlier clicks land before the
    // window is grabbed.
    QTest::qWait(300);
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // The picture is the window's own rendering, so nothing covering it on the display ends up in
    // the file.
    window.grab().save(path);
    out << path << '\n';
    out.flush();
}

void open(QWidget& window)
{
    // Each window is a local in main, so closing it must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowExposed(&window);
    // The extra 500 ms after the window is exposed lets activation and first paints finish before
    // any picture is taken.
    QTest::qWait(500);
}

// The first row's columns of a statement on the server, empty when none.
QStringList firstRow(Tds& ds, const SqlStatement& sql, const QStringList& columns)
{
    QStringList values;
    const BranchOutcome opened = ds.open(ds.AdoView, {sql, sql});
    // The list stays empty when the open fails or returns no rows, so callers can test its size.
    if (opened.ok() && !AtEnd(opened.rows()))
        for (const QString& column : columns)
            values << ReadField(opened.rows(), column).asText().trimmed();
    // The result is closed in every case, including a failed open.
    CloseSql(opened.rows());
    return values;
}

void pick(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    // When the text is not in the list, findText gives -1, which clears the selection before the
    // text is put in the edit field.
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(text);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{QStringLiteral("settings-db"), QStringLiteral("Local settings file."),
                        QStringLiteral("file")},
                       {QStringLiteral("out"), QStringLiteral("Folder for the pictures."),
                        QStringLiteral("folder"), QStringLiteral(".")},
                       {QStringLiteral("dept"),
                        QStringLiteral("Department of the real-time window (default: the "
                                       "first)."),
                        QStringLiteral("name")}});
    parser.process(app);
    QDir folder(parser.value(QStringLiteral("out")));
    // Creates the output folder, with any missing parents; without --out it is the current folder.
    folder.mkpath(QStringLiteral("."));

    Tdf df(parser.value(QStringLiteral("settings-db")));
    // Data errors are printed with a "data:" prefix instead of being shown.
    Tds ds(df, [](const QString& e) { out << "data: " << e << '\n'; });
    PrintedDialogs dialogs;
    SystemClock clock;
    SleepPause pause;
    PrimaryScreenMetrics screen;
    SystemDesktopShell desktop;
    Session session(clock);
    AuditTrail audit(df, clock);
    // All four windows share this one context and its database, session and audit trail.
    AppContext context{dialogs, clock, pause, screen, desktop, df, ds, session, audit};

    {
        out << "Sensor Setup\n";
        TSensorupd_form window(context);
        open(window);
        save(window, folder, QStringLiteral("sensor-setup-first"));
        // Chooses the TRH sensor with a nonzero ALARM that sorts first by department, then by id.
        const QStringList trh =
            firstRow(ds,
                     "Select SENSOR_ID, DEPT from SENSORS Where SENSOR_TYPE = 'TRH' And ALARM <> 0 "
                     "Order by DEPT, SENSOR_ID",
                     {QStringLiteral("SENSOR_ID"), QStringLiteral("DEPT")});
        // Two values come back only when such a sensor exists; otherwise only the first picture is
        // saved.
        if (trh.size() == 2) {
            pick(window.findChild<QComboBox*>(QStringLiteral("dept")), trh[1]);
            // The department is applied before the sensor is chosen, so the sensor is looked up in
            // whatever the department click leaves in s1.
            window.deptclick();
            pick(window.findChild<QComboBox*>(QStringLiteral("s1")), trh[0]);
            window.view_btnClick();
            save(window, folder, QStringLiteral("sensor-setup-trh"));
        }
    }
    {
        out << "Alarm Call List\n";
        TAlarmList_form window(context);
        open(window);
        save(window, folder, QStringLiteral("alarm-call-list"));
    }
    {
        out << "Server administration\n";
        Tserveradmin_form window(context);
        open(window);
        save(window, folder, QStringLiteral("server-admin"));
    }
    {
        out << "Real Time Sensor Readings\n";
        TCheckALLSensor_form window(context);
        // The department is chosen before the window is shown, so the first picture already shows
        // it.
        if (parser.isSet(QStringLiteral("dept"))) {
            auto* dept = window.findChild<QComboBox*>(QStringLiteral("dept"));
            pick(dept, parser.value(QStringLiteral("dept")));
            window.Dept_click();
        }
        open(window);
        save(window, folder, QStringLiteral("realtime-fahrenheit"));
        // The picture names call this the Celsius view.
        window.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->click();
        save(window, folder, QStringLiteral("realtime-celsius"));
        fitSensorReadingsToSmallScreen(&window);
        // Viewing again after fitting the window to a small screen redraws the readings in the
        // narrow layout.
        window.view_btnClick();
        save(window, folder, QStringLiteral("realtime-narrow"));
    }
    // Each window was destroyed when its block ended, so no event loop is needed before exiting.
    return 0;
}
