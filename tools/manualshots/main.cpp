// manualshots --out FOLDER [--password PW] SHOT...
// Runs the main window in the working folder (a demo installation), signs on and grabs
// one picture per SHOT, which is
//   NAME:sign-on            the main window before anyone signs on
//   NAME:main               the main window after signing on
//   NAME:ITEM[:STEP...]     the window (or panel of the main window) that the menu item
//                           ITEM opens, after the steps:
//                             DATE_BOX=DAYS   sets a date box to today plus DAYS
//                             COMBO_BOX=TEXT  sets the text of a combo box
//                             click=BUTTON    clicks a button of the window
//                             print=BUTTON    after the picture, clicks the window's print
//                                             button; the pages go to FOLDER/NAME.pdf
// Pictures are FOLDER/NAME.png. Message boxes are answered OK/Yes and echoed on stderr.
// The local user table must be empty: the tool adds the administrator "SP" itself.

#include "common/AppContext.h"
#include "common/Clock.h"
#include "common/DateText.h"
#include "common/DesktopShell.h"
#include "common/Dialogs.h"
#include "common/LocalUserQueries.h"
#include "common/Pause.h"
#include "common/ScreenMetrics.h"
#include "common/Session.h"
#include "common/WindowFonts.h"
#include "data/PasswordHash.h"
#include "data/Tdf.h"
#include "data/Tds.h"
#include "main/ScreenRegistry.h"
#include "shell/TSPmenu_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>

#include <cstdio>

using namespace kelvra;

namespace {

// Boxes are answered at once; printing goes to the PDF the current shot names.
class ScriptedDialogs final : public Dialogs
{
public:
    QString pdfPath;

    DialogAnswer show(QWidget*, DialogKind, const QString& text, DialogButtons buttons) override
    {
        std::fprintf(stderr, "manualshots: box \"%s\"\n", qPrintable(text));
        return buttons == DialogButtons::YesNo ? DialogAnswer::Yes : DialogAnswer::Ok;
    }
    bool setUpPrinter(QWidget*, QPrinter& printer) override { return toPdf(printer); }
    bool useDefaultPrinter(QPrinter& printer) override { return toPdf(printer); }
    PrinterChoice choosePrinter(QWidget*, QPrinter& printer) override
    {
        return toPdf(printer) ? PrinterChoice::Print : PrinterChoice::Cancel;
    }
    void showPreview(QWidget*, QPrinter& printer,
                     const std::function<void(QPrinter&)>& paint) override
    {
        if (toPdf(printer))
            paint(printer);
    }

private:
    bool toPdf(QPrinter& printer)
    {
        if (pdfPath.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(pdfPath);
        return true;
    }
};

class NoRestart final : public ProgramRestart
{
public:
    bool restart() override { return false; }
};

int complain(const QString& text)
{
    std::fprintf(stderr, "manualshots: %s\n", qPrintable(text));
    return 1;
}

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool save(QWidget* window, const QString& path)
{
    window->raise();
    window->activateWindow();
    settle(300);
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "manualshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::fprintf(stderr, "manualshots: %s\n", qPrintable(path));
    return true;
}

QList<QWidget*> visibleWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow())
            windows.append(widget);
    return windows;
}

bool signOn(TSPmenu_form& form, const QString& password)
{
    form.findChild<QLineEdit*>(QStringLiteral("user_id"))->setText(QStringLiteral("SP"));
    form.findChild<QLineEdit*>(QStringLiteral("user_pwd"))->setText(password);
    form.findChild<QAbstractButton*>(QStringLiteral("logon_btn"))->click();
    settle(500);
    return form.findChild<QLabel*>(QStringLiteral("Label1"))
        ->text()
        .startsWith(QLatin1String("Logged On"));
}

// The panels that menu commands show over the main window.
const char* const panels[] = {"chapwd_panel", "server_panel", "Panel12"};

