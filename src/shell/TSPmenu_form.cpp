/*
 * Runs the program's main window: it builds the menu bar from the catalogue's menus and items,
 * keeps the menus disabled until a sign-on enables them, and places the maroon backdrop's controls
 * and its sign-on, password-change, server and build panels. A sign-on reads the local user row,
 * checks the typed password against its hash and consults a lockout guard. It then starts a
 * session, demands a new password, or adds a first administrator from the bootstrap word. Each
 * menu command checks the session's access list, audits refusals and hands a registered screen
 * factory to the ScreenLauncher. A 30-second timer signs the session off once it reports too long
 * an idle, and exit or close marks the user signed off with an audit row.
 */
#include "shell/TSPmenu_form.h"

#include "common/AccessList.h"
#include "common/DateText.h"
#include "common/LocalUserQueries.h"
#include "common/SignOnRules.h"
#include "common/UpperCaseField.h"
#include "data/PasswordHash.h"
#include "data/SignOnLockout.h"
#include "shell/MainLayout.h"
#include "shell/MenuCatalog.h"
#include "shell/SensorReadingsFit.h"
#include "shell/TitleArtwork.h"
#include "ui_TSPmenu_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

using namespace kelvra;

namespace {

// These texts are built once when the program loads, before any window exists, and are shared by
// every refusal and sign-on error below.
const QString notAuthorized = accessNotAuthorizedText();
const QString notAuthorizedToSign = QStringLiteral("YOU ARE NOT AUTHORIZED TO SIGN DAILY LOGS");
const QString databaseNotFound = QStringLiteral("Database Not Found, Restore Previous Backup");
const QString invalidCombination = invalidCombinationText();

// Boxes left open when the session ends by itself would otherwise keep the program alive.
void closeOpenBoxes()
{
    // Only visible modal dialogs are rejected. Rejecting ends each one's exec() loop with the
    // rejected result, so the code waiting on it carries on as if it had been cancelled.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
    }
}

void styleBackdrop(Ui::TSPmenu_form& ui)
{
    // Without auto-fill the Window colour set in the palette below is not painted, and the maroon
    // would not show.
    ui.backdrop->setAutoFillBackground(true);
    QPalette maroon = ui.backdrop->palette();
    maroon.setColor(QPalette::Window, QColor(128, 0, 0));
    ui.backdrop->setPalette(maroon);
    // The rules pick out child widgets by object name, so a widget renamed in the form file
    // silently loses its style.
    ui.backdrop->setStyleSheet(
        QStringLiteral("#Label13 { color: white; font: bold 16px 'Arial'; }"
                       "#Label7 { color: #ffd700; font: bold 14px 'Arial'; }"
                       "#Label16 { color: yellow; background: navy; font: bold 13px 'Arial'; }"
                       "#bottom_panel { background: #c0c0c0; }"
                       "#Label1 { color: navy; font: bold 13px 'Arial'; }"
                       "QFrame#logon_panel, QFrame#chapwd_panel, QFrame#server_panel, "
                       "QFrame#Panel12 { background: #d4d0c8; }"
                       "#logon_title, #chapwd_title, #server_title, #Panel12_title { background: "
                       "navy; color: white; font: bold 13px 'Arial'; }"));
    // The artwork is drawn once for the label's size as built from the form. layoutBackdrop later
    // moves Image1 but does not redraw it.
    ui.Image1->setPixmap(titleArtwork(ui.Image1->size()));
}

// The 970-pixel exception report needs a screen of 1024 pixels or more.
ScreenId exceptionReportFor(int screenWidth)
{
    // For example, a width of 1024 or 1280 gives ExceptionReport, while 1023 or 800 gives
    // ExceptionReport800.
    return screenWidth >= 1024 ? ScreenId::ExceptionReport : ScreenId::ExceptionReport800;
}

} // namespace

