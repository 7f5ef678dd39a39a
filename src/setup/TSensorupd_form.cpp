/*
 * Shows one sensor's stored definition at a time and writes nothing back. A department list and a
 * sensor list are driven by a SensorPickers object, which calls back into View; View opens the
 * sensor's row, turns it into a SensorRecord with readSensor, formats it with showSensor and fills
 * the boxes through showRecord. Each picker step, button and activation runs between beginCommand
 * and endCommand. These count nesting in m_commandDepth and hold the first non-MySQL failure in
 * m_failure until the outermost command ends, while MySQL failures are shown at once. An event
 * filter turns clicks on chosen controls into help boxes, and alarmclick keeps the alarm options
 * visible exactly while the alarm box is checked.
 */
#include "setup/TSensorupd_form.h"

#include "common/ActivationTracker.h"
#include "common/AppContext.h"
#include "common/ConnectingIndicator.h"
#include "common/NumberText.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/TextSymbols.h"
#include "common/UpperCaseField.h"
#include "data/DataAccess.h"
#include "setup/SensorSetupModel.h"
#include "setup/SensorSetupQueries.h"
#include "ui_TSensorupd_form.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace kelvra {

namespace {

// Typing limit for the sensor ID box, given to its UpperCaseValidator in FormCreate.
constexpr int sensorIdLength = 3;

// A number column shows as the workstation writes the number; a text column as stored.
QString storedText(const FieldValue& field, QChar decimalSign)
{
    // Only a non-null double or float is formatted with the given decimal sign; a null number and
    // every other type fall through to the stored text.
    const int type = field.variant().metaType().id();
    if (!field.isNull() && (type == QMetaType::Double || type == QMetaType::Float))
        return formatGeneral(field.asDouble(), decimalSign);
    return field.asText();
}

SensorRecord readSensor(const Dataset& rows, QChar decimalSign)
{
    SensorRecord record;
    // Each absent column is collected in missingColumns rather than stopping the read, so every
    // field below is still read from whatever the row holds.
    static const QStringList columns{
        "SENSOR_ID",      "SENSOR_TYPE",   "LOCATION",     "FACTORY_ID",  "ACTIVE_CODE",
        "EXPECTED_VALUE", "MAX_DEVIATION", "CALIB_OFFSET", "RH_EXPECTED", "RH_MAX_DEV",
        "RH_CALIB",       "THS_RANGE",     "STATUS_FLAG",  "ALARM",       "AUDIBLE_WAVE",
        "EMAIL",          "PHONE_MSG",     "ALARM_FREQ",   "CHANGED"};
    for (const QString& column : columns)
        if (!rows.hasField(column))
            record.missingColumns << column;
    // text keeps the stored form (numbers formatted with the workstation's sign), number and flag
    // convert the field; all three read the current row by column name.
    const auto text = [&rows, decimalSign](const char* column) {
        return storedText(ReadField(rows, QString::fromLatin1(column)), decimalSign);
    };
    const auto number = [&rows](const char* column) {
        return ReadField(rows, QString::fromLatin1(column)).asDouble();
    };
    const auto flag = [&rows](const char* column) {
        return ReadField(rows, QString::fromLatin1(column)).asBool();
    };
    record.sensorId = text("SENSOR_ID");
    record.sensorType = text("SENSOR_TYPE");
    record.location = text("LOCATION");
    record.factoryId = text("FACTORY_ID");
    record.activeCode = text("ACTIVE_CODE");
    // The expected values and deviations are kept as numbers, while the calibration offsets and
    // the range stay as text.
    record.expectedValue = number("EXPECTED_VALUE");
    record.maxDeviation = number("MAX_DEVIATION");
    record.calibOffset = text("CALIB_OFFSET");
    record.rhExpected = number("RH_EXPECTED");
    record.rhMaxDeviation = number("RH_MAX_DEV");
    record.rhCalib = text("RH_CALIB");
    record.thsRange = text("THS_RANGE");
    record.active = flag("STATUS_FLAG");
    record.alarm = flag("ALARM");
    record.audible = flag("AUDIBLE_WAVE");
    record.email = flag("EMAIL");
    record.phone = flag("PHONE_MSG");
    record.alarmFreq = text("ALARM_FREQ");
    record.changed = text("CHANGED");
    return record;
}

} // namespace

