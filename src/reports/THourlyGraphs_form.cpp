/*
 * Charts one sensor's day hour by hour, and prints a page for each sensor its print list query
 * returns for that day. View reads the sensor row, then the day's observations, plots them and
 * records in m_shown what the chart now holds, so printing can reuse the on-screen chart, with its
 * hand-set axis, for that one sensor. m_days tracks the shown day for the plus and minus buttons,
 * and m_suppress holds View shut while activation ticks both boxes. Date changes, box clicks and
 * picker actions all end in view_btnClick.
 */
#include "reports/THourlyGraphs_form.h"

#include "common/ActivationTracker.h"
#include "common/AppContext.h"
#include "common/ChartPanel.h"
#include "common/ConnectingIndicator.h"
#include "common/DateText.h"
#include "common/PrintJob.h"
#include "common/PrintQueries.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/UpperCaseField.h"
#include "reports/HourlyGraphsLoader.h"
#include "ui_THourlyGraphs_form.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace kelvra {

namespace {

// The typing limit of the department field.
constexpr int departmentLength = 30;

} // namespace

THourlyGraphs_form::THourlyGraphs_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::THourlyGraphs_form>()),
      m_days(context.clock.now().date())
{
    m_ui->setupUi(this);
    m_frame = new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs, {});
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    m_indicator->hide();
    // Only typing is limited, so a long name set by the program reaches the statements whole.
    m_ui->dept->setValidator(new UpperCaseValidator(departmentLength, m_ui->dept, false));
    // The picker shows dates in the context's short date format.
    m_ui->DateTimePicker1->setDisplayFormat(pickerDateFormat(context.formats.shortDateFormat()));
    fillAxisSetter(*m_ui->max, *m_ui->min, *m_ui->incby);
    // The axis setter lies over the chart's right edge.
    m_ui->Chart1->setRightRoom(kAxisSetterRoom);

    SensorPickers::Actions actions;
    actions.view = [this] { view_btnClick(); };
    // A View through the pickers is allowed only with a sensor ID in the box.
    actions.canView = [this] { return !m_ui->s1->currentText().isEmpty(); };
    m_pickers = new SensorPickers(*this, *m_ui->dept, m_ui->s1, context.ds, context.dialogs,
                                  {.departments = DepartmentListKind::Reports,
                                   .sensors = SensorListKind::ActiveSeparated,
                                   .nextGuard = false,
                                   .loadBeforeSensorView = false},
                                  std::move(actions));

    connect(m_ui->view_btn, &QPushButton::clicked, this, &THourlyGraphs_form::view_btnClick);
    connect(m_ui->CheckBox1, &QCheckBox::clicked, this, &THourlyGraphs_form::view_btnClick);
    connect(m_ui->CheckBox2, &QCheckBox::clicked, this, &THourlyGraphs_form::view_btnClick);
    // Each date change the user makes runs View; dates set by the program block this signal.
    connect(m_ui->DateTimePicker1, &QDateEdit::dateChanged, this,
            &THourlyGraphs_form::view_btnClick);
    connect(m_ui->plusday, &QPushButton::clicked, this, &THourlyGraphs_form::plusdayclick);
    connect(m_ui->minusday, &QPushButton::clicked, this, &THourlyGraphs_form::minusdayclick);
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, &THourlyGraphs_form::MAX_btnClick);
    connect(m_ui->next_btn, &QPushButton::clicked, this, &THourlyGraphs_form::next_btnClick);
    connect(m_ui->previous_btn, &QPushButton::clicked, this,
            &THourlyGraphs_form::previous_btnClick);
    connect(m_ui->print_btn, &QPushButton::clicked, this, &THourlyGraphs_form::print_btnClick);
    connect(m_ui->exit_btn, &QPushButton::clicked, this, &THourlyGraphs_form::exit_btnClick);
    new ActivationTracker(*this, [this] { FormActivate(); });
    FormCreate();
}

THourlyGraphs_form::~THourlyGraphs_form() = default;

ChartPanel& THourlyGraphs_form::chart() const
{
    return *m_ui->Chart1;
}

void THourlyGraphs_form::FormCreate()
{
    const QDate today = m_context.clock.now().date();
    {
        const QSignalBlocker quiet(m_ui->DateTimePicker1);
        // The picker allows up to tomorrow, the same limit plusdayclick passes; the blocker keeps
        // creation from running View.
        m_ui->DateTimePicker1->setMaximumDate(today.addDays(1));
        m_ui->DateTimePicker1->setDate(today);
    }
    // The chart starts as an empty plot with axes reset for the current unit.
    m_ui->Chart1->showPlot(hourlyAxisReset(options().unit()));
    (void)m_pickers->load_depts();
    (void)m_pickers->Load_s1();
    if (m_ui->s1->count() > 0)
        m_ui->s1->setCurrentIndex(0);
    m_ui->Label3->clear();
}