// The AppContext is held by reference and must outlive the window. m_hashIterations starts at
// passwordHashIterations and is used for the hashes written and checked at sign-on and password
// change.
TSPmenu_form::TSPmenu_form(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_ui(std::make_unique<Ui::TSPmenu_form>()),
      m_hashIterations(passwordHashIterations)
{
    m_ui->setupUi(this);
    setWindowTitle(QStringLiteral("Veltrin® SP"));
    styleBackdrop(*m_ui);
    // The launcher reports progress through Label16 and ProgressBar1 and waits through the
    // context's pause object. It exists before any menu can be triggered.
    m_launcher = std::make_unique<ScreenLauncher>(*this, *m_ui->Label16, *m_ui->ProgressBar1,
                                                  m_context.pause);
    m_serverConfig = new ServerConfigPanel(*m_ui->server_panel, m_context);

    // The menus are built and then disabled at once, so nothing can be chosen before startSession
    // enables them.
    buildMenus();
    setMenusEnabled(false);
    m_ui->Label1->setText(QStringLiteral("Logged Off"));

    connect(m_ui->Build_ok_btn, &QPushButton::clicked, this, &TSPmenu_form::Build_click_ok);
    connect(m_ui->logon_btn, &QPushButton::clicked, this, &TSPmenu_form::logon_btnClick);
    connect(m_ui->update_btn, &QPushButton::clicked, this, &TSPmenu_form::update_btnClick);
    connect(m_ui->cancel_btn, &QPushButton::clicked, this, &TSPmenu_form::cancel_btnClick);
    // The user ID field upper-cases its text and shares the password fields' length limit.
    makeUpperCaseField(*m_ui->user_id, passwordFieldLength);
    for (QLineEdit* field : {m_ui->user_pwd, m_ui->cpwd, m_ui->pwd1, m_ui->pwd2})
        makePasswordField(*field, passwordFieldLength);
    // The filter on user_pwd lets Enter in the password field act as the sign-on button; see
    // eventFilter.
    m_ui->user_pwd->installEventFilter(this);

    m_logOutTimer = new QTimer(this);
    m_logOutTimer->setObjectName(QStringLiteral("log_out_timer"));
    // The interval is in milliseconds, so the timer fires every 30 seconds. Each tick only asks
    // the session whether it is idle too long, so the idle limit itself belongs to Session.
    m_logOutTimer->setInterval(30000);
    connect(m_logOutTimer, &QTimer::timeout, this, &TSPmenu_form::log_out_timerTimer);
    // This filter makes a double click on the title image open the sensor readings screen, through
    // the same access check as the menu.
    m_ui->Image1->installEventFilter(this);
    applyCreationLayout();
    // This registers the window as the context's command target, so other code can call
    // runMenuCommand and openExceptionReport. The destructor clears the pointer only if it still
    // points here.
    m_context.commands = this;
}

TSPmenu_form::~TSPmenu_form()
{
    // The flag is set first, so a resize arriving while the children are torn down does not run
    // layoutBackdrop on them.
    m_destroying = true;
    if (m_context.commands == this)
        m_context.commands = nullptr;
    // Any screens the launcher still holds are closed before the form's ui is destroyed.
    m_launcher->closeAll();
}

void TSPmenu_form::buildMenus()
{
    // Each top menu is stored under its menuName. Items below find their parent by that name, so
    // every item's menuName must match a menu listed by mainMenus().
    for (const MenuEntry& entry : mainMenus()) {
        QMenu* menu = menuBar()->addMenu(entry.caption);
        menu->setObjectName(entry.menuName);
        menu->menuAction()->setObjectName(entry.menuName + QStringLiteral("_action"));
        m_menus.insert(entry.menuName, menu);
    }
    // This table maps the handler names used in the catalogue to member functions. Every handler
    // named by mainMenuItems() must appear here.
    const QHash<QString, void (TSPmenu_form::*)()> handlers = {
        {QStringLiteral("Build_menu_ok"), &TSPmenu_form::Build_menu_ok},
        {QStringLiteral("open_manual"), &TSPmenu_form::open_manual},
        {QStringLiteral("Registration1Click"), &TSPmenu_form::Registration1Click},
        {QStringLiteral("ChangeYourPassword1Click"), &TSPmenu_form::ChangeYourPassword1Click},
        {QStringLiteral("ServerDatabaseAdmin1Click"), &TSPmenu_form::ServerDatabaseAdmin1Click},
        {QStringLiteral("AmbrixEXITClick"), &TSPmenu_form::AmbrixEXITClick},
        {QStringLiteral("Sensors1Click"), &TSPmenu_form::Sensors1Click},
        {QStringLiteral("users1Click"), &TSPmenu_form::users1Click},
        {QStringLiteral("AlarmCallList1Click"), &TSPmenu_form::AlarmCallList1Click},
        {QStringLiteral("Server_Setup"), &TSPmenu_form::Server_Setup},
        {QStringLiteral("CheckALLSensor1Click"), &TSPmenu_form::CheckALLSensor1Click},
        {QStringLiteral("DailySignout1Click"), &TSPmenu_form::DailySignout1Click},
        {QStringLiteral("RealTimeClick"), &TSPmenu_form::RealTimeClick},
        {QStringLiteral("HourlyGraphs1Click"), &TSPmenu_form::HourlyGraphs1Click},
        {QStringLiteral("DataLogs1Click"), &TSPmenu_form::DataLogs1Click},
        {QStringLiteral("MonthlyGraphs1Click"), &TSPmenu_form::MonthlyGraphs1Click},
        {QStringLiteral("CallLogClick"), &TSPmenu_form::CallLogClick},
    };
    for (const MenuItemEntry& entry : mainMenuItems()) {
        QAction* action = m_menus.value(entry.menuName)->addAction(entry.caption);
        action->setObjectName(entry.itemName);
        m_items.insert(entry.itemName, action);
        // Each item's triggered signal calls the member looked up by its catalogue handler name.
        connect(action, &QAction::triggered, this, handlers.value(entry.handler));
    }
}

QAction* TSPmenu_form::menuItem(const QString& itemName) const
{
    // An unknown item name gives null, because QHash::value returns a default-constructed pointer.
    return m_items.value(itemName);
}

QMenu* TSPmenu_form::topMenu(const QString& menuName) const
{
    // An unknown menu name gives null, as in menuItem.
    return m_menus.value(menuName);
}

void TSPmenu_form::setMenusEnabled(bool enabled)
{
    // Disabling a top menu's own action greys the whole menu, so none of its items can be reached.
    for (QMenu* menu : std::as_const(m_menus))
        menu->menuAction()->setEnabled(enabled);
}

void TSPmenu_form::setScreenFactory(ScreenId id, ScreenFactory factory)
{
    // A later call for the same id replaces the earlier factory.
    m_factories.insert(id, std::move(factory));
}

// ---- layout

void TSPmenu_form::applyCreationLayout()
{
    // The sizes come from the screen size. The window is then asked to maximise and is clamped
    // between the minimum and maximum sizes.
    const MainWindowSize size = mainWindowSize(m_context.screen.screenSize());
    resize(size.initial);
    setWindowState(windowState() | Qt::WindowMaximized);
    setMaximumSize(size.maximum);
    setMinimumSize(size.minimum);
    m_ui->Label16->hide();
    m_ui->ProgressBar1->hide();

    // Each control keeps its own y and is centred across. For example, with w = 1024 and a
    // 400-pixel label, x becomes 512 - 200 = 312.
    const int w = width();
    const int h = height();
    for (QWidget* control :
         {static_cast<QWidget*>(m_ui->Image1), static_cast<QWidget*>(m_ui->Label13),
          static_cast<QWidget*>(m_ui->Label16), static_cast<QWidget*>(m_ui->ProgressBar1),
          static_cast<QWidget*>(m_ui->Label7)})
        control->move(w / 2 - control->width() / 2, control->y());
    // The sign-on and password panels are centred in both directions before layoutBackdrop places
    // the named controls again.
    for (QWidget* panel : {m_ui->logon_panel, m_ui->chapwd_panel})
        panel->move(centredIn(w, h, panel->size()));
    layoutBackdrop();
}

void TSPmenu_form::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // This is skipped during destruction, when the ui's children may already be gone.
    if (!m_destroying)
        layoutBackdrop();
}