// The connect order matters: Qt calls the slots on one signal in the order they were connected.
// The three beginCommand connects are made before SensorPickers exists, so they run before the
// pickers' own handlers on the same signal, and the endCommand connects made after it run after
// them. Any failure those handlers note is therefore reported once, with that signal's number.
TSensorupd_form::TSensorupd_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::TSensorupd_form>())
{
    m_ui->setupUi(this);
    new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs, {});
    // The indicator must exist before the pickers, which keep its pointer; m_indicator keeps
    // ownership.
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    // Runs while m_pickers is still null, so FormCreate touches only widgets.
    FormCreate();

    // Opening either list and picking a sensor report a failure with their own numbers:
    // the command starts before the pickers' handler and ends after it.
    connect(m_ui->dept, &DropDownComboBox::droppingDown, this, [this] { beginCommand(); });
    connect(m_ui->s1, &DropDownComboBox::droppingDown, this, [this] { beginCommand(); });
    connect(m_ui->s1, &QComboBox::activated, this, [this] { beginCommand(); });

    SensorPickers::Actions actions;
    actions.view = [this] { View(); };
    actions.endOfList = [this] { resetFields(); };
    // View is offered only when the sensor box holds text.
    actions.canView = [this] { return !m_ui->s1->currentText().isEmpty(); };
    actions.departmentPicked = [this] { deptclick(); };
    // A successful department load reloads the sensor list; a failed one leaves the sensors as
    // they are.
    actions.departmentsLoaded = [this](const SqlOutcome& outcome, Branch) {
        if (outcome.ok())
            (void)m_pickers->Load_s1();
    };
    actions.sensorListLoading = [this] {
        // A shown sensor with an alarm keeps its options: they show exactly while it is checked.
        if (m_ui->alarm_box->isChecked())
            return;
        // With the box unchecked this hides the options, and the frequency box goes back to its
        // reset text.
        alarmclick();
        m_ui->Alarm_freq->setText(sensorReset().alarmFreq);
    };
    // A MySQL failure is shown at once as message 226; on the other branch the error waits for the
    // enclosing command's endCommand.
    actions.sensorsLoaded = [this](const SqlOutcome& outcome, Branch branch) {
        if (outcome.ok())
            return;
        if (branch == Branch::MySql)
            m_context.dialogs.plain(this, sensorSetupMessage(226, outcome.error()));
        else
            noteFailure(outcome.error());
    };
    // The pickers own the department and sensor lists and report through actions; the indicator
    // pointer is lent, not given.
    m_pickers = new SensorPickers(*this, *m_ui->dept, m_ui->s1, context.ds, context.dialogs,
                                  {.departments = DepartmentListKind::SensorSetup,
                                   .sensors = SensorListKind::AllSensors,
                                   .nextGuard = false,
                                   .previousRule = PreviousRule::A,
                                   .departmentPick = SensorPickers::DepartmentPick::ScreenAction,
                                   .loadBeforeSensorView = false,
                                   .indicatorOnSensorLoad = true},
                                  std::move(actions), m_indicator.get());

    // Numbers for failures from opening the department list, opening the sensor list and picking a
    // sensor.
    connect(m_ui->dept, &DropDownComboBox::droppingDown, this, [this] { endCommand(206); });
    connect(m_ui->s1, &DropDownComboBox::droppingDown, this, [this] { endCommand(207); });
    connect(m_ui->s1, &QComboBox::activated, this, [this] { endCommand(208); });
    connect(m_ui->SpeedButton2, &QPushButton::clicked, this, &TSensorupd_form::view_btnClick);
    connect(m_ui->SpeedButton5, &QPushButton::clicked, this, &TSensorupd_form::clear_btnClick);
    connect(m_ui->SpeedButton7, &QPushButton::clicked, this, &TSensorupd_form::exit_btnClick);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TSensorupd_form::next_btnClick);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TSensorupd_form::prev_btnClick);
    connect(m_ui->alarm_box, &QCheckBox::toggled, this, &TSensorupd_form::alarmclick);
    // FormActivate runs on each activation, reloading the lists from an empty screen.
    new ActivationTracker(*this, [this] { FormActivate(); });
}

