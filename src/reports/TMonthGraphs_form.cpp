/*
 * Drives the monthly graphs screen. The year, month and sensor boxes pick one sensor's month;
 * view_btnClick loads the sensor row and its month rows and shows the plot in Chart1, and
 * print_btnClick loads one page per listed sensor and hands them to a print job. SensorPickers
 * handles department and sensor stepping and calls back through the actions set in the
 * constructor. m_loading holds view_btnClick off while FormCreate fills the boxes, and m_shown
 * names the department, sensor, month and options on screen, so printing can reuse that chart with
 * any axis set by hand.
 */
#include "reports/TMonthGraphs_form.h"

#include "common/AppContext.h"
#include "common/ChartPanel.h"
#include "common/ConnectingIndicator.h"
#include "common/PrintJob.h"
#include "common/PrintQueries.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/UpperCaseField.h"
#include "reports/HourlyGraphsLoader.h"
#include "reports/MonthlyGraphsLoader.h"
#include "reports/MonthlyGraphsQueries.h"
#include "reports/MonthlyLogLoader.h"
#include "ui_TMonthGraphs_form.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace kelvra {

namespace {

// Longest department name the user can type into the dept field.
constexpr int departmentLength = 30;

} // namespace

TMonthGraphs_form::TMonthGraphs_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::TMonthGraphs_form>())
{
    m_ui->setupUi(this);
    m_frame = new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs, {});
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    // Hidden at start; view_btnClick shows it, and each of its exits hides it again.
    m_indicator->hide();
    // Only typing is limited, so a long name set by the program reaches the statements whole.
    m_ui->dept->setValidator(new UpperCaseValidator(departmentLength, m_ui->dept, false));
    // Starting list sizes; fillPeriodList sets a list to 10 once it refills it.
    m_ui->d1->setMaxVisibleItems(50);
    m_ui->d2->setMaxVisibleItems(20);
    // These are the max, min and increment boxes that MAX_btnClick later applies to the chart.
    fillAxisSetter(*m_ui->max, *m_ui->min, *m_ui->incby);
    // The axis setter lies over the chart's right edge.
    m_ui->Chart1->setRightRoom(kAxisSetterRoom);

    SensorPickers::Actions actions;
    actions.view = [this] { view_btnClick(); };
    // A step to another sensor clears the chart and m_shown first, so if the new view stops early
    // the old sensor's plot is not left under the new name.
    actions.stepView = [this] {
        resetChart();
        view_btnClick();
    };
    // The same three boxes view_btnClick checks: year, month and sensor must all hold text.
    actions.canView = [this] {
        return !m_ui->d1->currentText().isEmpty() && !m_ui->d2->currentText().isEmpty() &&
               !m_ui->s1->currentText().isEmpty();
    };
    m_pickers = new SensorPickers(*this, *m_ui->dept, m_ui->s1, context.ds, context.dialogs,
                                  {.departments = DepartmentListKind::Reports,
                                   .sensors = SensorListKind::ActiveJoined,
                                   .nextGuard = false,
                                   .loadBeforeSensorView = false},
                                  std::move(actions));

    connect(m_ui->view_btn, &QPushButton::clicked, this, &TMonthGraphs_form::view_btnClick);
    // Toggling either option box or choosing a month redraws at once; choosing a year in d1 is not
    // connected, so it shows on the next view.
    connect(m_ui->CheckBox1, &QCheckBox::clicked, this, &TMonthGraphs_form::view_btnClick);
    connect(m_ui->CheckBox2, &QCheckBox::clicked, this, &TMonthGraphs_form::view_btnClick);
    connect(m_ui->d2, &QComboBox::activated, this, &TMonthGraphs_form::view_btnClick);
    // Each period list is refilled from the department's observation days as it is about to drop
    // down.
    connect(m_ui->d1, &DropDownComboBox::droppingDown, this, &TMonthGraphs_form::d1DropDown);
    connect(m_ui->d2, &DropDownComboBox::droppingDown, this, &TMonthGraphs_form::d2DropDown);
    connect(m_ui->SpeedButton1, &QPushButton::clicked, this, &TMonthGraphs_form::MAX_btnClick);
    connect(m_ui->next_btn, &QPushButton::clicked, this, &TMonthGraphs_form::next_btnClick);
    connect(m_ui->previous_btn, &QPushButton::clicked, this, &TMonthGraphs_form::previous_btnClick);
    connect(m_ui->print_btn, &QPushButton::clicked, this, &TMonthGraphs_form::print_btnClick);
    connect(m_ui->exit_btn, &QPushButton::clicked, this, &TMonthGraphs_form::exit_btnClick);
    FormCreate();
}

