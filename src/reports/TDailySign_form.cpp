/*
 * Shows one sensor's day for sign-out review: View reads the sensor row and fills its captions,
 * then reads the chosen day and fills the averages, action and signer before painting the hour
 * list. SensorPickers owns the department and sensor lists and calls back here through its view,
 * end-of-list and list-opening actions. m_gate holds View shut while FormCreate sets the initial
 * state, and FormCreate ends by pressing Next through the pickers. The list paints from m_lines
 * unless m_erased is set, which View and Clear set before anything else.
 */
#include "reports/TDailySign_form.h"

#include "common/ActivationTracker.h"
#include "common/AppContext.h"
#include "common/ConnectingIndicator.h"
#include "common/DateText.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/UpperCaseField.h"
#include "common/WindowFonts.h"
#include "reports/DailySignoutLoader.h"
#include "ui_TDailySign_form.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace kelvra {

namespace {

// The typing limit of the department field.
constexpr int departmentLength = 30;

} // namespace

TDailySign_form::TDailySign_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::TDailySign_form>())
{
    m_ui->setupUi(this);
    m_frame = new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs, {});
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    m_indicator->hide();
    // Only typing is limited, so a long name set by the program reaches the statements whole.
    m_ui->dept->setValidator(new UpperCaseValidator(departmentLength, m_ui->dept, false));

    SensorPickers::Actions actions;
    actions.view = [this] { view_btnClick(); };
    // Reaching the end of the sensor list, or opening the department list, empties the window as
    // Clear does.
    actions.endOfList = [this] { clear_btnClick(); };
    actions.departmentListOpening = [this] { clear_btnClick(); };
    m_pickers = new SensorPickers(
        *this, *m_ui->dept, m_ui->s1, context.ds, context.dialogs,
        {.departments = DepartmentListKind::Reports,
         .sensors = SensorListKind::ActiveJoined,
         .departmentPick = SensorPickers::DepartmentPick::LoadSensorsThenNextIfNamed},
        std::move(actions));

    connect(m_ui->view_btn, &QPushButton::clicked, this, &TDailySign_form::view_btnClick);
    connect(m_ui->CheckBox1, &QCheckBox::clicked, this, &TDailySign_form::view_btnClick);
    connect(m_ui->CheckBox2, &QCheckBox::clicked, this, &TDailySign_form::view_btnClick);
    connect(m_ui->clear_btn, &QPushButton::clicked, this, &TDailySign_form::clear_btnClick);
    connect(m_ui->next_btn, &QPushButton::clicked, this, &TDailySign_form::next_btnClick);
    connect(m_ui->prev_btn, &QPushButton::clicked, this, &TDailySign_form::prev_btnClick);
    connect(m_ui->exit_btn, &QPushButton::clicked, this, &TDailySign_form::exit_btnClick);
    connect(m_ui->MoCal, &QCalendarWidget::clicked, this, &TDailySign_form::MoCalClick);
    new ActivationTracker(*this, [this] { FormActivate(); });
    FormCreate();
}

TDailySign_form::~TDailySign_form() = default;

void TDailySign_form::FormCreate()
{
    const QDate today = m_context.clock.now().date();
    {
        const QSignalBlocker quiet(m_ui->MoCal);
        // No day after today can be picked.
        m_ui->MoCal->setMaximumDate(today);
        m_ui->MoCal->setSelectedDate(today);
    }
    {
        // With the gate closed, any View asked for while the boxes are set and the lists load
        // returns at once.
        const ViewGate::Closed quiet = m_gate.close();
        m_ui->CheckBox2->setChecked(true);
        m_ui->s1->clear();
        emptyFields();
        m_ui->CheckBox1->setChecked(false);
        m_ui->type_label->setText(QStringLiteral("Value"));
        (void)m_pickers->load_depts();
        (void)m_pickers->Load_s1();
    }
    // Next runs after the gate opens again, so a View it asks for goes through.
    next_btnClick();
}