TSensorupd_form::~TSensorupd_form() = default;

void TSensorupd_form::FormCreate()
{
    m_ui->Label9->setText(QStringLiteral("Calibration Offset (") + kDegreeSign +
                          QStringLiteral("C):"));
    // Every value box is read-only; only the sensor ID and department boxes take typing.
    for (QLineEdit* edit : {m_ui->s3, m_ui->s4, m_ui->s5, m_ui->s6, m_ui->s7, m_ui->s8, m_ui->s11,
                            m_ui->s12, m_ui->s13, m_ui->Alarm_freq})
        edit->setReadOnly(true);
    // Only typing is limited; the program may show any stored ID whole.
    m_ui->s1->lineEdit()->setValidator(new UpperCaseValidator(sensorIdLength, m_ui->s1));
    m_ui->dept->lineEdit()->setValidator(new UpperCaseValidator(60, m_ui->dept, false));
    // A control gets a tooltip only when sensorSetupHint has text for its object name.
    for (QWidget* control : findChildren<QWidget*>()) {
        const QString hint = sensorSetupHint(control->objectName());
        if (!hint.isEmpty())
            control->setToolTip(hint);
    }
    for (const QString& name : sensorSetupPopupControls()) {
        QWidget* control = findChild<QWidget*>(name);
        // s1 is a combo box whose line edit receives the mouse events, so the filter goes there;
        // eventFilter recognises it by that pointer, not by name.
        if (name == QLatin1String("s1"))
            control = m_ui->s1->lineEdit();
        control->installEventFilter(this);
    }
    // Starting state: calibration and humidity rows hidden, alarm unchecked with its options
    // hidden.
    setCalibrationRow(false);
    setHumidityRows(false);
    m_ui->alarm_box->setChecked(false);
    alarmclick();
}