TMonthGraphs_form::~TMonthGraphs_form() = default;

ChartPanel& TMonthGraphs_form::chart() const
{
    return *m_ui->Chart1;
}

void TMonthGraphs_form::FormCreate()
{
    const QDate today = m_context.clock.now().date();
    {
        // While this gate is held closed view_btnClick returns at once, so the clears, adds and
        // index changes below, including those the pickers make, start no view of their own.
        const ViewGate::Closed loading = m_loading.close();
        m_ui->d1->clear();
        m_ui->d2->clear();
        m_ui->s1->clear();
        m_ui->CheckBox1->setChecked(true);
        m_ui->CheckBox2->setChecked(true);
        m_ui->Chart1->show();
        m_ui->Label9->clear();
        // Zero-padded to four digits for the year and two for the month, so month 3 becomes "03"
        // and monthKey always joins six characters.
        m_ui->d1->addItem(QString::number(today.year()).rightJustified(4, u'0'));
        m_ui->d1->setCurrentIndex(0);
        m_ui->d2->addItem(QString::number(today.month()).rightJustified(2, u'0'));
        m_ui->d2->setCurrentIndex(0);
        (void)m_pickers->load_depts();
        (void)m_pickers->Load_s1();
        if (m_ui->s1->count() > 0)
            m_ui->s1->setCurrentIndex(0);
    }
    // Outside the gate: a cleared chart, then one real view of the first sensor.
    resetChart();
    view_btnClick();
}

MonthlyGraphsOptions TMonthGraphs_form::options() const
{
    // Both boxes start checked in FormCreate; unit() of these options picks the unit the sensor
    // facts use.
    return {m_ui->CheckBox1->isChecked(), m_ui->CheckBox2->isChecked()};
}

QString TMonthGraphs_form::monthKey() const
{
    // Year text then month text: a four-digit year and "03" give a six-character key, used by
    // loadMonth and stored in m_shown.
    return m_ui->d1->currentText() + m_ui->d2->currentText();
}

void TMonthGraphs_form::resetChart()
{
    // Shows an empty plot that keeps the current left-axis title, or the default when none is set
    // yet, and clears m_shown so a later print cannot take this empty chart for a sensor's page.
    resetAxisSetter(*m_ui->max, *m_ui->min, *m_ui->incby);
    m_ui->Chart1->showPlot(monthlyChartReset(m_ui->Chart1->plot().left.title.isEmpty()
                                                 ? QString::fromUtf8(kMonthlyLeftAxisTitle)
                                                 : m_ui->Chart1->plot().left.title));
    m_shown.reset();
}

// False at once when the box has text. Otherwise the indicator hides and the message shows; the
// dialog can run events that destroy the box, so focus moves to it only while the QPointer still
// holds it.
bool TMonthGraphs_form::missing(QComboBox* box, const char* text)
{
    if (!box->currentText().isEmpty())
        return false;
    m_indicator->hide();
    const QPointer<QComboBox> alive(box);
    m_context.dialogs.information(this, QString::fromUtf8(text));
    if (alive)
        box->setFocus();
    return true;
}