void TSPmenu_form::layoutBackdrop()
{
    // Sizes are keyed by object name. The positions that come back are looked up by the same names
    // among the backdrop's children.
    QHash<QString, QSize> sizes;
    for (QWidget* control :
         {static_cast<QWidget*>(m_ui->Image1), static_cast<QWidget*>(m_ui->Label13),
          static_cast<QWidget*>(m_ui->Label16), static_cast<QWidget*>(m_ui->ProgressBar1),
          static_cast<QWidget*>(m_ui->Label7), static_cast<QWidget*>(m_ui->logon_panel),
          static_cast<QWidget*>(m_ui->chapwd_panel)})
        sizes.insert(control->objectName(), control->size());
    const QHash<QString, QPoint> positions = backdropPositions(width(), height(), sizes);
    // findChild searches the backdrop's children by name, so each name returned by
    // backdropPositions must belong to one of them.
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        m_ui->backdrop->findChild<QWidget*>(it.key())->move(it.value());
    // The status bar runs along the bottom edge of the backdrop.
    m_ui->bottom_panel->setGeometry(0, m_ui->backdrop->height() - 35, m_ui->backdrop->width(), 35);
}

// ---- access and screens

bool TSPmenu_form::checkAccess(const QString& accessName)
{
    // Access is granted by name from the session's access list. A refusal is audited before the
    // message box is shown.
    if (m_context.session.hasAccess(accessName))
        return true;
    recordRefusal(accessName);
    m_context.dialogs.error(this, notAuthorized);
    return false;
}

// The refusal is stored with whatever user ID the session holds at that moment, next to the
// refused name.
void TSPmenu_form::recordRefusal(const QString& what)
{
    // A refusal is recorded as well as can be; it is never held up by the trail.
    (void)m_context.audit.append({m_context.session.userId(), AuditEvent::menuAccessRefused, what});
}

QWidget* TSPmenu_form::createScreen(ScreenId id)
{
    // An id with no registered factory gives an empty ScreenFactory, and createScreen then returns
    // null instead of calling it.
    const ScreenFactory factory = m_factories.value(id);
    return factory ? factory(m_context) : nullptr;
}