void TDailySign_form::FormActivate()
{
    // The list as last read, then a fresh View.
    repaintList();
    view_btnClick();
}

void TDailySign_form::repaintList()
{
    // The whole window: a long exception text runs past the list's right edge, and a repaint
    // of the list area alone would leave its old tail standing there.
    update();
}

void TDailySign_form::eraseList()
{
    m_erased = true;
    repaintList();
}

void TDailySign_form::showHumidity(bool shown)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->rh_range_label, m_ui->rh_label,
                                                           m_ui->Label11, m_ui->s6})
        widget->setVisible(shown);
}

void TDailySign_form::showSigner(bool shown)
{
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_ui->by, m_ui->LblBy, m_ui->time, m_ui->LblTime})
        widget->setVisible(shown);
}

void TDailySign_form::emptyDayFields()
{
    for (QLineEdit* field : {m_ui->s5, m_ui->s6, m_ui->s4, m_ui->time, m_ui->by})
        field->clear();
    showSigner(false);
}

void TDailySign_form::emptyFields()
{
    emptyDayFields();
    for (QLabel* label :
         {m_ui->loc_label, m_ui->loc_label2, m_ui->temp_range_label, m_ui->rh_range_label})
        label->clear();
    showHumidity(false);
}

void TDailySign_form::view_btnClick()
{
    m_context.session.StampActivity();
    // The list and fields are emptied before the gate check, so even a View held back by the gate
    // leaves the window blank.
    eraseList();
    emptyFields();
    if (!m_gate.isOpen())
        return;
    // The same guard is checked again after each dialog below, since a dialog also runs pending
    // events.
    const QPointer<TDailySign_form> alive(this);
    // Pending clicks run while the indicator shows; one of them may close the window.
    m_indicator->show(50);
    if (!alive)
        return;
    const QString sensorId = m_pickers->sensorId();
    // Without a sensor ID the indicator hides, a notice shows and focus returns to the sensor
    // list.
    if (sensorId.isEmpty()) {
        m_indicator->hide();
        m_context.dialogs.information(this, QStringLiteral("A SENSOR ID IS REQUIRED"));
        m_ui->s1->setFocus();
        return;
    }
    const QString department = m_pickers->department();
    // CheckBox2 picks Fahrenheit, else Celsius; CheckBox1 is passed to the day read as signedOnly.
    const TemperatureUnit unit =
        m_ui->CheckBox2->isChecked() ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius;
    const bool signedOnly = m_ui->CheckBox1->isChecked();
    // load carries the sensor read's result into the day read below, so both steps use this one
    // object, in this order.
    SignoutDayLoad load = loadSignoutSensor(m_context.ds, department, sensorId);
    // A failed sensor query ends with no message here.
    if (load.stage == SignoutDayLoad::Stage::SensorQueryFailed) {
        m_indicator->hide();
        return;
    }
    if (load.stage == SignoutDayLoad::Stage::NoSensor) {
        m_indicator->hide();
        m_context.dialogs.information(this, QStringLiteral("SENSOR RECORD NOT FOUND"));
        // The erase is skipped when the dialog's events closed the window.
        if (alive)
            eraseList();
        return;
    }
    const QChar decimalSign = m_context.formats.decimalSign();
    const SensorFacts sensor = SensorFacts::fromRow(*load.sensor, unit);
    const SignoutSensorView captions = signoutSensorView(sensor, decimalSign);
    m_ui->loc_label->setText(captions.location1);
    m_ui->loc_label2->setText(captions.location2);
    // type_label keeps its last caption when the sensor gives none; creation sets it to Value.
    if (captions.typeCaption)
        m_ui->type_label->setText(*captions.typeCaption);
    m_ui->temp_range_label->setText(captions.temperatureRange);
    m_ui->rh_range_label->setText(captions.humidityRange);
    showHumidity(captions.showsHumidity);
    m_indicator->setPercent(65);

    loadSignoutDay(m_context.ds, load, department, sensorId, dayKey(m_ui->MoCal->selectedDate()),
                   signedOnly);
    if (load.stage == SignoutDayLoad::Stage::DayQueryFailed) {
        m_indicator->hide();
        // SQL Server names the failure; MySQL stops without a word.
        if (load.branch == Branch::Ado)
            m_context.dialogs.information(this, load.error);
        return;
    }
    if (load.stage == SignoutDayLoad::Stage::NoDay) {
        // The notice comes before the guard and the indicator hides after it, so the indicator
        // stays up while the message shows.
        m_context.dialogs.information(this, QStringLiteral("SENSOR OBSERVATIONS NOT FOUND"));
        if (!alive)
            return;
        m_indicator->hide();
        eraseList();
        // Only the day's fields are emptied; the sensor's captions set above stay.
        emptyDayFields();
        return;
    }
    m_indicator->setPercent(85);
    const SignoutDayFields fields = signoutDayFields(load.day, unit, decimalSign);
    m_ui->s5->setText(fields.averageTemperature);
    m_ui->s6->setText(fields.averageHumidity);
    m_ui->s4->setText(fields.action);
    // The cursor goes to the start, so a long action shows its beginning.
    m_ui->s4->setCursorPosition(0);
    // The signer fields show only for a signed day; emptyFields hid them at the start of View.
    if (fields.isSigned) {
        m_ui->by->setText(fields.by);
        m_ui->time->setText(fields.time);
        showSigner(true);
    }
    m_indicator->setPercent(95);
    // The lines are stored before the erased flag clears, so the repaint shows this day's list.
    m_lines = signoutLines(load.day.obsData, sensor.type, unit, decimalSign);
    m_erased = false;
    repaintList();
    m_indicator->finish();
}