void THourlyGraphs_form::FormActivate()
{
    const QPointer<THourlyGraphs_form> alive(this);
    {
        // With View held shut, ticking both boxes and handling pending events cannot start a View;
        // a single View runs after the gate reopens.
        const ViewGate::Closed quiet = m_suppress.close();
        m_ui->CheckBox1->setChecked(true);
        m_ui->CheckBox2->setChecked(true);
        m_ui->Chart1->show();
        m_ui->Panel1->setFocus();
        QCoreApplication::processEvents();
        // Pending events may close the window, so the guard is checked before the gate reopens.
        if (!alive)
            return;
    }
    view_btnClick();
}

HourlyGraphsOptions THourlyGraphs_form::options() const
{
    return {m_ui->CheckBox1->isChecked(), m_ui->CheckBox2->isChecked()};
}

QDate THourlyGraphs_form::shownDay() const
{
    return m_ui->DateTimePicker1->date();
}

void THourlyGraphs_form::showDay(QDate day)
{
    // A date set by the program runs View once, from the caller.
    const QSignalBlocker quiet(m_ui->DateTimePicker1);
    m_ui->DateTimePicker1->setDate(day);
}

void THourlyGraphs_form::resetSetter()
{
    resetAxisSetter(*m_ui->max, *m_ui->min, *m_ui->incby);
}

void THourlyGraphs_form::resetAxes(bool emptySeries)
{
    resetSetter();
    // emptySeries drops the plotted series; otherwise the current series stay with reset axes.
    ChartPlot plot = emptySeries ? ChartPlot{} : m_ui->Chart1->plot();
    resetHourlyAxes(plot, options().unit());
    m_ui->Chart1->showPlot(plot);
    // Forgetting the key means a later print no longer takes the screen's chart for any sensor.
    m_shown.reset();
}

void THourlyGraphs_form::view_btnClick()
{
    m_context.session.StampActivity();
    // Activity is stamped even when the gate holds View shut.
    if (!m_suppress.isOpen())
        return;
    const QString sensorId = m_ui->s1->currentText();
    if (sensorId.isEmpty()) {
        // The combo box gets its own guard because the dialog may close the window and its
        // widgets.
        const QPointer<QComboBox> s1(m_ui->s1);
        m_context.dialogs.information(this, QStringLiteral("FOR VIEW, A SENSOR ID IS REQUIRED"));
        if (s1)
            s1->setFocus();
        return;
    }
    const QPointer<THourlyGraphs_form> alive(this);
    const QString department = m_pickers->department();
    const HourlyGraphsOptions shown = options();
    const GraphSensorLoad sensor = loadGraphSensor(m_context.ds, department, sensorId);
    // A failed query ends with no message and leaves the chart as it was.
    if (sensor.stage == GraphSensorLoad::Stage::QueryFailed)
        return;
    if (sensor.stage == GraphSensorLoad::Stage::NoSensor) {
        m_context.dialogs.information(this, QStringLiteral("SENSOR RECORD NOT FOUND"));
        // A missing sensor keeps the series but resets the axes and forgets the key.
        if (alive)
            resetAxes(false);
        return;
    }
    const SensorFacts facts = SensorFacts::fromRow(*sensor.sensor, shown.unit());
    // The location caption is set before the day is read, so it stays even when the day has no
    // data.
    m_ui->Label3->setText(chartLocationCaption(facts.location));

    const QDate day = shownDay();
    const GraphDayLoad load =
        loadGraphDay(m_context.ds, department, sensorId, dayKey(day), HourlyGraphsRead::View);
    if (load.stage == GraphDayLoad::Stage::QueryFailed)
        return;
    if (load.stage == GraphDayLoad::Stage::NoDay) {
        m_context.dialogs.information(this, QStringLiteral("SENSOR OBSERVATIONS NOT FOUND"));
        if (!alive)
            return;
        // No data empties the plot, yet m_days still records the day, so plus and minus step from
        // it.
        resetAxes(true);
        m_days.showing(shownDay());
        return;
    }
    const HourlyGraphsDay plotted = plotHourlyDay(load.obsData, load.actionTaken, facts, shown,
                                                  m_context.formats.decimalSign());
    // The hand setter resets before the new plot; the key then ties the chart to department,
    // sensor, day and options, the same key pagesFor compares.
    resetSetter();
    m_ui->Chart1->showPlot(plotted.plot);
    m_shown = ShownKey{department, sensorId, dayKey(day), shown};
    m_days.showing(day);
    // The manual-entry notice comes after the chart is shown.
    if (plotted.manualEntry)
        m_context.dialogs.information(this, QStringLiteral("MANUAL READING ENTERED FOR DAY"));
}

