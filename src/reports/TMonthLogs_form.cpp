/*
 * Drives the monthly log screen: a table of one sensor's days in a month, painted straight onto
 * the form. view_btnClick loads the sensor row and the month rows into m_sensor and m_days,
 * drawTable turns them into paint items in m_drawn, and paintEvent paints those items, with a wipe
 * laid over them while m_wiped is set. wipe hides the table without discarding it, and drawTable,
 * also run on each activation, clears that flag. SensorPickers handles department and sensor
 * stepping through the actions set in the constructor, and print_btnClick loads one page per
 * listed sensor and prints them.
 */
#include "reports/TMonthLogs_form.h"

#include "common/ActivationTracker.h"
#include "common/AppContext.h"
#include "common/ConnectingIndicator.h"
#include "common/PrintJob.h"
#include "common/PrintQueries.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/UpperCaseField.h"
#include "reports/MonthlyLogLoader.h"
#include "reports/MonthlyLogPage.h"
#include "ui_TMonthLogs_form.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace kelvra {

namespace {

// Longest department name the user can type into the dept field.
constexpr int departmentLength = 40;

} // namespace

TMonthLogs_form::TMonthLogs_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::TMonthLogs_form>())
{
    m_ui->setupUi(this);
    m_frame = new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs, {});
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    m_indicator->hide();
    // Only typing is limited, so a long name set by the program reaches the statements whole.
    m_ui->dept->setValidator(new UpperCaseValidator(departmentLength, m_ui->dept, false));
    m_ui->d1->setMaxVisibleItems(50);
    m_ui->d2->setMaxVisibleItems(20);

    SensorPickers::Actions actions;
    actions.view = [this] { view_btnClick(); };
    actions.endOfList = [this] {
        // At the end of the sensor list the table is covered, not rebuilt.
        wipe();
        // The next Next starts again from the first sensor.
        m_ui->s1->clear();
    };
    // The same three boxes view_btnClick checks: year, month and sensor must all hold text.
    actions.canView = [this] {
        return !m_ui->d1->currentText().isEmpty() && !m_ui->d2->currentText().isEmpty() &&
               !m_ui->s1->currentText().isEmpty();
    };
    m_pickers = new SensorPickers(*this, *m_ui->dept, m_ui->s1, context.ds, context.dialogs,
                                  {.departments = DepartmentListKind::Reports,
                                   .sensors = SensorListKind::ActiveSeparated,
                                   .loadBeforeSensorView = false},
                                  std::move(actions));

    connect(m_ui->view_btn, &QPushButton::clicked, this, &TMonthLogs_form::view_btnClick);
    // Toggling either option box or choosing a month redraws at once; a year chosen in d1 shows on
    // the next view.
    connect(m_ui->CheckBox1, &QCheckBox::clicked, this, &TMonthLogs_form::view_btnClick);
    connect(m_ui->CheckBox2, &QCheckBox::clicked, this, &TMonthLogs_form::view_btnClick);
    connect(m_ui->d2, &QComboBox::activated, this, &TMonthLogs_form::view_btnClick);
    // Each period list is refilled from the department's observation days as it is about to drop
    // down.
    connect(m_ui->d1, &DropDownComboBox::droppingDown, this, &TMonthLogs_form::d1DropDown);
    connect(m_ui->d2, &DropDownComboBox::droppingDown, this, &TMonthLogs_form::d2DropDown);
    connect(m_ui->next_btn, &QPushButton::clicked, this, &TMonthLogs_form::next_btnClick);
    connect(m_ui->p_btn, &QPushButton::clicked, this, &TMonthLogs_form::p_btnClick);
    connect(m_ui->print_btn, &QPushButton::clicked, this, &TMonthLogs_form::print_btnClick);
    connect(m_ui->exit_btn, &QPushButton::clicked, this, &TMonthLogs_form::exit_btnClick);
    // Each activation redraws the table from the stored sensor and days, without a new load.
    new ActivationTracker(*this, [this] { FormActivate(); });
    FormCreate();
}

TMonthLogs_form::~TMonthLogs_form() = default;

