/*
 * Drives the server configuration panel, a child widget whose controls it finds by object name.
 * Server_Setup fills the fields from the stored settings and shows the panel centred. Changing the
 * type shows or hides the SQL Server fields. Test runs the connection test on the typed values,
 * records an audit row with every message shown, and saves on success. Save stores the typed
 * values and then reloads the panel. Setup, Test and Save each stamp session activity first.
 */
#include "shell/ServerConfigPanel.h"

#include "common/PasswordEcho.h"
#include "data/AuditTrail.h"
#include "data/ServerSettingsStore.h"
#include "shell/MainLayout.h"
#include "shell/ServerConfig.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvra {

namespace {

// Shown only for the SQL Server types, each field with its caption.
const char* const sqlServerControls[] = {
    "provideredit",         "provider_caption",   "securityedit",  "security_caption",
    "datacombatedit",       "datacombat_caption", "marsedit",      "mars_caption",
    "persistedit",          "persist_caption",    "customconnect", "customconnect_caption",
    "customconnect_example"};

} // namespace

// Q_ASSERT_X stops a debug build when the named child is absent; a release build returns null
// instead.
template <typename T> T* ServerConfigPanel::control(const char* name) const
{
    T* widget = m_panel.findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(widget, "ServerConfigPanel", name);
    return widget;
}

// The panel is the QObject parent, so this object is deleted together with the panel.
ServerConfigPanel::ServerConfigPanel(QWidget& panel, AppContext& context)
    : QObject(&panel), m_panel(panel), m_context(context), m_timeouts(serverTestTimeouts),
      m_type(control<QComboBox>("ComboBox1")), m_save(control<QPushButton>("Button5")),
      m_changed(control<QLabel>("changed"))
{
    // The type may be typed too; until one is chosen the text itself says so, and Save
    // refuses that text.
    m_type->setEditable(true);
    m_type->setInsertPolicy(QComboBox::NoInsert);
    // Index -1 leaves no item selected, so the prompt text is the only text shown.
    m_type->setCurrentIndex(-1);
    m_type->setEditText(chooseDatabaseType);
    // Save stays disabled until stored settings load or a test succeeds.
    m_save->setEnabled(false);
    echoPasswordAsStars(*control<QLineEdit>("Edit10"));

    connect(m_type, &QComboBox::currentTextChanged, this, &ServerConfigPanel::ComboBox1Change);
    connect(control<QPushButton>("Button6"), &QPushButton::clicked, this,
            &ServerConfigPanel::Test_Server);
    connect(m_save, &QPushButton::clicked, this, &ServerConfigPanel::Save_Server);
    connect(control<QPushButton>("Button8"), &QPushButton::clicked, this,
            &ServerConfigPanel::Exit_Server_Setup);
}

ServerSettings ServerConfigPanel::typedValues() const
{
    ServerSettings s;
    // The type is the combo box's text, so a typed type, or the prompt itself, is taken as it
    // stands.
    s.type = m_type->currentText();
    s.address = control<QLineEdit>("Edit8")->text();
    s.provider = control<QLineEdit>("provideredit")->text();
    s.integratedSecurity = control<QLineEdit>("securityedit")->text();
    s.dataTypeCompatibility = control<QLineEdit>("datacombatedit")->text();
    s.marsConnection = control<QLineEdit>("marsedit")->text();
    s.persistSecurityInfo = control<QLineEdit>("persistedit")->text();
    s.database = control<QLineEdit>("dbname")->text();
    s.user = control<QLineEdit>("Edit9")->text();
    s.password = control<QLineEdit>("Edit10")->text();
    s.customConnect = control<QLineEdit>("customconnect")->text();
    return s;
}