void THourlyGraphs_form::plusdayclick()
{
    // plusDay gets tomorrow as its limit; when it gives no day, the click changes nothing.
    const std::optional<QDate> day = m_days.plusDay(m_context.clock.now().date().addDays(1));
    if (!day)
        return;
    showDay(*day);
    view_btnClick();
}

void THourlyGraphs_form::minusdayclick()
{
    // Each day step sets the date with signals blocked, then runs View once.
    showDay(m_days.minusDay());
    view_btnClick();
}

void THourlyGraphs_form::MAX_btnClick()
{
    (void)setAxisByHand(*m_ui->Chart1, *m_ui->max, *m_ui->min, *m_ui->incby, m_context.dialogs);
}

QList<HourlyGraphsPageData> THourlyGraphs_form::pagesFor(const QList<ListedSensorRow>& sensors)
{
    const HourlyGraphsOptions shown = options();
    const QString department = m_pickers->department();
    const QString day = dayKey(shownDay());
    const QPointer<THourlyGraphs_form> alive(this);
    // The callback shows a notice for each sensor without data and returns false once the window
    // is gone.
    QList<HourlyGraphsPageData> pages = loadHourlyGraphsPrintPages(
        m_context.ds, department, sensors, day, shown, m_context.formats.decimalSign(),
        [this, &alive](const QString&, GraphDayLoad::Stage stage) {
            if (stage == GraphDayLoad::Stage::NoDay)
                m_context.dialogs.information(this,
                                              QStringLiteral("SENSOR OBSERVATIONS NOT FOUND"));
            return !alive.isNull();
        });
    // Only a page whose department, sensor, day and options match the shown key takes the screen's
    // plot; the others print the loaded charts.
    if (!alive)
        return {};
    // The chart on the screen, with its axis set by hand, for the day it shows.
    for (HourlyGraphsPageData& page : pages)
        if (m_shown == ShownKey{department, page.sensor.sensorId, day, shown})
            page.chart = m_ui->Chart1->plot();
    return pages;
}

void THourlyGraphs_form::print_btnClick()
{
    const QString department = m_pickers->department();
    const QString user =
        footerUserText(QStringLiteral("Logged On: ") + m_context.session.userName());
    // The department header loads first; without it no sensor list is read.
    if (!LoadDepartmentHeader(m_context.ds, ReportKind::HourlyGraphs, department, user, m_header)) {
        m_context.dialogs.information(this, QStringLiteral("REGISTRATION FILE NOT FOUND"));
        return;
    }
    const std::optional<QList<ListedSensorRow>> sensors = loadListedSensors(
        m_context.ds, hourlyGraphsPrintListQuery(department, m_ui->s1->currentText()));
    // A failed list query ends with no message; an empty list gets a notice.
    if (!sensors)
        return;
    if (sensors->isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("NO SENSOR RECORDS FOUND"));
        return;
    }
    const QPointer<THourlyGraphs_form> alive(this);
    const QList<HourlyGraphsPageData> pages = pagesFor(*sensors);
    if (!alive)
        return;
    // The pages are kept in m_printed as well as handed to the print job.
    m_printed = pages;
    const HourlyGraphsPrint print{m_context.formats.shortDate(shownDay()),
                                  footerText(ReportKind::HourlyGraphs, m_context.clock.now(),
                                             m_context.formats, m_header.user),
                                  m_context.formats.decimalSign()};
    (void)runPrintJob(this, m_context.dialogs, [this, &print, &pages](PrintCanvas& canvas) {
        // Each page is drawn with the loaded header, the shown day's short date, the footer and
        // the decimal sign.
        drawHourlyGraphsPages(canvas, m_header, print, pages, paintPrintedChart);
    });
}

void THourlyGraphs_form::next_btnClick()
{
    // Navigation and list actions pass straight to SensorPickers, which calls View back through
    // the actions set in the constructor.
    m_pickers->next_btnClick();
}

void THourlyGraphs_form::previous_btnClick()
{
    m_pickers->prev_btnClick();
}

void THourlyGraphs_form::Deptclick()
{
    m_pickers->Deptclick();
}

void THourlyGraphs_form::Deptdropdown()
{
    m_pickers->Deptdropdown();
}

void THourlyGraphs_form::s1Click()
{
    m_pickers->s1Click();
}

void THourlyGraphs_form::s1DropDown()
{
    m_pickers->s1DropDown();
}

void THourlyGraphs_form::exit_btnClick()
{
    close();
}

} // namespace kelvra