void TSPmenu_form::openScreen(ScreenId id, const QString& accessName, bool alwaysShowLabel)
{
    // The factory runs inside the launcher, so a screen is built only after the access check
    // passes.
    if (!checkAccess(accessName))
        return;
    m_launcher->openWithProgress(
        id, [this, id] { return createScreen(id); }, alwaysShowLabel);
}

void TSPmenu_form::Registration1Click()
{
    openScreen(ScreenId::CompanyRegistration, AccessName::CompanyRegistration);
}

void TSPmenu_form::Sensors1Click()
{
    openScreen(ScreenId::SensorSetup, AccessName::SensorSetup);
}

void TSPmenu_form::users1Click()
{
    openScreen(ScreenId::UserAccounts, AccessName::UserAccounts);
}

void TSPmenu_form::AlarmCallList1Click()
{
    openScreen(ScreenId::AlarmCallList, AccessName::AlarmCallList);
}

void TSPmenu_form::CheckALLSensor1Click()
{
    if (!checkAccess(AccessName::SensorReadings))
        return;
    // The screen size is read when the menu is used. Below 1024 pixels wide, the new readings
    // window is narrowed after it is created.
    const bool smallScreen = m_context.screen.width() < 1024;
    m_launcher->openWithProgress(
        ScreenId::SensorReadings, [this] { return createScreen(ScreenId::SensorReadings); }, false,
        [smallScreen](QWidget* window) {
            // The callback gets the new window from the launcher. On wide screens it leaves the
            // window as created.
            if (!smallScreen)
                return;
            try {
                fitSensorReadingsToSmallScreen(window);
            } catch (...) {
                // The screen opens whatever went wrong while narrowing it.
            }
        });
}

void TSPmenu_form::DailySignout1Click()
{
    if (!checkAccess(AccessName::DailySignOut))
        return;
    // An okToSign of 0 refuses even a user whose access list holds DailySignOut. The audited name
    // carries a suffix, so this refusal can be told apart from a missing access.
    if (m_context.session.okToSign() == 0) {
        recordRefusal(AccessName::DailySignOut + QStringLiteral(": not authorized to sign"));
        m_context.dialogs.error(this, notAuthorizedToSign);
        return;
    }
    m_launcher->openWithProgress(ScreenId::DailySignout,
                                 [this] { return createScreen(ScreenId::DailySignout); });
}

void TSPmenu_form::RealTimeClick()
{
    // This is the only menu command that passes true for alwaysShowLabel.
    openScreen(ScreenId::HourlyLogReport, AccessName::HourlyLogs, true);
}

void TSPmenu_form::HourlyGraphs1Click()
{
    openScreen(ScreenId::HourlyGraphs, AccessName::HourlyGraphs);
}

void TSPmenu_form::DataLogs1Click()
{
    openScreen(ScreenId::MonthlyLogReport, AccessName::MonthlyLogs);
}

void TSPmenu_form::MonthlyGraphs1Click()
{
    openScreen(ScreenId::MonthlyGraphs, AccessName::MonthlyGraphs);
}

void TSPmenu_form::CallLogClick()
{
    if (!checkAccess(AccessName::ExceptionReport))
        return;
    const ScreenId id = exceptionReportFor(m_context.screen.width());
    // The screen is opened without the progress display, unlike the commands that use
    // openWithProgress.
    m_launcher->openDirectly(id, [this, id] { return createScreen(id); });
}

void TSPmenu_form::runMenuCommand(ScreenId id)
{
    // Other code can run a menu command by screen id, with the same checks as a click. Both
    // exception report ids lead to CallLogClick, which picks the layout again from the current
    // screen width.
    switch (id) {
    case ScreenId::CompanyRegistration:
        return Registration1Click();
    case ScreenId::SensorSetup:
        return Sensors1Click();
    case ScreenId::UserAccounts:
        return users1Click();
    case ScreenId::AlarmCallList:
        return AlarmCallList1Click();
    case ScreenId::SensorReadings:
        return CheckALLSensor1Click();
    case ScreenId::DailySignout:
        return DailySignout1Click();
    case ScreenId::HourlyLogReport:
        return RealTimeClick();
    case ScreenId::HourlyGraphs:
        return HourlyGraphs1Click();
    case ScreenId::MonthlyLogReport:
        return DataLogs1Click();
    case ScreenId::MonthlyGraphs:
        return MonthlyGraphs1Click();
    case ScreenId::ExceptionReport:
    case ScreenId::ExceptionReport800:
        return CallLogClick();
    case ScreenId::ServerAdmin:
        return ServerDatabaseAdmin1Click();
    }
}