void ServerConfigPanel::Server_Setup()
{
    m_context.session.StampActivity();
    const std::optional<StoredServerSettings> stored = readServerPanel(m_context.df);
    // With no stored row, eight fields are cleared, while the type, marsedit, persistedit and the
    // Save button keep their state.
    if (!stored) {
        for (const char* name : {"Edit8", "Edit9", "Edit10", "dbname", "provideredit",
                                 "securityedit", "datacombatedit", "customconnect"})
            control<QLineEdit>(name)->clear();
        m_changed->clear();
    } else {
        const ServerSettings& s = stored->values;
        m_save->setEnabled(true);
        control<QLineEdit>("Edit8")->setText(s.address);
        m_type->setEditText(s.type);
        control<QLineEdit>("provideredit")->setText(s.provider);
        control<QLineEdit>("securityedit")->setText(s.integratedSecurity);
        control<QLineEdit>("datacombatedit")->setText(s.dataTypeCompatibility);
        control<QLineEdit>("marsedit")->setText(s.marsConnection);
        control<QLineEdit>("persistedit")->setText(s.persistSecurityInfo);
        control<QLineEdit>("dbname")->setText(s.database);
        control<QLineEdit>("Edit9")->setText(s.user);
        control<QLineEdit>("Edit10")->setText(s.password);
        control<QLineEdit>("customconnect")->setText(s.customConnect);
        m_changed->setText(stored->changedText);
    }
    // Called directly, so the SQL Server fields match the loaded type even when setting the text
    // emitted no change.
    ComboBox1Change();
    const QWidget* window = m_panel.window();
    m_panel.move(centredIn(window->width(), window->height(), m_panel.size()));
    m_panel.show();
    m_panel.raise();
}

void ServerConfigPanel::ComboBox1Change()
{
    const bool shown = showsSqlServerFields(m_type->currentText());
    for (const char* name : sqlServerControls)
        control<QWidget>(name)->setVisible(shown);
}

// told gathers every message text in order; record writes the test's audit row at most once, and
// its result is ignored.
void ServerConfigPanel::Test_Server()
{
    m_context.session.StampActivity();
    const ServerSettings typed = typedValues();
    QStringList told;
    bool recorded = false;
    // The test is recorded with what it told, before the save that a success runs.
    auto record = [&] {
        if (recorded)
            return;
        recorded = true;
        (void)m_context.audit.append({m_context.session.userId(), AuditEvent::serverSettingsTested,
                                      serverSettingsDetails(typed) + QStringLiteral("; result: ") +
                                          told.join(QStringLiteral(" / "))});
    };
    // The hooks capture told and record by reference, and testServerConnection calls them before
    // it returns.
    const ServerTestHooks hooks{.tell =
                                    [this, &told](const PanelMessage& message) {
                                        told << message.text;
                                        if (message.error)
                                            m_context.dialogs.error(m_panel.window(), message.text);
                                        else
                                            m_context.dialogs.plain(m_panel.window(), message.text);
                                    },
                                .save =
                                    [this, &record] {
                                        // The audit row of the test goes in before the save's own
                                        // audit row.
                                        record();
                                        Save_Server();
                                    }};
    const SaveButtonChange change =
        testServerConnection(typed, m_context.ds.InstalledCompanyName, m_timeouts, hooks);
    // Writes the row when no save ran; after a save, recorded is already true.
    record();
    // Unchanged leaves the button as it is; Enable and Disable set it.
    if (change != SaveButtonChange::Unchanged)
        m_save->setEnabled(change == SaveButtonChange::Enable);
}

void ServerConfigPanel::Save_Server()
{
    m_context.session.StampActivity();
    const ServerPanelSave saved =
        saveServerPanel(m_context.df, m_context.audit, typedValues(), m_context.session.userId(),
                        m_context.clock.now());
    // A refusal or a failed audit row shows an error box, a failed write shows nothing, and a
    // success reloads the panel so the new "Last Updated" text appears.
    if (!saved.refusal.isEmpty())
        m_context.dialogs.error(m_panel.window(), saved.refusal);
    else if (!saved.auditFailure.isEmpty())
        m_context.dialogs.error(m_panel.window(), auditNotWrittenText(saved.auditFailure));
    else if (saved.stored)
        Server_Setup();
}

void ServerConfigPanel::Exit_Server_Setup()
{
    // Only hides the panel; the fields keep their text until Server_Setup runs again.
    m_panel.hide();
}

} // namespace kelvra