void TMonthGraphs_form::view_btnClick()
{
    // Activity is stamped even when the gate is closed and nothing is viewed.
    m_context.session.StampActivity();
    if (!m_loading.isOpen())
        return;
    m_indicator->show(0);
    // The || stops at the first empty box, so one click shows at most one message.
    if (missing(m_ui->d1, "A YEAR IS REQUIRED") || missing(m_ui->d2, "A MONTH IS REQUIRED") ||
        missing(m_ui->s1, "FOR VIEW, A SENSOR ID IS REQUIRED"))
        return;
    // A dialog below can let the form be destroyed; alive guards each use of the form after one.
    const QPointer<TMonthGraphs_form> alive(this);
    const QString department = m_pickers->department();
    const QString sensorId = m_ui->s1->currentText();
    const MonthlyGraphsOptions shown = options();
    const GraphSensorLoad sensor = loadGraphSensor(m_context.ds, department, sensorId);
    // A failed query only hides the indicator; no message of this form's own is shown.
    if (sensor.stage == GraphSensorLoad::Stage::QueryFailed) {
        m_indicator->hide();
        return;
    }
    if (sensor.stage == GraphSensorLoad::Stage::NoSensor) {
        m_indicator->hide();
        m_context.dialogs.information(this, QStringLiteral("SENSOR RECORD NOT FOUND"));
        if (alive)
            resetChart();
        return;
    }
    // The sensor's facts, in the unit the check boxes choose, feed both the location label and the
    // plot.
    const SensorFacts facts = SensorFacts::fromRow(*sensor.sensor, shown.unit());
    m_ui->Label9->setText(QStringLiteral("Location: ") + facts.location);

    const QString key = monthKey();
    const MonthLoad month = loadMonth(m_context.ds, department, sensorId, key);
    if (month.stage == MonthLoad::Stage::QueryFailed) {
        m_indicator->hide();
        return;
    }
    if (month.stage == MonthLoad::Stage::NoRows) {
        m_indicator->hide();
        m_context.dialogs.information(this, QStringLiteral("SENSOR OBSERVATIONS NOT FOUND"));
        if (alive)
            resetChart();
        return;
    }
    // The floor of 1 keeps the bar's range non-empty; a QProgressBar whose bounds are both 0 shows
    // a busy indicator instead of a value.
    m_ui->ProgressBar2->setMaximum(std::max(1, int(month.rows.size())));
    m_ui->ProgressBar2->setValue(int(month.rows.size()));
    // Turns the month rows into the plot and the day table, using the current decimal sign.
    const MonthlyGraphsMonth plotted =
        plotMonth(month.rows, facts, shown, m_context.formats.decimalSign());
    m_days = plotted.days;
    resetAxisSetter(*m_ui->max, *m_ui->min, *m_ui->incby);
    m_ui->Chart1->showPlot(plotted.plot);
    // Set only here, after a full draw, so a match in pagesFor means the screen holds that very
    // chart.
    m_shown = ShownKey{department, sensorId, key, shown};
    m_indicator->hide();
    m_ui->ProgressBar2->setValue(0);
}

// Refills the box through values (yearList or monthList) from the department's observation days. A
// failed load returns before anything changes; index -1 leaves no item chosen, so currentText is
// empty and canView is false until the user picks one.
void TMonthGraphs_form::fillPeriodList(QComboBox& box, QStringList (*values)(const QStringList&))
{
    const std::optional<QStringList> days =
        loadObservationDays(m_context.ds, m_pickers->department());
    if (!days)
        return;
    box.clear();
    box.addItems(values(*days));
    box.setCurrentIndex(-1);
    box.setMaxVisibleItems(10);
}

void TMonthGraphs_form::d1DropDown()
{
    fillPeriodList(*m_ui->d1, &yearList);
}

void TMonthGraphs_form::d2DropDown()
{
    fillPeriodList(*m_ui->d2, &monthList);
}

// Applies the max, min and increment boxes to Chart1's axis; the returned result is not used.
void TMonthGraphs_form::MAX_btnClick()
{
    (void)setAxisByHand(*m_ui->Chart1, *m_ui->max, *m_ui->min, *m_ui->incby, m_context.dialogs);
}

