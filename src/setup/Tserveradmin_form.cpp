/*
 * Deletes server data for an administrator: through the Delete button, one department's old data
 * within a date range, and through two hidden key commands, every table or all of one department's
 * data. Each deletion asks the operator to confirm, then writes an intent row to the audit trail
 * and stops if that row fails. It then runs its statements and finally writes a result row that
 * lists, per table, the rows removed or the error. The department comes from the SensorPickers
 * helper. Keys reach the hidden commands through the date pickers' event filter and through the
 * window's own key handler.
 */
#include "setup/Tserveradmin_form.h"

#include "common/AppContext.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "data/AuditTrail.h"
#include "data/DataAccess.h"
#include "data/Tds.h"
#include "setup/ServerAdminModel.h"
#include "ui_Tserveradmin_form.h"

#include <QKeyEvent>

namespace kelvra {

// Builds the form, attaches the frame and the department picker (whose pick calls dept_click),
// wires both buttons, and gives both date pickers the context's short date format.
Tserveradmin_form::Tserveradmin_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::Tserveradmin_form>())
{
    m_ui->setupUi(this);
    m_frame = new ScreenFrame(*this, m_ui->Panel13, nullptr, context.dialogs, {});
    m_pickers = new SensorPickers(*this, *m_ui->depart, nullptr, context.ds, context.dialogs,
                                  {.departments = DepartmentListKind::ServerAdmin,
                                   .departmentPick = SensorPickers::DepartmentPick::ScreenAction},
                                  {.departmentPicked = [this] { dept_click(); }});
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tserveradmin_form::deleteClick);
    connect(m_ui->Button2, &QPushButton::clicked, this, &Tserveradmin_form::exitclose);
    // The filter on each picker lets a hidden-command key typed there be caught before the picker
    // handles it.
    for (QDateEdit* picker : {m_ui->DateTimePicker1, m_ui->DateTimePicker2}) {
        picker->setDisplayFormat(pickerDateFormat(context.formats.shortDateFormat()));
        picker->installEventFilter(this);
    }
    // Runs last, once every widget and picker it uses is set up.
    formcreate();
}

Tserveradmin_form::~Tserveradmin_form() = default;

// Both ends of the range start at today, and the department box shows the choose-location prompt,
// so Delete refuses until a real department is picked; the result of the department load is
// ignored.
void Tserveradmin_form::formcreate()
{
    const QDate today = m_context.clock.now().date();
    m_ui->DateTimePicker1->setDate(today);
    m_ui->DateTimePicker2->setDate(today);
    m_ui->depart->setEditText(QString::fromLatin1(chooseLocationText));
    (void)m_pickers->load_depts();
}

void Tserveradmin_form::dept_drop()
{
    m_pickers->Deptdropdown();
}

// Picking a department needs no action here, because deleteClick reads the department when it is
// pressed.
void Tserveradmin_form::dept_click() {}

// Runs only after a department is chosen and the operator confirms the range; each step then runs
// on the shared ADO command on the Ado branch, otherwise on a MySQL command made on MyConnection1
// for this call.
void Tserveradmin_form::deleteClick()
{
    const QString department = m_pickers->department();
    if (department == QLatin1String(chooseLocationText)) {
        m_context.dialogs.information(this, QStringLiteral("CHOOSE A LOCATION"));
        m_ui->depart->setFocus();
        return;
    }
    const QDate first = m_ui->DateTimePicker1->date();
    const QDate last = m_ui->DateTimePicker2->date();
    if (!m_context.dialogs.askOkCancel(this, DialogKind::Information,
                                       deleteQuestion(department, first, last))) {
        m_context.dialogs.information(this, QStringLiteral("Data NOT Deleted"));
        return;
    }
    const Branch branch = m_context.ds.branch();
    // With no branch configured nothing is deleted and no audit row is written.
    if (branch == Branch::None)
        return;
    if (!recordIntent(deletionIntentDetails(deleteOldDataCommand, department, first, last)))
        return;
    // Each step is one transaction: a failed step leaves its rows as they were.
    SqlCommand mySqlCommand(m_context.ds.MyConnection1);
    // The reference points either at the shared command or at the local one, which lives until the
    // method returns.
    SqlCommand& command = branch == Branch::Ado ? m_context.ds.ADOCommand : mySqlCommand;
    QList<TableDeletion> tables;
    for (const DeletionStep& step : oldDataSteps(branch, department, first, last)) {
        QList<SqlStatement> statements;
        for (const DatedDeletion& deletion : step.statements)
            statements.append(branch == Branch::Ado ? deletion.adoDelete : deletion.mysql);
        QList<int> removed;
        // removed receives one count per statement; removed.value(i) yields 0 for any index it
        // holds no count for.
        const SqlOutcome outcome = command.execInTransaction(statements, &removed);
        for (qsizetype i = 0; i < statements.size(); ++i)
            addTableDeletion(tables, statements[i].table(), removed.value(i),
                             outcome ? QString() : outcome.error());
        // Only steps with a failure prefix show a box; the rest fail quietly and show up only in
        // the result row.
        if (!outcome && !step.failurePrefix.isEmpty())
            m_context.dialogs.plain(this, step.failurePrefix + outcome.error());
    }
    // The result row is written even when some steps failed, so the trail always closes an intent
    // it opened here.
    recordResult(deletionResultDetails(deleteOldDataCommand, department, tables));
}