void TSPmenu_form::openExceptionReport(const QString& department, const QString& sensorId)
{
    // The same access check as the menu's; the wide layout on any screen.
    if (!checkAccess(AccessName::ExceptionReport))
        return;
    const ScreenId id = ScreenId::ExceptionReport;
    QWidget* window = m_launcher->openDirectly(id, [this, id] { return createScreen(id); });
    // A window that implements OpensOnSensor is moved to the given department and sensor. Any
    // other result, including null, is left as it opened.
    if (auto* target = dynamic_cast<OpensOnSensor*>(window))
        target->openOnSensor(department, sensorId);
}

void TSPmenu_form::ServerDatabaseAdmin1Click()
{
    // Activity is stamped before the access check, so even a refused attempt resets the idle
    // clock.
    m_context.session.StampActivity();
    if (!checkAccess(AccessName::ServerDatabaseAdmin))
        return;
    m_launcher->openDirectly(ScreenId::ServerAdmin,
                             [this] { return createScreen(ScreenId::ServerAdmin); });
}

void TSPmenu_form::Server_Setup()
{
    m_context.session.StampActivity();
    if (!checkAccess(AccessName::ServerConfig))
        return;
    // After this check the panel carries out the server setup itself.
    m_serverConfig->Server_Setup();
}

// ---- build information, manual, exit

void TSPmenu_form::Build_menu_ok()
{
    // The build panel is centred each time it is shown, so it follows the current window size.
    m_ui->Panel12->move(centredIn(width(), height(), m_ui->Panel12->size()));
    m_ui->Panel12->show();
    m_ui->Panel12->raise();
}

void TSPmenu_form::Build_click_ok()
{
    m_ui->Panel12->hide();
}

QString TSPmenu_form::manualFolder()
{
    // manualPath adds the file name to this folder, and the open error names the same folder.
    return QStringLiteral("/opt/Norvale_SP/");
}

QString TSPmenu_form::manualPath()
{
    return manualFolder() + QStringLiteral("SP_Wireless_Manual.pdf");
}

void TSPmenu_form::open_manual()
{
    // Opening is left to the desktop service. Only a false return shows the error, with a single
    // OK button.
    if (!m_context.desktop.openDocument(manualPath()))
        m_context.dialogs.show(this, DialogKind::Plain,
                               QStringLiteral("Error Opening Manual From ") + manualFolder(),
                               DialogButtons::Ok);
}

void TSPmenu_form::AmbrixEXITClick()
{
    // close() goes through closeEvent, which asks for confirmation while a user is signed on.
    close();
}

void TSPmenu_form::markSignedOff(const QString& how)
{
    // Failures are ignored: the program ends or signs off whatever the local table says.
    const QString userId = m_context.session.userId();
    // appendWith runs the sign-off mark together with its audit row. If that combined write
    // reports failure, the mark is tried once more on its own.
    if (!m_context.audit.appendWith({userId, AuditEvent::signedOff, how},
                                    [&] { return kelvra::markSignedOff(m_context.df, userId); }))
        (void)kelvra::markSignedOff(m_context.df, userId);
    // The session is cleared after the writes, whether or not they succeeded.
    m_context.session.setSignedOn(false);
}

void TSPmenu_form::closeEvent(QCloseEvent* event)
{
    // With no one signed on, the window closes without asking.
    if (m_context.session.isSignedOn()) {
        const bool exit = m_context.dialogs.askOkCancel(
            this, DialogKind::Confirmation, QStringLiteral("Are you sure you want to Exit?"));
        // The inactivity sign-out may have ended the session while the question was open.
        if (m_context.session.isSignedOn()) {
            if (!exit) {
                // Ignoring the event keeps the window open and the session running.
                event->ignore();
                return;
            }
            markSignedOff(QStringLiteral("exit"));
        }
    }
    // Each path that reaches here stops the idle timer and releases the access list before the
    // launcher closes the screens.
    m_logOutTimer->stop();
    m_context.session.releaseAccessList();
    m_launcher->closeAll();
    event->accept();
}