void TDailySign_form::clear_btnClick()
{
    m_context.session.StampActivity();
    eraseList();
    emptyFields();
    // The operator then picks a sensor or presses Next, which starts from the first one.
    m_ui->s1->clear();
}

void TDailySign_form::MoCalClick()
{
    clear_btnClick();
}

QList<PaintedText> TDailySign_form::paintedTexts() const
{
    if (m_erased)
        return {};
    // Widths are measured in the list's own small font, so the positions match what paintEvent
    // draws in that font.
    const QFontMetrics metrics(smallFonts(kSignoutListPoints), this);
    return signoutListTexts(
        m_lines, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

void TDailySign_form::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Every paint fills the erase area with the button colour, wiping old text; the boxed white
    // list is drawn only when not erased.
    painter.fillRect(kSignoutEraseArea, palette().color(QPalette::Button));
    if (m_erased)
        return;
    painter.fillRect(kSignoutListArea, Qt::white);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(kSignoutListArea.adjusted(0, 0, -1, -1));
    painter.setFont(smallFonts(kSignoutListPoints));
    const int ascent = painter.fontMetrics().ascent();
    // drawText takes a baseline, so each top-left moves down by the font's ascent: a text placed
    // at y 40 with ascent 11 is drawn at y 51.
    for (const PaintedText& text : paintedTexts())
        painter.drawText(text.topLeft + QPoint(0, ascent), text.text);
}

void TDailySign_form::next_btnClick()
{
    // Navigation and list actions pass straight to SensorPickers, which calls back through the
    // actions set in the constructor.
    m_pickers->next_btnClick();
}

void TDailySign_form::prev_btnClick()
{
    m_pickers->prev_btnClick();
}

void TDailySign_form::deptclick()
{
    m_pickers->Deptclick();
}

void TDailySign_form::deptdropdown()
{
    m_pickers->Deptdropdown();
}

void TDailySign_form::s1Click()
{
    m_pickers->s1Click();
}

void TDailySign_form::s1DropDown()
{
    m_pickers->s1DropDown();
}

void TDailySign_form::exit_btnClick()
{
    close();
}

} // namespace kelvra