void TMonthLogs_form::FormCreate()
{
    const QDate today = m_context.clock.now().date();
    {
        // While this gate is held closed view_btnClick returns at once, so the clears, adds and
        // index changes in this block start no view.
        const ViewGate::Closed loading = m_loading.close();
        m_ui->d1->clear();
        m_ui->d2->clear();
        m_ui->s1->clear();
        m_ui->CheckBox1->setChecked(false);
        m_ui->CheckBox2->setChecked(true);
        // Zero-padded to four and two digits, so month 3 becomes "03" and monthKey always joins
        // six characters.
        m_ui->d1->addItem(QString::number(today.year()).rightJustified(4, u'0'));
        m_ui->d1->setCurrentIndex(0);
        m_ui->d2->addItem(QString::number(today.month()).rightJustified(2, u'0'));
        m_ui->d2->setCurrentIndex(0);
    }
    (void)m_pickers->load_depts();
    (void)m_pickers->Load_s1();
    if (m_ui->s1->count() > 0)
        m_ui->s1->setCurrentIndex(0);
    // Pending events run before the first view; one of them may destroy the form, so the QPointer
    // is checked before going on.
    const QPointer<TMonthLogs_form> alive(this);
    QCoreApplication::processEvents();
    if (!alive)
        return;
    view_btnClick();
}

void TMonthLogs_form::FormActivate()
{
    drawTable();
}

MonthlyLogOptions TMonthLogs_form::options() const
{
    // CheckBox1 starts unchecked and CheckBox2 checked in FormCreate; unit() of these options
    // picks the unit of the sensor values.
    return {m_ui->CheckBox1->isChecked(), m_ui->CheckBox2->isChecked()};
}

QString TMonthLogs_form::monthKey() const
{
    return m_ui->d1->currentText() + m_ui->d2->currentText();
}

void TMonthLogs_form::wipe()
{
    // Only the flag and a repaint: m_drawn is kept and still painted under the wipe.
    m_wiped = true;
    update();
}

void TMonthLogs_form::drawTable()
{
    // Built from the sensor box text with the stored sensor and days, so a redraw reflects the
    // current option boxes without reloading.
    const MonthlyScreenTable table{m_ui->s1->currentText(), m_sensor, m_days, options()};
    // The button colour from the palette is passed in for the items to use.
    m_drawn = monthlyScreenItems(table, m_context.formats.decimalSign(),
                                 palette().color(QPalette::Button));
    m_wiped = false;
    update();
}

void TMonthLogs_form::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // White first, so parts no item covers are blank on each repaint.
    paintItems(painter, m_drawn);
    // The wipe leaves what lay right of it, as it always did.
    if (m_wiped)
        paintItems(painter, {monthlyTableWipe()});
}

void TMonthLogs_form::view_btnClick()
{
    m_context.session.StampActivity();
    if (!m_loading.isOpen())
        return;
    m_indicator->show(50);
    // Hides the indicator, shows the message, and focuses the box only if the dialog left it
    // alive.
    const auto required = [this](QComboBox* box, const char* text) {
        m_indicator->hide();
        const QPointer<QComboBox> alive(box);
        m_context.dialogs.information(this, QString::fromUtf8(text));
        if (alive)
            box->setFocus();
    };
    if (m_ui->d1->currentText().isEmpty())
        return required(m_ui->d1, "A YEAR IS REQUIRED");
    if (m_ui->d2->currentText().isEmpty())
        return required(m_ui->d2, "A MONTH IS REQUIRED");
    const QString sensorId = m_ui->s1->currentText();
    if (sensorId.isEmpty())
        return required(m_ui->s1, "FOR VIEW, A SENSOR ID IS REQUIRED");

    const QPointer<TMonthLogs_form> alive(this);
    const QString department = m_pickers->department();
    // A failed query only hides the indicator; a missing sensor also shows a message but leaves
    // the table as it was.
    const MonthlySensorLoad sensor = loadMonthlySensor(m_context.ds, department, sensorId);
    if (sensor.stage == MonthlySensorLoad::Stage::QueryFailed) {
        m_indicator->hide();
        return;
    }
    if (sensor.stage == MonthlySensorLoad::Stage::NoSensor) {
        m_indicator->hide();
        m_context.dialogs.information(this, QStringLiteral("SENSOR RECORD NOT FOUND"));
        return;
    }
    // Replaced before the month loads, using the checked unit and the current decimal sign.
    m_sensor = monthlySensor(*sensor.sensor, options().unit(), m_context.formats.decimalSign());

    const MonthLoad month = loadMonth(m_context.ds, department, sensorId, monthKey());
    if (month.stage == MonthLoad::Stage::QueryFailed) {
        m_indicator->hide();
        return;
    }
    if (month.stage == MonthLoad::Stage::NoRows) {
        m_indicator->hide();
        m_context.dialogs.information(
            this, QStringLiteral("SENSOR OBSERVATIONS NOT FOUND OR NO EXCEPTION"));
        // If the dialog let the form be destroyed, no member is touched.
        if (!alive)
            return;
        // No rows: the day table is emptied and the drawing covered.
        m_days = DayTable{};
        wipe();
        return;
    }
    // The day table is built according to the sensor's type.
    m_days = loadDayTable(month.rows, m_sensor.type);
    drawTable();
    m_indicator->hide();
}