bool TSensorupd_form::eventFilter(QObject* watched, QEvent* event)
{
    // The sensor ID box answers a left double-click, every other watched control a left button
    // release; any other event goes on to the base filter unchanged.
    const bool sensorId = watched == m_ui->s1->lineEdit();
    const QEvent::Type wanted = sensorId ? QEvent::MouseButtonDblClick : QEvent::MouseButtonRelease;
    if (event->type() != wanted || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    const QString name = sensorId ? QStringLiteral("s1") : watched->objectName();
    using Handler = void (TSensorupd_form::*)();
    // Built once; a name with no entry yields a null handler and falls through to the base filter.
    static const QHash<QString, Handler> handlers{
        {"s1", &TSensorupd_form::show_popup_hints_sens_id},
        {"s3", &TSensorupd_form::show_popup_hints_type},
        {"s4", &TSensorupd_form::show_popup_hints_location},
        {"s5", &TSensorupd_form::show_popup_hints_Fac_id},
        {"s6", &TSensorupd_form::show_popup_hints_temp_high},
        {"s7", &TSensorupd_form::show_popup_hints_temp_low},
        {"s8", &TSensorupd_form::show_popup_hints_temp_cal},
        {"F1", &TSensorupd_form::show_popup_hints_temp_high_F},
        {"F2", &TSensorupd_form::show_popup_hints_temp_low_F},
        {"F3", &TSensorupd_form::show_popup_hints_temp_cal_to_F},
        {"s11", &TSensorupd_form::show_popup_hints_rh_high},
        {"s12", &TSensorupd_form::show_popup_hints_rh_LOW},
        {"s13", &TSensorupd_form::show_popup_hints_rh_CAL},
        {"Label17", &TSensorupd_form::show_popup_hints_ACTIVE},
        {"Label15", &TSensorupd_form::show_popup_hints_Alarm},
        {"Alarm_freq", &TSensorupd_form::show_popup_hints_Alarm_freq}};
    if (const Handler handler = handlers.value(name)) {
        (this->*handler)();
        // The click is consumed so the control does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSensorupd_form::showPopup(const char* control)
{
    // processEvents lets pending events run before the box opens. The form may be destroyed during
    // them, so the QPointer is checked first and the box is shown only while the form still
    // exists.
    const QPointer<TSensorupd_form> self(this);
    QCoreApplication::processEvents();
    if (self)
        m_context.dialogs.information(this, sensorSetupPopup(QString::fromLatin1(control)));
}

// Each handler passes its control's object name, which selects the help text.
void TSensorupd_form::show_popup_hints_sens_id()
{
    showPopup("s1");
}
void TSensorupd_form::show_popup_hints_type()
{
    showPopup("s3");
}
void TSensorupd_form::show_popup_hints_location()
{
    showPopup("s4");
}
void TSensorupd_form::show_popup_hints_Fac_id()
{
    showPopup("s5");
}
void TSensorupd_form::show_popup_hints_temp_high()
{
    showPopup("s6");
}
void TSensorupd_form::show_popup_hints_temp_low()
{
    showPopup("s7");
}
void TSensorupd_form::show_popup_hints_temp_cal()
{
    showPopup("s8");
}
void TSensorupd_form::show_popup_hints_temp_high_F()
{
    showPopup("F1");
}
void TSensorupd_form::show_popup_hints_temp_low_F()
{
    showPopup("F2");
}
void TSensorupd_form::show_popup_hints_temp_cal_to_F()
{
    showPopup("F3");
}
void TSensorupd_form::show_popup_hints_rh_high()
{
    showPopup("s11");
}
void TSensorupd_form::show_popup_hints_rh_LOW()
{
    showPopup("s12");
}
void TSensorupd_form::show_popup_hints_rh_CAL()
{
    showPopup("s13");
}
void TSensorupd_form::show_popup_hints_ACTIVE()
{
    showPopup("Label17");
}
void TSensorupd_form::show_popup_hints_Alarm()
{
    showPopup("Label15");
}
void TSensorupd_form::show_popup_hints_Alarm_freq()
{
    showPopup("Alarm_freq");
}

void TSensorupd_form::beginCommand()
{
    // Only the outermost begin clears the held failure; a command started inside another keeps the
    // earlier error.
    if (m_commandDepth++ == 0)
        m_failure.reset();
}

void TSensorupd_form::endCommand(int code)
{
    // An end with no open command is ignored, and inner ends only lower the depth. Example:
    // FormActivate begins (depth 1), Load_s1 notes an error, endCommand(201) brings the depth to 0
    // and shows message 201 with that error.
    if (m_commandDepth == 0 || --m_commandDepth > 0)
        return;
    if (!m_failure)
        return;
    // The failure is taken out before any box opens, so a command run while the box is open starts
    // with nothing held.
    const QString error = *std::exchange(m_failure, std::nullopt);
    if (code == 0)
        m_context.dialogs.error(this, error);
    else
        m_context.dialogs.plain(this, sensorSetupMessage(code, error));
}

// A failure noted with no command open stays held until the next outermost beginCommand clears it.
void TSensorupd_form::noteFailure(const QString& error)
{
    // The first failure ends the command where the original stopped; only it is reported.
    if (!m_failure)
        m_failure = error;
}

void TSensorupd_form::setHumidityRows(bool visible)
{
    for (QWidget* control :
         {static_cast<QWidget*>(m_ui->s11), static_cast<QWidget*>(m_ui->s12),
          static_cast<QWidget*>(m_ui->s13), static_cast<QWidget*>(m_ui->label_s11),
          static_cast<QWidget*>(m_ui->label_s12), static_cast<QWidget*>(m_ui->label_s13)})
        control->setVisible(visible);
}

void TSensorupd_form::setCalibrationRow(bool visible)
{
    for (QWidget* control : {static_cast<QWidget*>(m_ui->Label9), static_cast<QWidget*>(m_ui->s8),
                             static_cast<QWidget*>(m_ui->arrow3), static_cast<QWidget*>(m_ui->F3)})
        control->setVisible(visible);
}

// Connected to toggled but also called directly after setChecked, because toggled fires only on a
// change and the options must follow an unchanged state too.
void TSensorupd_form::alarmclick()
{
    const bool shown = m_ui->alarm_box->isChecked();
    for (QWidget* option :
         {static_cast<QWidget*>(m_ui->audible_box), static_cast<QWidget*>(m_ui->phone_box),
          static_cast<QWidget*>(m_ui->email_box), static_cast<QWidget*>(m_ui->Alarm_freq),
          static_cast<QWidget*>(m_ui->Label_freq)})
        option->setVisible(shown);
}

// Selections are cleared with index -1 and empty edit text. The calibration and humidity values,
// the frequency and the mirror boxes take the texts from sensorReset instead of being blanked. The
// sensor shows as active with every alarm option off.
void TSensorupd_form::resetFields()
{
    const SensorReset reset = sensorReset();
    m_ui->s1->setCurrentIndex(-1);
    m_ui->s1->setEditText(QString());
    m_ui->dept->setCurrentIndex(-1);
    m_ui->dept->setEditText(QString());
    for (QLineEdit* edit : {m_ui->s3, m_ui->s4, m_ui->s5, m_ui->s6, m_ui->s7, m_ui->s11, m_ui->s12})
        edit->clear();
    m_ui->d1->clear();
    m_ui->s8->setText(reset.s8);
    m_ui->s13->setText(reset.s13);
    setHumidityRows(false);
    m_ui->Alarm_freq->setText(reset.alarmFreq);
    setCalibrationRow(true);
    m_ui->F1->setText(reset.mirror);
    m_ui->F2->setText(reset.mirror);
    m_ui->F3->setText(reset.mirror);
    m_ui->status_box->setChecked(true);
    m_ui->alarm_box->setChecked(false);
    m_ui->phone_box->setChecked(false);
    m_ui->email_box->setChecked(false);
    m_ui->audible_box->setChecked(false);
    // Called after the alarm box is set, so the options are hidden even when it was already
    // unchecked.
    alarmclick();
    m_ui->s1->setFocus();
}

void TSensorupd_form::FormActivate()
{
    resetFields();
    // The department load also loads the sensors; its failure is the next step's to report.
    (void)m_pickers->load_depts();
    // Sensor-list failures are reported as message 201, and the following picker step's as 202.
    beginCommand();
    (void)m_pickers->Load_s1();
    endCommand(201);
    beginCommand();
    m_pickers->next_btnClick();
    endCommand(202);
}

void TSensorupd_form::deptclick()
{
    // An empty department is ignored; otherwise the sensors reload (message 204) and the picker
    // steps on (205).
    if (m_ui->dept->currentText().isEmpty())
        return;
    beginCommand();
    (void)m_pickers->Load_s1();
    endCommand(204);
    beginCommand();
    m_pickers->next_btnClick();
    endCommand(205);
}

void TSensorupd_form::next_btnClick()
{
    beginCommand();
    m_pickers->next_btnClick();
    // Code 0: a failure from a button shows the error's own text in an error box.
    endCommand(0);
}

void TSensorupd_form::prev_btnClick()
{
    beginCommand();
    m_pickers->prev_btnClick();
    endCommand(0);
}

void TSensorupd_form::view_btnClick()
{
    beginCommand();
    View();
    endCommand(0);
}

// The calibration row and the mirror boxes are shown before the read. A failed open only closes
// the dataset, because the opening code handles the message.
void TSensorupd_form::View()
{
    m_context.session.StampActivity();
    setCalibrationRow(true);
    for (QWidget* mirror :
         {static_cast<QWidget*>(m_ui->F1), static_cast<QWidget*>(m_ui->F2),
          static_cast<QWidget*>(m_ui->arrow1), static_cast<QWidget*>(m_ui->arrow2)})
        mirror->show();
    const BranchOutcome opened = m_context.ds.open(
        m_context.ds.AdoView, sensorRecord(m_pickers->sensorId(), m_pickers->department()));
    if (!opened.ok()) {
        CloseSql(opened.rows());
        return;
    }
    Dataset& rows = opened.rows();
    // Example: at 55 the bar moves to 75, and at any other value it moves to 85.
    m_indicator->setPercent(m_indicator->percent() == 55 ? 75 : 85);
    if (AtEnd(rows)) {
        CloseSql(rows);
        m_context.dialogs.information(this, QStringLiteral("SENSOR NOT ON FILE"));
        m_ui->s1->setFocus();
        return;
    }
    const QChar decimalSign = m_context.formats.decimalSign();
    // The same decimal sign is used for reading the row and for formatting it.
    const SensorShown shown = showSensor(readSensor(rows, decimalSign), decimalSign);
    // The dataset is closed before the boxes are filled, since all values are already in shown.
    CloseSql(rows);
    showRecord(shown);
    m_ui->s1->setFocus();
    // Failures on the MySQL branch show a box for each one. The loop stops if the form is gone
    // when a box returns, and the indicator is then left unfinished.
    const QPointer<TSensorupd_form> self(this);
    for (const SensorFailure& failure : shown.failures) {
        if (opened.branch() == Branch::MySql)
            m_context.dialogs.plain(this, sensorSetupMessage(failure.code, failure.error));
        else
            noteFailure(failure.error);
        if (!self)
            return;
    }
    m_indicator->finish();
}

void TSensorupd_form::showRecord(const SensorShown& shown)
{
    m_ui->s1->setEditText(shown.s1);
    m_ui->s3->setText(shown.s3);
    m_ui->s4->setText(shown.s4);
    m_ui->s5->setText(shown.s5);
    m_ui->s6->setText(shown.s6);
    m_ui->s7->setText(shown.s7);
    m_ui->s8->setText(shown.s8);
    // Without humidity rows the three boxes keep their old text but are hidden below.
    if (shown.humidityRows) {
        m_ui->s11->setText(shown.s11);
        m_ui->s12->setText(shown.s12);
        m_ui->s13->setText(shown.s13);
    }
    setHumidityRows(shown.humidityRows);
    m_ui->F1->setText(shown.F1);
    m_ui->F2->setText(shown.F2);
    m_ui->F3->setText(shown.F3);
    m_ui->status_box->setChecked(shown.active);
    m_ui->alarm_box->setChecked(shown.alarm);
    // Run right after the alarm box is set, so the options follow it even when toggled did not
    // fire.
    alarmclick();
    m_ui->audible_box->setChecked(shown.audible);
    m_ui->email_box->setChecked(shown.email);
    m_ui->Alarm_freq->setText(shown.alarmFreq);
    m_ui->phone_box->setChecked(shown.phone);
    m_ui->d1->setText(shown.d1);
    // A text longer than its box shows its beginning.
    for (QLineEdit* edit : {m_ui->s3, m_ui->s4, m_ui->s5, m_ui->s6, m_ui->s7, m_ui->s8, m_ui->s11,
                            m_ui->s12, m_ui->s13, m_ui->Alarm_freq})
        edit->setCursorPosition(0);
}

void TSensorupd_form::clear_btnClick()
{
    // Clearing counts as activity, as viewing does.
    m_context.session.StampActivity();
    resetFields();
}

void TSensorupd_form::exit_btnClick()
{
    close();
}

} // namespace kelvra
