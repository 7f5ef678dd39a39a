/*
 * A read-only window that shows one department's alarm call list. Activation clears the fields,
 * loads the department picker and runs View, and picking a non-empty department runs View again.
 * View opens the call-list query on the shared view dataset and copies each listed column into its
 * control. It then steps the connecting indicator through its finishing percents before hiding it.
 * Clear and Exit only empty the fields.
 */
#include "setup/TAlarmList_form.h"

#include "common/ActivationTracker.h"
#include "common/AppContext.h"
#include "common/ConnectingIndicator.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/UpperCaseField.h"
#include "data/DataAccess.h"
#include "setup/AlarmListModel.h"
#include "setup/AlarmListQueries.h"
#include "ui_TAlarmList_form.h"

#include <QPointer>

namespace kelvra {

namespace {

// The longest department name the picker accepts while typing.
constexpr int departmentLength = 30;

} // namespace

TAlarmList_form::TAlarmList_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::TAlarmList_form>())
{
    m_ui->setupUi(this);
    // Only typing is limited: a longer stored name reaches the statement whole.
    m_ui->dept->lineEdit()->setValidator(
        new UpperCaseValidator(departmentLength, m_ui->dept, false));
    new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs,
                    {.printScale = PrintScale::Proportional, .enterMovesFocus = true});
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    SensorPickers::Actions actions;
    actions.departmentPicked = [this] { deptclick(); };
    actions.departmentsLoaded = [this](const SqlOutcome& outcome, Branch branch) {
        departmentsLoaded(outcome, branch);
    };
    m_pickers = new SensorPickers(*this, *m_ui->dept, nullptr, context.ds, context.dialogs,
                                  {.departments = DepartmentListKind::AlarmCallList,
                                   .departmentPick = SensorPickers::DepartmentPick::ScreenAction},
                                  std::move(actions), m_indicator.get());
    connect(m_ui->view_btn, &QPushButton::clicked, this, &TAlarmList_form::view_btnClick);
    connect(m_ui->clear_btn, &QPushButton::clicked, this, &TAlarmList_form::clear_btnClick);
    connect(m_ui->exit_btn, &QPushButton::clicked, this, &TAlarmList_form::exit_btnClick);
    new ActivationTracker(*this, [this] { FormActivate(); });
}

TAlarmList_form::~TAlarmList_form() = default;

void TAlarmList_form::FormActivate()
{
    clearFields();
    (void)m_pickers->load_depts();
    view_btnClick();
}

void TAlarmList_form::departmentsLoaded(const SqlOutcome& outcome, Branch branch)
{
    // The SQL Server branch reports a list that cannot be opened; MySQL stays silent.
    if (!outcome.ok() && branch == Branch::Ado)
        m_context.dialogs.plain(this, QString::fromLatin1(departmentsOpenFailed) + outcome.error());
}

void TAlarmList_form::deptclick()
{
    // An emptied picker only hides the indicator; the shown fields keep their text.
    if (m_ui->dept->currentText().isEmpty()) {
        m_indicator->hide();
        return;
    }
    view_btnClick();
}

void TAlarmList_form::view_btnClick()
{
    m_context.session.StampActivity();
    const BranchOutcome opened =
        m_context.ds.open(m_context.ds.AdoView, callListRecord(m_pickers->department()));
    // Any unsuccessful open closes the rows, and the fields keep their text. Only a failure on the
    // SQL Server branch is reported.
    if (!opened.ok()) {
        CloseSql(opened.rows());
        if (opened.failed() && opened.branch() == Branch::Ado)
            m_context.dialogs.plain(this, QString::fromLatin1(openCallListFailed) + opened.error());
        m_indicator->hide();
        return;
    }
    Dataset& rows = opened.rows();
    m_indicator->setPercent(65);
    if (AtEnd(rows)) {
        CloseSql(rows);
        // The message box can run events. If the window is destroyed meanwhile, the guard turns
        // null and nothing more is touched.
        const QPointer<TAlarmList_form> self(this);
        m_context.dialogs.information(this, QString::fromLatin1(noCallList));
        if (!self)
            return;
        m_ui->s1->setFocus();
        clearFields();
        m_indicator->hide();
        return;
    }
    for (const CallListField& field : callListFields()) {
        // Each column is checked before it is read. The message names the missing column and is
        // shown only on the SQL Server branch.
        if (!rows.hasField(field.column)) {
            // A list without one of the columns: what was read so far stays.
            CloseSql(rows);
            if (opened.branch() == Branch::Ado)
                m_context.dialogs.plain(this, QString::fromLatin1(viewFailed) +
                                                  missingFieldError(field.column));
            m_indicator->hide();
            return;
        }
        setFieldText(field.control, ReadField(rows, field.column).asText());
    }
    m_ui->s1->setFocus();
    CloseSql(rows);
    // The finishing indicator steps run after the rows are closed, each setting a percent and then
    // pausing for its time.
    for (const IndicatorStep& step : callListFinish()) {
        m_indicator->setPercent(step.percent);
        m_context.pause.wait(step.waitMs);
    }
    m_indicator->hide();
}

void TAlarmList_form::setFieldText(const QString& control, const QString& text)
{
    // A control name that matches neither a line edit nor a label is ignored.
    if (auto* edit = findChild<QLineEdit*>(control)) {
        edit->setText(text);
        edit->setCursorPosition(0); // a text longer than the box shows its beginning
    } else if (auto* label = findChild<QLabel*>(control))
        label->setText(text);
}

void TAlarmList_form::clearFields()
{
    // Clearing goes through the same field list, so every control that View fills is emptied.
    for (const CallListField& field : callListFields())
        setFieldText(field.control, QString());
    m_ui->s1->setFocus();
}

void TAlarmList_form::clear_btnClick()
{
    m_context.session.StampActivity();
    clearFields();
}

void TAlarmList_form::exit_btnClick()
{
    // Unlike Clear, Exit does not stamp session activity.
    clearFields();
    close();
}

} // namespace kelvra