bool Tserveradmin_form::recordIntent(const QString& details)
{
    const SqlOutcome recorded = m_context.audit.append(
        {m_context.session.userId(), AuditEvent::serverDeletionStarted, details});
    // Nothing is deleted on the server unless the trail says it is about to be.
    if (!recorded)
        m_context.dialogs.error(this, auditNotWrittenText(recorded.error()));
    return recorded.ok();
}

// A failure here is shown but undoes nothing, since the deletions have already run.
void Tserveradmin_form::recordResult(const QString& details)
{
    const SqlOutcome recorded = m_context.audit.append(
        {m_context.session.userId(), AuditEvent::serverDeletionFinished, details});
    if (!recorded)
        m_context.dialogs.error(this,
                                QStringLiteral("AUDIT TRAIL NOT WRITTEN\r\n") + recorded.error());
}

void Tserveradmin_form::exitclose()
{
    close();
}

// Maps the key's text to a command; text that is no command returns false, so the key goes on to
// its usual handling.
bool Tserveradmin_form::CODE_BACK_DOOR(QKeyEvent* event)
{
    switch (backDoorCommand(event->text())) {
    case BackDoorCommand::None:
        return false;
    case BackDoorCommand::DropTables:
        dropAllTables();
        return true;
    case BackDoorCommand::DeleteDepartment:
        deleteDepartment();
        return true;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

// Acts only on the Ado branch; on any other branch the question is asked and then nothing happens,
// with no audit row.
void Tserveradmin_form::dropAllTables()
{
    if (!m_context.dialogs.askOkCancel(
            this, DialogKind::Information,
            QStringLiteral("ARE YOU SURE YOU WANT TO DELETE ALL TABLES IN DB")))
        return;
    if (m_context.ds.branch() != Branch::Ado)
        return;
    // Every department's tables go.
    const QString department = QStringLiteral("all");
    if (!recordIntent(deletionIntentDetails(dropTablesCommand, department)))
        return;
    QList<TableDeletion> tables;
    // Stops at the first failing drop and writes the result row with the tables handled so far,
    // the failed one included, before the error box; each drop is recorded with 0 removed rows.
    for (const SqlStatement& drop : kelvra::dropAllTables()) {
        const SqlOutcome outcome = ExecSql(m_context.ds.ADOCommand, drop);
        addTableDeletion(tables, drop.table(), 0, outcome ? QString() : outcome.error(), true);
        if (!outcome) {
            recordResult(deletionResultDetails(dropTablesCommand, department, tables));
            m_context.dialogs.plain(this, QStringLiteral("ERROR DEL TABLES: ") + outcome.error());
            return;
        }
    }
    recordResult(deletionResultDetails(dropTablesCommand, department, tables));
}

// Clears every table of the picked department; after a cancel, a "DATA NOT DELETED" box is shown
// and its answer is ignored.
void Tserveradmin_form::deleteDepartment()
{
    const QString department = m_pickers->department();
    if (!m_context.dialogs.askOkCancel(this, DialogKind::Information,
                                       deleteAllQuestion(department))) {
        (void)m_context.dialogs.show(this, DialogKind::Information,
                                     QStringLiteral("DATA NOT DELETED"), DialogButtons::OkCancel);
        return;
    }
    const Branch branch = m_context.ds.branch();
    if (branch == Branch::None)
        return;
    if (!recordIntent(deletionIntentDetails(deleteDepartmentCommand, department)))
        return;
    QList<TableDeletion> tables;
    for (const SqlStatement& statement : allDepartmentData(branch, department)) {
        // Failures are silent; the next table is still cleared.
        int removed = 0;
        // deleteRows takes an ADO and a MySQL statement in that order, and only the half for the
        // current branch is filled.
        const BranchOutcome outcome = branch == Branch::Ado
                                          ? m_context.ds.deleteRows({statement, {}}, &removed)
                                          : m_context.ds.deleteRows({{}, statement}, &removed);
        addTableDeletion(tables, statement.table(), removed,
                         outcome.failed() ? outcome.error() : QString());
    }
    recordResult(deletionResultDetails(deleteDepartmentCommand, department, tables));
}

// Installed on both date pickers: a key press that is a hidden command is consumed there, and
// every other event takes the usual path.
bool Tserveradmin_form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && CODE_BACK_DOOR(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Tserveradmin_form::keyPressEvent(QKeyEvent* event)
{
    // Keys the department picker let pass are not the window's.
    const QWidget* focus = focusWidget();
    // isAncestorOf also covers the combo box's own line edit, which holds the focus while a name
    // is typed, so typing "+" or "*" in a department never runs a command.
    const bool fromPicker = focus && (focus == m_ui->depart || m_ui->depart->isAncestorOf(focus));
    if (!fromPicker && CODE_BACK_DOOR(event))
        return;
    QWidget::keyPressEvent(event);
}

} // namespace kelvra