void TMonthLogs_form::fillPeriodList(QComboBox& box, QStringList (*values)(const QStringList&))
{
    const std::optional<QStringList> days =
        loadObservationDays(m_context.ds, m_pickers->department());
    if (!days)
        return;
    // Only after a good load: the table is covered, since the new list leaves no period chosen.
    wipe();
    box.clear();
    box.addItems(values(*days));
    // Index -1 empties currentText, so canView is false until the user picks one.
    box.setCurrentIndex(-1);
    box.setMaxVisibleItems(10);
}

void TMonthLogs_form::d1DropDown()
{
    fillPeriodList(*m_ui->d1, &yearList);
}

void TMonthLogs_form::d2DropDown()
{
    fillPeriodList(*m_ui->d2, &monthList);
}

QList<MonthlyLogPageData> TMonthLogs_form::printedPages(const QList<ListedSensorRow>& sensors)
{
    const QPointer<TMonthLogs_form> alive(this);
    // The callback shows a message only for no rows; other failing stages pass without one. It
    // returns false once the form is gone.
    return loadMonthlyPrintPages(
        m_context.ds, m_pickers->department(), sensors, monthKey(), options().unit(),
        m_context.formats.decimalSign(), [this, &alive](const QString&, MonthLoad::Stage stage) {
            if (stage == MonthLoad::Stage::NoRows)
                m_context.dialogs.information(
                    this, QStringLiteral("SENSOR OBSERVATIONS NOT FOUND OR NO EXCEPTION"));
            return !alive.isNull();
        });
}

void TMonthLogs_form::print_btnClick()
{
    // Only year and month are required; the sensor box is used as it stands by the list query.
    if (m_ui->d1->currentText().isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("A YEAR IS REQUIRED"));
        m_ui->d1->setFocus();
        return;
    }
    if (m_ui->d2->currentText().isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("A MONTH IS REQUIRED"));
        m_ui->d2->setFocus();
        return;
    }
    const QString department = m_pickers->department();
    const QString user =
        footerUserText(QStringLiteral("Logged On: ") + m_context.session.userName());
    // Fills m_header, which the footer and every printed page use; without it nothing prints.
    if (!LoadDepartmentHeader(m_context.ds, ReportKind::MonthlyLog, department, user, m_header)) {
        m_context.dialogs.information(this, QStringLiteral("REGISTRATION FILE NOT FOUND"));
        return;
    }
    const std::optional<QList<ListedSensorRow>> sensors =
        loadMonthlyPrintSensors(m_context.ds, department, m_ui->s1->currentText());
    if (!sensors)
        return;
    if (sensors->isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("NO SENSOR RECORDS FOUND"));
        return;
    }
    const QPointer<TMonthLogs_form> alive(this);
    const QList<MonthlyLogPageData> pages = printedPages(*sensors);
    // A dialog during loading may have destroyed the form, so nothing else is read from it.
    if (!alive)
        return;
    // The options go into the print, so the pages follow the check boxes as they are now.
    const MonthlyLogPrint print{
        m_ui->d1->currentText(), m_ui->d2->currentText(), options(),
        footerText(ReportKind::MonthlyLog, m_context.clock.now(), m_context.formats, m_header.user),
        m_context.formats.decimalSign()};
    (void)runPrintJob(this, m_context.dialogs, [this, &print, &pages](PrintCanvas& canvas) {
        drawMonthlyLogPages(canvas, m_header, print, pages);
    });
}

void TMonthLogs_form::next_btnClick()
{
    // Stepping is left to the pickers, which call back through the actions set in the constructor.
    m_pickers->next_btnClick();
}

void TMonthLogs_form::p_btnClick()
{
    m_pickers->prev_btnClick();
}

void TMonthLogs_form::Deptclick()
{
    m_pickers->Deptclick();
}

void TMonthLogs_form::Deptdropdown()
{
    m_pickers->Deptdropdown();
}

void TMonthLogs_form::s1Click()
{
    m_pickers->s1Click();
}

void TMonthLogs_form::s1DropDown()
{
    m_pickers->s1DropDown();
}

void TMonthLogs_form::exit_btnClick()
{
    close();
}

} // namespace kelvra
