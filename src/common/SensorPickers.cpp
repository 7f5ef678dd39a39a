/*
 * Drives a screen's department picker and its optional sensor picker. It loads their lists from
 * the database, reacts to the operator's picks and drop-downs, and steps through sensors with Next
 * and Previous. Each load runs through readList, which reads every value before the picker is
 * changed, and the screen learns each outcome through its Actions callbacks. Sensor loads take the
 * department from the department picker's text, so a department is normally loaded and picked
 * first. The sensor picker is held through QPointer, and every sensor path checks it first.
 */
#include "common/SensorPickers.h"

#include "common/ConnectingIndicator.h"
#include "common/DecimalText.h"
#include "common/Dialogs.h"
#include "common/DropDownComboBox.h"
#include "data/DataAccess.h"
#include "data/Tds.h"

#include <QComboBox>
#include <QPointer>

namespace kelvra {

namespace {

// Every row's column, read before the picker is touched so a failed load leaves it as it was.
std::optional<QStringList> readList(Tds& ds, const BranchStatement& statement,
                                    const QString& column, bool trim, SqlOutcome* outcome,
                                    Branch* ran = nullptr)
{
    // `ran` is set before the failure check, so callers also learn which branch failed.
    const BranchOutcome opened = ds.open(ds.AdoQuery, statement);
    if (ran)
        *ran = opened.branch();
    if (opened.failed()) {
        // The dataset is closed on the failure path too.
        CloseSql(opened.rows());
        *outcome = SqlOutcome::failure(opened.error());
        return std::nullopt;
    }
    QStringList values;
    for (Dataset& rows = opened.rows(); !AtEnd(rows); NextRow(rows)) {
        const QString value = ReadField(rows, column).asText();
        // Trimming is requested for department names but not for sensor IDs, so IDs keep any
        // blanks.
        values.append(trim ? trimmedOfBlanks(value) : value);
    }
    CloseSql(opened.rows());
    *outcome = SqlOutcome::success();
    return values;
}

} // namespace

SensorPickers::SensorPickers(QWidget& window, QComboBox& dept, QComboBox* s1, Tds& ds,
                             Dialogs& dialogs, Options options, Actions actions,
                             ConnectingIndicator* indicator)
    : QObject(&window), m_window(window), m_dept(dept), m_s1(s1), m_ds(ds), m_dialogs(dialogs),
      m_options(options), m_actions(std::move(actions)), m_indicator(indicator)
{
    // The department shows in blue.
    QPalette blue = m_dept.palette();
    // Both roles are set, so the text is blue whether the combo draws as an edit field or as a
    // button.
    blue.setColor(QPalette::Text, Qt::blue);
    blue.setColor(QPalette::ButtonText, Qt::blue);
    m_dept.setPalette(blue);
    // An editable picker must not add what is typed to its list on Enter.
    m_dept.setInsertPolicy(QComboBox::NoInsert);
    if (m_s1)
        m_s1->setInsertPolicy(QComboBox::NoInsert);
    // Only the operator's picks count, not the program's own changes of the selection.
    connect(&m_dept, &QComboBox::activated, this, &SensorPickers::Deptclick);
    // Drop-down signals exist only on DropDownComboBox; a plain QComboBox gets no list load when
    // it opens.
    if (auto* dropDown = qobject_cast<DropDownComboBox*>(&m_dept))
        connect(dropDown, &DropDownComboBox::droppingDown, this, &SensorPickers::Deptdropdown);
    if (m_s1) {
        connect(m_s1, &QComboBox::activated, this, &SensorPickers::s1Click);
        if (auto* dropDown = qobject_cast<DropDownComboBox*>(m_s1.data()))
            connect(dropDown, &DropDownComboBox::droppingDown, this, &SensorPickers::s1DropDown);
    }
}

void SensorPickers::Deptdropdown()
{
    if (m_actions.departmentListOpening)
        m_actions.departmentListOpening();
    (void)load_depts();
}

void SensorPickers::Deptclick()
{
    switch (m_options.departmentPick) {
    case DepartmentPick::LoadSensorsThenNextIfNamed:
        // With an empty department text, nothing is loaded and no step is taken.
        if (department().isEmpty())
            return;
        [[fallthrough]];
    case DepartmentPick::LoadSensorsThenNext:
        (void)Load_s1();
        // The load leaves no sensor chosen, so Next starts from index -1.
        next_btnClick();
        return;
    case DepartmentPick::ScreenAction:
        if (m_actions.departmentPicked)
            m_actions.departmentPicked();
        return;
    }
}

void SensorPickers::s1DropDown()
{
    (void)Load_s1();
    if (m_actions.sensorListOpening)
        m_actions.sensorListOpening();
}

void SensorPickers::s1Click()
{
    if (!m_s1)
        return;
    // The load happens only when the list is empty; a pick on a filled list goes straight to the
    // checks.
    if (m_options.loadBeforeSensorView && m_s1->count() == 0)
        (void)Load_s1();
    // When no canView action is set, View always runs.
    if (m_actions.canView && !m_actions.canView())
        return;
    if (m_actions.view)
        m_actions.view();
}

SqlOutcome SensorPickers::load_depts()
{
    if (m_indicator)
        m_indicator->show(m_options.departmentLoadStart);
    SqlOutcome outcome = SqlOutcome::success();
    Branch branch = Branch::None;
    const std::optional<QStringList> names =
        readList(m_ds, departmentList(m_options.departments), QStringLiteral("REG_NAME"), true,
                 &outcome, &branch);
    // On failure the picker keeps its items, but the screen is still told the outcome and the
    // branch.
    if (!names) {
        if (m_actions.departmentsLoaded)
            m_actions.departmentsLoaded(outcome, branch);
        return outcome;
    }
    m_dept.clear();
    m_dept.addItems(*names);
    if (m_indicator)
        m_indicator->setPercent(m_options.departmentLoadEnd);
    m_dept.setMaxVisibleItems(3);
    // An empty list leaves no department selected; otherwise the first is selected, and on an
    // editable picker its text is set to match, because department() reads the text.
    m_dept.setCurrentIndex(names->isEmpty() ? -1 : 0);
    if (m_dept.isEditable())
        m_dept.setEditText(names->isEmpty() ? QString() : names->first());
    if (m_actions.departmentsLoaded)
        m_actions.departmentsLoaded(outcome, branch);
    return outcome;
}

SqlOutcome SensorPickers::Load_s1()
{
    if (!m_s1)
        return SqlOutcome::success();
    if (m_actions.sensorListLoading)
        m_actions.sensorListLoading();
    const bool showIndicator = m_indicator && m_options.indicatorOnSensorLoad;
    if (showIndicator) {
        // Straight after a department load (indicator shown at 45), the sensor load runs from 65
        // to 75; otherwise it runs from 25 to 55.
        const bool afterDepartments = m_indicator->isShown() && m_indicator->percent() == 45;
        m_indicator->show(afterDepartments ? 65 : 25);
    }
    SqlOutcome outcome = SqlOutcome::success();
    Branch branch = Branch::None;
    const std::optional<QStringList> ids =
        readList(m_ds, sensorList(m_options.sensors, department()), QStringLiteral("SENSOR_ID"),
                 false, &outcome, &branch);
    if (!ids) {
        if (m_actions.sensorsLoaded)
            m_actions.sensorsLoaded(outcome, branch);
        return outcome;
    }
    m_s1->clear();
    m_s1->addItems(*ids);
    // addItems selects the first item; after a load no sensor is chosen.
    m_s1->setCurrentIndex(-1);
    m_s1->setMaxVisibleItems(10);
    if (showIndicator)
        m_indicator->setPercent(m_indicator->percent() == 65 ? 75 : 55);
    if (m_actions.sensorsLoaded)
        m_actions.sensorsLoaded(outcome, branch);
    return outcome;
}

QString SensorPickers::department() const
{
    return m_dept.currentText();
}

QString SensorPickers::sensorId() const
{
    if (!m_s1)
        return {};
    // An editable picker takes a typed ID too.
    if (m_s1->isEditable())
        return m_s1->currentText();
    // A non-editable picker counts as chosen only at index 0 or more, so the -1 left by a load
    // reads as empty.
    return m_s1->currentIndex() >= 0 ? m_s1->currentText() : QString();
}

void SensorPickers::showInformation(const char* text)
{
    m_dialogs.information(&m_window, QString::fromLatin1(text));
}

void SensorPickers::stepView()
{
    // Next and Previous prefer the screen's step view and fall back to the View handler.
    if (m_actions.stepView)
        m_actions.stepView();
    else if (m_actions.view)
        m_actions.view();
}

void SensorPickers::next_btnClick()
{
    if (!m_s1)
        return;
    // The window is checked through this guarded pointer after the information box, so endOfList
    // runs only while the window still exists.
    const QPointer<QWidget> alive(&m_window);
    if (m_actions.beforeStep)
        m_actions.beforeStep();
    // An empty list is loaded first, so stepping works even before the sensor list has been
    // opened.
    if (m_s1->count() == 0)
        (void)Load_s1();
    // nextSensor decides from the current index, the count and the screen's guard; Stop and
    // StartOfSensorList end quietly.
    const SensorStep step = nextSensor(m_s1->currentIndex(), m_s1->count(), m_options.nextGuard);
    switch (step.action) {
    case SensorStep::Action::Stop:
    case SensorStep::Action::StartOfSensorList:
        return;
    case SensorStep::Action::NoMoreSensors:
        showInformation("NO MORE SENSORS");
        if (alive && m_actions.endOfList)
            m_actions.endOfList();
        return;
    case SensorStep::Action::SelectAndView:
        m_s1->setCurrentIndex(step.index);
        stepView();
        return;
    }
}

void SensorPickers::prev_btnClick()
{
    if (!m_s1)
        return;
    if (m_actions.beforeStep)
        m_actions.beforeStep();
    if (m_s1->count() == 0)
        (void)Load_s1();
    const SensorStep step =
        previousSensor(m_s1->currentIndex(), m_s1->count(), m_options.previousRule);
    switch (step.action) {
    case SensorStep::Action::Stop:
    // Previous shows a message only at the start of the list; NoMoreSensors is silent here.
    case SensorStep::Action::NoMoreSensors:
        return;
    case SensorStep::Action::StartOfSensorList:
        showInformation("Start of Sensor List");
        return;
    case SensorStep::Action::SelectAndView:
        // Before the first sensor no sensor is chosen.
        m_s1->setCurrentIndex(std::max(step.index, -1));
        stepView();
        return;
    }
}

} // namespace kelvra