bool TSPmenu_form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->user_pwd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return on the main keyboard and Enter on the keypad both count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // EnterKeyPress: acts as the button and the key itself goes no further.
            logon_btnClick();
            return true;
        }
    }
    if (watched == m_ui->Image1 && event->type() == QEvent::MouseButtonDblClick) {
        CheckALLSensor1Click();
        // Returning true stops the double click from reaching the image itself.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- messages from another start

void TSPmenu_form::showInstance()
{
    // A minimised window comes back maximised rather than at its earlier normal size.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

void TSPmenu_form::restoreApplication()
{
    // Unlike showInstance, only the minimised flag is cleared, so an earlier normal or maximised
    // state is kept.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TSPmenu_form::processParam(const QString&)
{
    // A running copy takes no action on the parameters of another start.
}

void TSPmenu_form::reportInvalidDataStructure(const QString& message)
{
    // The message is shown exactly as given, as an error box.
    m_context.dialogs.error(this, message);
}

// ---- sign-on, session, password change

void TSPmenu_form::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Restoring from the task bar is spontaneous and keeps the session.
    if (!event->spontaneous() && !m_context.session.isSignedOn())
        prepareSignOn();
}

void TSPmenu_form::prepareSignOn()
{
    setMenusEnabled(false);
    m_ui->Label1->setText(QStringLiteral("Logged Off"));
    // The panel is hidden only while the missing-database message is up. The steps below clear the
    // fields and show it again.
    if (!m_context.df.openLocalDatabase()) {
        m_ui->logon_panel->hide();
        reportMissingDatabase();
    }
    m_ui->user_id->clear();
    m_ui->user_pwd->clear();
    // signOnPanelPosition chooses the spot from the window size and the panel size.
    m_ui->logon_panel->move(signOnPanelPosition(width(), height(), m_ui->logon_panel->size()));
    m_ui->logon_panel->show();
    m_ui->logon_panel->raise();
    m_ui->user_id->setFocus();
}

void TSPmenu_form::reportMissingDatabase()
{
    m_context.dialogs.plain(this, databaseNotFound);
}

void TSPmenu_form::logon_btnClick()
{
    attemptSignOn();
}

void TSPmenu_form::attemptSignOn()
{
    // The local database is opened again on each attempt, not only when the window is shown.
    if (!m_context.df.openLocalDatabase()) {
        reportMissingDatabase();
        return;
    }
    const QString userId = m_ui->user_id->text();
    const QString password = m_ui->user_pwd->text();
    // An empty ID is checked before an empty password. Each error puts the focus on the field that
    // is empty.
    if (userId.isEmpty()) {
        m_context.dialogs.error(this, QStringLiteral("A USER ID IS REQURIED"));
        m_ui->user_id->setFocus();
        return;
    }
    if (password.isEmpty()) {
        m_context.dialogs.error(this, QStringLiteral("A PASSWORD IS REQURIED"));
        m_ui->user_pwd->setFocus();
        return;
    }
    SignOnGuard guard(m_context.df, m_context.audit, m_context.clock);
    // The first administrator's bootstrap is never locked out.
    const bool bootstrap =
        userId == bootstrapWord && password == bootstrapWord && hasNoLocalUsers(m_context.df);
    // A locked account is refused before the user row is read, so even a right password does not
    // get past a lock.
    if (!bootstrap && guard.refuseIfLocked(userId)) {
        m_context.dialogs.error(this, accountLockedText);
        m_ui->user_id->setFocus();
        return;
    }
    // The row is found by its ID alone; the password is checked here against its hash.
    LocalUser user;
    // A false return ends the attempt with no message here. A true return with user.found false
    // still goes on to checkSignOn.
    if (!findLocalUser(m_context.df, userId, user))
        return;
    // The verdict picks the branch. NoMatch goes to the bootstrap path or a refusal, NotActive is
    // refused, MustChangePassword forces a new password, and anything else starts the session.
    const SignOnCheck check = checkSignOn(user, password, m_hashIterations);
    if (check.verdict == SignOnVerdict::NoMatch) {
        signOnFirstAdministrator(userId, password, user.found);
        return;
    }
    // An older plain password, or a hash weaker than the ones written now, is replaced.
    if (check.storeNewHash)
        (void)storePassword(m_context.df, userId, hashPassword(password, m_hashIterations));
    if (check.verdict == SignOnVerdict::NotActive) {
        // The password was right: not a failure that counts towards a lock.
        guard.failed(userId, QStringLiteral("user not active"), false);
        m_context.dialogs.error(this, userNotActiveText());
        m_ui->user_id->setFocus();
        return;
    }
    // processEvents can run any queued event, including one that closes and deletes this window.
    // The QPointer then turns null and the method stops before touching members.
    const QPointer<TSPmenu_form> alive(this);
    QCoreApplication::processEvents();
    if (!alive)
        return;
    if (check.verdict == SignOnVerdict::MustChangePassword) {
        // Earlier sign-on failures are cleared with the audit row, or on their own if that write
        // fails, before the user is sent to change the password.
        if (!m_context.audit.appendWith(
                {userId, AuditEvent::forcedPasswordChange,
                 QStringLiteral("user ID %1; password shorter than %2 characters")
                     .arg(userId)
                     .arg(minimumPasswordLength)},
                [&] { return clearSignOnFailures(m_context.df, userId); }))
            (void)clearSignOnFailures(m_context.df, userId);
        // No session is started; the user is held at the password panel instead.
        demandNewPassword();
        return;
    }
    startSession(userId, password);
}

void TSPmenu_form::demandNewPassword()
{
    m_ui->logon_panel->hide();
    m_context.dialogs.error(this, mustChangePasswordText());
    // With Cancel disabled, the forced change cannot be dismissed from the panel.
    m_ui->cancel_btn->setEnabled(false);
    m_ui->pwd1->clear();
    m_ui->pwd2->clear();
    m_ui->chapwd_panel->show();
    m_ui->chapwd_panel->setEnabled(true);
    m_ui->chapwd_panel->raise();
    m_ui->cpwd->setFocus();
}

void TSPmenu_form::startSession(const QString& userId, const QString& password)
{
    // The guard records the success and runs markSignedOn. Its outcome is ignored, and the session
    // is signed on regardless.
    SignOnGuard guard(m_context.df, m_context.audit, m_context.clock);
    (void)guard.succeeded(userId, {}, [&] { return markSignedOn(m_context.df, userId); });
    Session& session = m_context.session;
    session.setSignedOn(true);
    session.setUserId(userId);

    // The row is read again and the password checked again. Only when both succeed are the access
    // list, name, status label and signing right set.
    LocalUser user;
    if (findLocalUser(m_context.df, userId, user) && user.found &&
        checkPassword(password, user.storedPassword).matches) {
        session.setAccessList(parseAccessList(user.accessList));
        session.setUserName(user.userName);
        m_ui->Label1->setText(QStringLiteral("Logged On: ") + user.userName);
        session.setOkToSign(user.okToSign);
    }

    m_ui->logon_panel->hide();
    setMenusEnabled(true);
    // The activity is stamped before the timer starts, so the first tick measures idle time from
    // the sign-on.
    session.StampActivity();
    m_logOutTimer->start();
}

void TSPmenu_form::refuseCombination(const QString& userId, bool known)
{
    // Each refusal is reported to the guard as a failure. known tells it whether the ID was found.
    SignOnGuard guard(m_context.df, m_context.audit, m_context.clock);
    guard.failed(userId,
                 known ? QStringLiteral("wrong password") : QStringLiteral("unknown user ID"));
    m_context.dialogs.error(this, invalidCombination);
    m_ui->user_id->setFocus();
}

void TSPmenu_form::signOnFirstAdministrator(const QString& userId, const QString& password,
                                            bool known)
{
    // Any NoMatch without the bootstrap word in both fields is a plain refusal.
    if (userId != bootstrapWord || password != bootstrapWord) {
        refuseCombination(userId, known);
        return;
    }
    // added starts as Failed, so if the callback does not run, the method returns quietly.
    FirstAdministrator added = FirstAdministrator::Failed;
    // The new administrator's row and its audit row go together; failures of the bootstrap
    // word before it do not lock the administrator out.
    const SqlOutcome recorded = m_context.audit.appendWith(
        {userId, AuditEvent::userAdded,
         QStringLiteral("by %1; user ID %1; first administrator (bootstrap sign-on)").arg(userId)},
        [&] {
            added = addFirstAdministrator(m_context.df, userId, hashPassword(password),
                                          changeStamp(m_context.clock.now(), userId));
            // Any result other than Added fails the callback, so the audit row is not kept on its
            // own.
            if (added != FirstAdministrator::Added)
                return SqlOutcome::failure(QStringLiteral("not added"));
            return clearSignOnFailures(m_context.df, userId);
        });
    // Failed returns quietly. NotEmpty means users already exist, so the bootstrap word is treated
    // as a wrong combination.
    if (added == FirstAdministrator::Failed)
        return;
    if (added == FirstAdministrator::NotEmpty) {
        refuseCombination(userId, known);
        return;
    }
    // Here the administrator row went in but the audit write failed, and the error names the
    // cause.
    if (!recorded) {
        m_context.dialogs.error(this, auditNotWrittenText(recorded.error()));
        return;
    }
    const QPointer<TSPmenu_form> alive(this);
    // The same typed ID and password now sign on through the normal path. The bootstrap case is
    // not taken again, because a local user now exists.
    attemptSignOn();
    if (!alive)
        return;
    // A one-second pause through the context's pause object, then pending events are processed.
    m_context.pause.wait(1000);
    QCoreApplication::processEvents();
}

void TSPmenu_form::ChangeYourPassword1Click()
{
    // Opening the panel counts as activity for the idle timer.
    m_context.session.StampActivity();
    m_ui->cpwd->clear();
    m_ui->pwd1->clear();
    m_ui->pwd2->clear();
    // The panel is centred across, with its top 95 pixels above the window's middle. For example,
    // a height of 768 gives y = 384 - 95 = 289.
    m_ui->chapwd_panel->move(width() / 2 - m_ui->chapwd_panel->width() / 2, height() / 2 - 95);
    m_ui->chapwd_panel->show();
    m_ui->chapwd_panel->raise();
    m_ui->cpwd->setFocus();
}

void TSPmenu_form::update_btnClick()
{
    m_context.session.StampActivity();
    // The user comes from the sign-on ID field, which keeps its text while the session runs.
    const QString userId = m_ui->user_id->text();
    LocalUser user;
    if (!findLocalUser(m_context.df, userId, user)) {
        m_context.dialogs.plain(this, QStringLiteral("Error Occured"));
        m_ui->chapwd_panel->hide();
        return;
    }
    const QString newPassword = m_ui->pwd1->text();
    // A problem found by passwordChangeProblem names the field at fault, and that field gets the
    // focus after the message.
    if (const auto problem = passwordChangeProblem(m_ui->cpwd->text(), user.storedPassword,
                                                   newPassword, m_ui->pwd2->text())) {
        m_context.dialogs.error(this, problem->message);
        QLineEdit* target = problem->field == PasswordField::Current ? m_ui->cpwd
                            : problem->field == PasswordField::New   ? m_ui->pwd1
                                                                     : m_ui->pwd2;
        target->setFocus();
        return;
    }
    // The password typed at sign-on must still be this user's.
    LocalUser signedOn;
    if (!findLocalUser(m_context.df, userId, signedOn))
        return;
    // The sign-on field's text is checked against the row read afresh, not against the copy read
    // above.
    if (!signedOn.found ||
        !checkPassword(m_ui->user_pwd->text(), signedOn.storedPassword).matches) {
        m_context.dialogs.error(this, QStringLiteral("FAILED TO FIND YOUR USER RECORD"));
        m_ui->pwd1->setFocus();
        return;
    }
    // stored tracks the password write on its own, because recorded is false both when the
    // password write fails and when only the audit row fails.
    bool stored = false;
    const SqlOutcome recorded = m_context.audit.appendWith(
        {userId, AuditEvent::passwordChanged, QStringLiteral("user ID ") + userId}, [&] {
            const SqlOutcome outcome =
                storePassword(m_context.df, userId, hashPassword(newPassword, m_hashIterations),
                              changeStamp(m_context.clock.now(), userId));
            stored = outcome.ok();
            return outcome;
        });
    if (!recorded) {
        // Never report a change that was not stored.
        if (stored)
            m_context.dialogs.error(this, auditNotWrittenText(recorded.error()));
        else
            m_context.dialogs.plain(this, QStringLiteral("Error Occured"));
        m_ui->chapwd_panel->hide();
        return;
    }
    m_context.dialogs.show(this, DialogKind::Confirmation,
                           QStringLiteral("YOUR PASSWORD HAS BEEN CHANGED."), DialogButtons::Ok);
    // The sign-on field now holds the new password, matching the stored hash.
    m_ui->user_pwd->setText(newPassword);
    m_ui->cpwd->clear();
    m_ui->pwd1->clear();
    m_ui->pwd2->clear();
    m_ui->chapwd_panel->hide();
    m_context.dialogs.show(this, DialogKind::Confirmation,
                           QStringLiteral("NEED TO RESTART SYSTEM...."), DialogButtons::Ok);
    restartAfterPasswordChange();
}

void TSPmenu_form::restartAfterPasswordChange()
{
    // LOG_IN stays as it is: the user is not marked signed off.
    // A forced change comes before any session: the ID is the one signed on with.
    (void)m_context.audit.append({m_ui->user_id->text(), AuditEvent::signedOff,
                                  QStringLiteral("restart after password change")});
    // Clearing the session before close() makes closeEvent skip the exit question and the
    // signed-off mark.
    m_context.session.setSignedOn(false);
    m_logOutTimer->stop();
    close();
    // After a 100 ms pause the restart runs only if a restarter is set; otherwise the program just
    // closes.
    m_context.pause.wait(100);
    if (m_restart)
        m_restart->restart();
}

void TSPmenu_form::cancel_btnClick()
{
    // Only the new password fields are cleared; cpwd keeps what was typed.
    m_ui->pwd1->clear();
    m_ui->pwd2->clear();
    m_ui->chapwd_panel->hide();
}

void TSPmenu_form::log_out_timerTimer()
{
    // Each tick returns at once unless the session reports it has been idle too long.
    if (!m_context.session.idleTooLong())
        return;
    m_logOutTimer->stop();
    // A failed mark never keeps the program open.
    const QString userId = m_context.session.userId();
    if (!m_context.audit.appendWith({userId, AuditEvent::signedOff, QStringLiteral("inactivity")},
                                    [&] { return kelvra::markSignedOff(m_context.df, userId); }))
        (void)kelvra::markSignedOff(m_context.df, userId);
    const QPointer<TSPmenu_form> alive(this);
    // The same QPointer guard as in attemptSignOn protects against the window being deleted while
    // events run.
    QCoreApplication::processEvents();
    if (!alive)
        return;
    m_context.session.setSignedOn(false);
    // Open modal boxes are rejected first. close() then finds the session signed off and closes
    // without asking.
    closeOpenBoxes();
    close();
}