// Puts the main window back as it was after signing on: screens closed, panels hidden.
void tidy(TSPmenu_form& form)
{
    for (QWidget* window : visibleWindows())
        if (window != &form)
            window->close();
    for (const char* panel : panels)
        if (QWidget* widget = form.findChild<QWidget*>(QLatin1String(panel)))
            widget->hide();
    settle(300);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString title = QStringLiteral("Veltrin® SP");
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    installFontSubstitutes();

    QStringList arguments = app.arguments().mid(1);
    QString out;
    // Upper case: the sign-on field turns what is typed into upper case.
    QString password = QStringLiteral("DEMO-PASS1");
    QStringList shots;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--out") && i + 1 < arguments.size())
            out = arguments[++i];
        else if (arguments[i] == QLatin1String("--password") && i + 1 < arguments.size())
            password = arguments[++i];
        else
            shots.append(arguments[i]);
    }
    if (out.isEmpty() || shots.isEmpty()) {
        std::fprintf(stderr, "usage: manualshots --out FOLDER [--password PW] "
                             "NAME:sign-on|NAME:main|NAME:MENU_ITEM[:STEP]...\n");
        return 1;
    }
    QDir().mkpath(out);

    ScriptedDialogs dialogs;
    SystemClock clock;
    SleepPause pause;
    PrimaryScreenMetrics screen;
    SystemDesktopShell desktop;
    Tdf df;
    Tds ds(df, [&dialogs](const QString& text) { dialogs.error(nullptr, text); });
    Session session(clock);
    AuditTrail audit(df, clock);
    AppContext context{dialogs, clock, pause, screen, desktop, df, ds, session, audit};
    if (addFirstAdministrator(df, QStringLiteral("SP"), hashPassword(password),
                              changeStamp(clock.now(), QStringLiteral("SP"))) ==
        FirstAdministrator::Failed) {
        std::fprintf(stderr, "manualshots: cannot write the local user table\n");
        return 2;
    }

    NoRestart restart;
    TSPmenu_form form(context);
    form.setProgramRestart(&restart);
    registerScreens(form);
    form.show();
    settle(1000);

    bool signedOn = false;
    int failures = 0;
    for (const QString& shot : shots) {
        const QStringList parts = shot.split(u':');
        const QString picture = QDir(out).filePath(parts.value(0) + QStringLiteral(".png"));
        const QString command = parts.value(1);
        if (command == QLatin1String("sign-on")) {
            failures += !save(&form, picture);
            continue;
        }
        if (!signedOn && !(signedOn = signOn(form, password))) {
            std::fprintf(stderr, "manualshots: signing on as SP failed\n");
            return 2;
        }
        if (command == QLatin1String("main")) {
            failures += !save(&form, picture);
            continue;
        }
        QAction* item = form.menuItem(command);
        if (!item) {
            std::fprintf(stderr, "manualshots: no menu item %s\n", qPrintable(command));
            ++failures;
            continue;
        }
        const QList<QWidget*> before = visibleWindows();
        item->trigger();
        settle(2500);
        // A new window, else the panel the command showed on the main window, else the window.
        QPointer<QWidget> opened = &form;
        for (const char* panel : panels)
            if (QWidget* widget = form.findChild<QWidget*>(QLatin1String(panel));
                widget && widget->isVisible())
                opened = widget;
        for (QWidget* window : visibleWindows())
            if (!before.contains(window))
                opened = window;
        // Steps before the picture: dates and clicks; the print comes after it.
        QString printButton;
        for (const QString& step : parts.mid(2)) {
            const QString target = step.section(u'=', 0, 0);
            const QString value = step.section(u'=', 1);
            if (!opened) {
                break;
            } else if (target == QLatin1String("print")) {
                printButton = value;
            } else if (target == QLatin1String("click")) {
                auto* button = opened->findChild<QAbstractButton*>(value);
                if (button)
                    button->click();
                else
                    failures += complain("no button " + value);
                settle(1500);
            } else if (auto* box = opened->findChild<QComboBox*>(target)) {
                box->setCurrentText(value);
                settle(300);
            } else if (auto* date = opened->findChild<QDateEdit*>(target)) {
                date->setDate(QDate::currentDate().addDays(value.toInt()));
                settle(300);
            } else {
                failures += complain("no date or combo box " + target);
            }
        }
        if (!opened) {
            failures += complain("the window of " + command + " went away");
            continue;
        }
        failures += !save(opened, picture);
        if (!printButton.isEmpty()) {
            if (auto* button = opened->findChild<QAbstractButton*>(printButton)) {
                dialogs.pdfPath = QDir(out).filePath(parts.value(0) + QStringLiteral(".pdf"));
                button->click();
                settle(1500);
                dialogs.pdfPath.clear();
            } else {
                failures += complain("no button " + printButton);
            }
        }
        tidy(form);
    }
    form.markSignedOff(QStringLiteral("exit"));
    return failures == 0 ? 0 : 3;
}