QList<MonthlyGraphsPageData> TMonthGraphs_form::pagesFor(const QList<ListedSensorRow>& sensors)
{
    const MonthlyGraphsOptions shown = options();
    const QString department = m_pickers->department();
    const QString key = monthKey();
    const QPointer<TMonthGraphs_form> alive(this);
    // The callback runs for each sensor whose month does not load: no rows gives the not-found
    // message, any other stage asks to check back later, and it returns false once the form is
    // gone.
    QList<MonthlyGraphsPageData> pages = loadMonthlyGraphsPrintPages(
        m_context.ds, department, sensors, key, shown, m_context.formats.decimalSign(),
        [this, &alive](const QString&, MonthLoad::Stage stage) {
            m_context.dialogs.information(this,
                                          stage == MonthLoad::Stage::NoRows
                                              ? QStringLiteral("SENSOR OBSERVATIONS NOT FOUND")
                                              : QStringLiteral("PLEASE CHECK BACK LATER"));
            return !alive.isNull();
        });
    // If a dialog let the form be destroyed, no pages are returned and no member is touched.
    if (!alive)
        return {};
    // The chart on the screen, with its axis set by hand, for the month it shows.
    for (MonthlyGraphsPageData& page : pages)
        if (m_shown == ShownKey{department, page.sensor.sensorId, key, shown})
            page.chart = m_ui->Chart1->plot();
    return pages;
}

void TMonthGraphs_form::print_btnClick()
{
    // Only year and month are required; the sensor box is used as it stands by the list query and
    // the month check.
    if (missing(m_ui->d1, "A YEAR IS REQUIRED") || missing(m_ui->d2, "A MONTH IS REQUIRED"))
        return;
    const QString department = m_pickers->department();
    const QString user =
        footerUserText(QStringLiteral("Logged On: ") + m_context.session.userName());
    // Fills m_header, which the footer and every printed page use; without it nothing prints.
    if (!LoadDepartmentHeader(m_context.ds, ReportKind::MonthlyGraphs, department, user,
                              m_header)) {
        m_context.dialogs.information(this, QStringLiteral("REGISTRATION FILE NOT FOUND"));
        return;
    }
    const std::optional<QList<ListedSensorRow>> sensors = loadListedSensors(
        m_context.ds, monthlyGraphsPrintListQuery(department, m_ui->s1->currentText()));
    if (!sensors)
        return;
    if (sensors->isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("NO SENSOR RECORDS FOUND"));
        return;
    }
    // The chosen sensor must have observations in the chosen month.
    const MonthLoad chosen =
        loadMonth(m_context.ds, department, m_ui->s1->currentText(), monthKey());
    if (chosen.stage == MonthLoad::Stage::QueryFailed)
        return;
    const QPointer<TMonthGraphs_form> alive(this);
    // No rows for the chosen sensor clears the day table and the chart, so the screen matches the
    // empty month.
    if (chosen.stage == MonthLoad::Stage::NoRows) {
        m_context.dialogs.information(this, QStringLiteral("NOTHING TO PRINT"));
        if (!alive)
            return;
        m_days = DayTable{};
        resetChart();
        return;
    }
    const QList<MonthlyGraphsPageData> pages = pagesFor(*sensors);
    if (!alive)
        return;
    // Stored before printing, so printedPages returns exactly the pages handed to the drawing.
    m_printed = pages;
    const MonthlyGraphsPrint print{m_ui->d1->currentText(), m_ui->d2->currentText(),
                                   footerText(ReportKind::MonthlyGraphs, m_context.clock.now(),
                                              m_context.formats, m_header.user),
                                   m_context.formats.decimalSign()};
    (void)runPrintJob(this, m_context.dialogs, [this, &print, &pages](PrintCanvas& canvas) {
        // Each page's chart is painted by paintPrintedChart; where pagesFor matched m_shown that
        // chart is the on-screen plot.
        drawMonthlyGraphsPages(canvas, m_header, print, pages, paintPrintedChart);
    });
}

void TMonthGraphs_form::next_btnClick()
{
    // Stepping is left to the pickers, which call back through the actions set in the constructor.
    m_pickers->next_btnClick();
}

void TMonthGraphs_form::previous_btnClick()
{
    m_pickers->prev_btnClick();
}

void TMonthGraphs_form::Deptclick()
{
    m_pickers->Deptclick();
}

void TMonthGraphs_form::Deptdropdown()
{
    m_pickers->Deptdropdown();
}

void TMonthGraphs_form::s1Click()
{
    m_pickers->s1Click();
}

void TMonthGraphs_form::s1DropDown()
{
    m_pickers->s1DropDown();
}

void TMonthGraphs_form::exit_btnClick()
{
    close();
}

} // namespace kelvra
