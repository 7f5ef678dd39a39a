/*
 * Shows one sensor's day as hourly rows in a grid, with location and range captions above it. The
 * sensor pickers own the department and sensor boxes and call back into View, Clear and blankView
 * as the user steps through sensors. View loads the day, fills the captions and grid, and records
 * in m_loaded which department, sensor, day and options the grid now holds. Print builds one page
 * per listed sensor, reusing the grid's rows only when m_loaded says they belong to that sensor
 * and settings, otherwise reading that sensor's own day. The gate blocks View while startup sets
 * the check boxes.
 */
#include "reports/TRealTime_form.h"

#include "common/AppContext.h"
#include "common/ConnectingIndicator.h"
#include "common/DateText.h"
#include "common/PrintJob.h"
#include "common/PrintQueries.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/UpperCaseField.h"
#include "reports/HourlyLogPage.h"
#include "ui_TRealTime_form.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace kelvra {

namespace {

// The most characters the user may type into the department box.
constexpr int departmentLength = 40;

// Cells that were never filled have no item, so they read as empty text.
QString cellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// m_days starts from today, the same date the calendar is set to in FormCreate.
TRealTime_form::TRealTime_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::TRealTime_form>()),
      m_days(context.clock.now().date())
{
    m_ui->setupUi(this);
    m_frame = new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs, {});
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    m_indicator->hide();
    // Only typing is limited, so a long name set by the program reaches the statements whole.
    m_ui->dept->setValidator(new UpperCaseValidator(departmentLength, m_ui->dept, false));

    // Stepping to another sensor or opening the sensor list blanks the grid first, so old rows
    // never sit beside a newly chosen sensor. Running off the end of the list does a full Clear.
    SensorPickers::Actions actions;
    actions.view = [this] { view_btnClick(); };
    actions.endOfList = [this] { clear_btnClick(); };
    actions.beforeStep = [this] { blankView(); };
    actions.sensorListOpening = [this] { blankView(); };
    m_pickers = new SensorPickers(
        *this, *m_ui->dept, m_ui->s1, context.ds, context.dialogs,
        {.departments = DepartmentListKind::Reports, .sensors = SensorListKind::ActiveJoined},
        std::move(actions));

    connect(m_ui->view_btn, &QPushButton::clicked, this, &TRealTime_form::view_btnClick);
    connect(m_ui->CheckBox1, &QCheckBox::clicked, this, &TRealTime_form::view_btnClick);
    connect(m_ui->CheckBox2, &QCheckBox::clicked, this, &TRealTime_form::view_btnClick);
    connect(m_ui->clear_btn, &QPushButton::clicked, this, &TRealTime_form::clear_btnClick);
    connect(m_ui->next_btn, &QPushButton::clicked, this, &TRealTime_form::next_btnClick);
    connect(m_ui->prev_btn, &QPushButton::clicked, this, &TRealTime_form::prev_btnClick);
    connect(m_ui->exit_btn, &QPushButton::clicked, this, &TRealTime_form::exit_btnClick);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TRealTime_form::plusdayclick);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TRealTime_form::minusdayclick);
    connect(m_ui->Print_Button, &QPushButton::clicked, this, &TRealTime_form::Print_ButtonClick);
    connect(m_ui->MoCal, &QCalendarWidget::clicked, this, &TRealTime_form::MoCalClick);
    connect(m_ui->StringGrid1, &QTableWidget::cellDoubleClicked, this,
            &TRealTime_form::Detailed_Report);
    FormCreate();
}

TRealTime_form::~TRealTime_form() = default;

void TRealTime_form::FormCreate()
{
    const QDate today = m_context.clock.now().date();
    {
        // The calendar's signals stay quiet while the date is set from code, so this set does not
        // go through MoCalClick.
        const QSignalBlocker quiet(m_ui->MoCal);
        m_ui->MoCal->setSelectedDate(today);
    }
    m_ui->StringGrid1->setColumnWidth(3, kHourlyLogExceptionColumnWidth);
    (void)m_pickers->load_depts();
    (void)m_pickers->Load_s1();
    m_ui->s1->clear();
    blankView();
    m_ui->type_label->setText(QStringLiteral("Value"));
    // Processing events can close the window. The pointer turns null if the window is destroyed,
    // and the rest is then skipped.
    const QPointer<TRealTime_form> alive(this);
    QCoreApplication::processEvents();
    m_context.pause.wait(100);
    if (!alive)
        return;
    {
        // While the gate is closed, any View that runs returns right after blanking the view.
        const ViewGate::Closed quiet = m_gate.close();
        m_ui->CheckBox2->setChecked(true);
    }
    // s1 was just cleared, so Next starts from the first sensor and shows it.
    next_btnClick();
}

HourlyLogOptions TRealTime_form::options() const
{
    return {m_ui->CheckBox1->isChecked(), m_ui->CheckBox2->isChecked()};
}

// Holds the same four values that View records in m_loaded, so rowsFor can tell whether the grid
// belongs to this sensor.
HourlyViewKey TRealTime_form::keyFor(const QString& sensorId) const
{
    return {m_pickers->department(), sensorId, dayKey(m_ui->MoCal->selectedDate()),
            options().key()};
}

void TRealTime_form::blankView()
{
    QTableWidget& grid = *m_ui->StringGrid1;
    // Existing items are emptied but kept; showRows later writes into them.
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (QTableWidgetItem* item = grid.item(row, column))
                item->setText(QString());
    for (QLabel* label :
         {m_ui->loc_label, m_ui->loc_label2, m_ui->temp_range_label, m_ui->rh_range_label})
        label->clear();
    // Nothing counts as shown any more, so Print will not reuse these empty rows for any sensor.
    m_loaded.cleared();
}

void TRealTime_form::showRows(const HourlyLogRows& rows)
{
    QTableWidget& grid = *m_ui->StringGrid1;
    for (int row = 0; row < kHoursPerDay; ++row)
        for (int column = 0; column < kHourlyLogColumns; ++column) {
            const QString& text = rows[size_t(row)][size_t(column)];
            // An existing item is overwritten even with empty text. A missing item is created only
            // for non-empty text, so blank cells stay without items.
            if (QTableWidgetItem* item = grid.item(row, column))
                item->setText(text);
            else if (!text.isEmpty())
                grid.setItem(row, column, new QTableWidgetItem(text));
        }
}

HourlyLogRows TRealTime_form::shownRows() const
{
    HourlyLogRows rows{};
    for (int row = 0; row < kHoursPerDay; ++row)
        for (int column = 0; column < kHourlyLogColumns; ++column)
            rows[size_t(row)][size_t(column)] = cellText(*m_ui->StringGrid1, row, column);
    return rows;
}

void TRealTime_form::view_btnClick()
{
    // The blanking happens before the gate check, so a View blocked by the gate still empties the
    // screen.
    m_context.session.StampActivity();
    blankView();
    if (!m_gate.isOpen())
        return;
    m_indicator->show(50);
    const QString sensorId = m_pickers->sensorId();
    if (sensorId.isEmpty()) {
        m_indicator->hide();
        m_context.dialogs.information(this, QStringLiteral("A SENSOR ID IS REQUIRED"));
        m_ui->s1->setFocus();
        return;
    }
    // Each information box runs its own event loop, so the window may be closed while one is open.
    // Checks of alive after a box guard the steps that follow.
    const QPointer<TRealTime_form> alive(this);
    const QString department = m_pickers->department();
    const QDate day = m_ui->MoCal->selectedDate();
    const HourlyLogOptions shown = options();
    const HourlyDayLoad load = loadHourlyDay(m_context.ds, department, sensorId, dayKey(day));
    using Stage = HourlyDayLoad::Stage;
    // The load stops at its first failing stage. Each stage before the day's data returns early.
    if (load.stage == Stage::SensorQueryFailed) {
        // As before: a failed sensor query on SQL Server leaves the indicator showing.
        if (load.branch != Branch::Ado)
            m_indicator->hide();
        return;
    }
    if (load.stage == Stage::NoSensor) {
        m_indicator->hide();
        m_context.dialogs.information(this, QStringLiteral("SENSOR RECORD NOT FOUND"));
        if (alive)
            blankView();
        return;
    }
    const QChar decimalSign = m_context.formats.decimalSign();
    const SensorFacts sensor = SensorFacts::fromRow(*load.sensor, shown.unit());
    const HourlyLogCaptions captions = hourlyLogCaptions(sensor, decimalSign);
    // The captions are filled before the day checks, so a failed or empty day query still shows
    // the sensor's location and ranges until the next blanking.
    m_ui->loc_label->setText(captions.location1);
    m_ui->loc_label2->setText(captions.location2);
    m_ui->temp_range_label->setText(captions.temperatureRange);
    m_ui->rh_range_label->setText(captions.humidityRange);
    if (captions.typeCaption)
        m_ui->type_label->setText(*captions.typeCaption);
    if (load.stage == Stage::DayQueryFailed) {
        m_indicator->hide();
        return;
    }
    // After the box, blanking clears the captions too, and the indicator is hidden only if the
    // window still exists.
    if (load.stage == Stage::NoDay) {
        m_context.dialogs.information(this, QStringLiteral("SENSOR OBSERVATIONS NOT FOUND"));
        if (!alive)
            return;
        blankView();
        m_indicator->hide();
        return;
    }
    const bool manualEntry = isManualEntry(load.actionTaken);
    // A manual reading only adds a notice. The grid is still filled, with manualEntry passed on to
    // the fill.
    if (manualEntry) {
        m_context.dialogs.information(this, QStringLiteral("MANUAL READING ENTERED FOR DAY"));
        if (!alive)
            return;
    }
    const HourlyLogGrid grid =
        fillHourlyLog(load.obsData, sensor.type, manualEntry, shown, decimalSign);
    showRows(grid.rows);
    // The view is recorded as loaded before the partial-day check, so rows cut short at
    // failedAtHour still count as shown for printing.
    m_loaded.loaded({department, sensorId, dayKey(day), shown.key()});
    // A cut-short day keeps its rows but gets no refresh time in Label3.
    if (grid.failedAtHour) {
        m_context.dialogs.information(this, QStringLiteral("PLEASE CHECK BACK LATER"));
        if (alive)
            m_indicator->hide();
        return;
    }
    m_ui->Label3->setText(QStringLiteral("TIME OF LAST REFRESH: ") +
                          minuteStamp(m_context.clock.now()));
    m_indicator->hide();
}

void TRealTime_form::clear_btnClick()
{
    m_context.session.StampActivity();
    blankView();
    // The next Next starts again from the first sensor.
    m_ui->s1->clear();
}

void TRealTime_form::plusdayclick()
{
    // When plusDay gives no date, the calendar and view stay as they are. Today is passed so the
    // step is judged against the current date.
    const std::optional<QDate> day = m_days.plusDay(m_context.clock.now().date());
    if (!day)
        return;
    {
        const QSignalBlocker quiet(m_ui->MoCal);
        m_ui->MoCal->setSelectedDate(*day);
    }
    view_btnClick();
}

void TRealTime_form::minusdayclick()
{
    // Stepping back always yields a date and always reloads the view.
    const QDate day = m_days.minusDay();
    {
        const QSignalBlocker quiet(m_ui->MoCal);
        m_ui->MoCal->setSelectedDate(day);
    }
    view_btnClick();
}

void TRealTime_form::MoCalClick()
{
    // Picking a date clears the view and the sensor box instead of loading; the next View or Next
    // loads the chosen day.
    clear_btnClick();
}

// When no command handler is set, a double click does nothing.
void TRealTime_form::Detailed_Report()
{
    // Through the main window, which checks the user's access to the exception report.
    if (m_context.commands)
        m_context.commands->openExceptionReport(m_pickers->department(), m_pickers->sensorId());
}

QList<HourlyLogPageData> TRealTime_form::printedPages(const QList<ListedSensorRow>& sensors)
{
    const HourlyLogOptions shown = options();
    const QChar decimalSign = m_context.formats.decimalSign();
    const QString day = dayKey(m_ui->MoCal->selectedDate());
    // The on-screen rows are captured once, before the loop, so every page marked Shown gets the
    // same copy.
    const HourlyLogRows onScreen = shownRows();
    QList<HourlyLogPageData> pages;
    for (const ListedSensorRow& listed : sensors) {
        const SensorFacts sensor = SensorFacts::fromRow(listed.row, shown.unit());
        HourlyLogPageData page = hourlyLogPageData(listed.sensorId, sensor, decimalSign);
        switch (m_loaded.rowsFor(keyFor(listed.sensorId))) {
        // A Blank page keeps the empty rows that hourlyLogPageData gave it.
        case LoadedView<HourlyViewKey>::PageRows::Blank:
            break;
        case LoadedView<HourlyViewKey>::PageRows::Shown:
            page.rows = onScreen;
            break;
        case LoadedView<HourlyViewKey>::PageRows::Own:
            // Never another sensor's rows: this sensor's own day, read as View reads it.
            (void)loadHourlyPageRows(m_context.ds, m_pickers->department(), day, shown, decimalSign,
                                     page);
            break;
        }
        pages.append(std::move(page));
    }
    return pages;
}

void TRealTime_form::Print_ButtonClick()
{
    const QString department = m_pickers->department();
    const QString user =
        footerUserText(QStringLiteral("Logged On: ") + m_context.session.userName());
    // m_header is filled here and read again by the drawing call and the footer below.
    if (!LoadDepartmentHeader(m_context.ds, ReportKind::HourlyLog, department, user, m_header)) {
        m_context.dialogs.information(this, QStringLiteral("REGISTRATION FILE NOT FOUND"));
        return;
    }
    const std::optional<QList<ListedSensorRow>> sensors =
        loadHourlyPrintSensors(m_context.ds, department, m_pickers->sensorId());
    // When no sensor list comes back, Print stops without a message of its own.
    if (!sensors)
        return;
    if (sensors->isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("NO SENSOR RECORDS FOUND"));
        return;
    }
    const QList<HourlyLogPageData> pages = printedPages(*sensors);
    // CheckBox1's state goes to the printout here, apart from the options already used for the
    // pages.
    const HourlyLogPrint print{
        m_ui->MoCal->selectedDate(), m_ui->CheckBox1->isChecked(),
        footerText(ReportKind::HourlyLog, m_context.clock.now(), m_context.formats, m_header.user),
        m_context.formats.dateSeparator()};
    const QPointer<TRealTime_form> alive(this);
    const PrintResult result =
        runPrintJob(this, m_context.dialogs, [this, &print, &pages](PrintCanvas& canvas) {
            drawHourlyLogPages(canvas, m_header, print, pages);
        });
    // Print dialogs run event loops, so the window may be gone when runPrintJob returns.
    if (!alive)
        return;
    // A cancelled or finished print empties the view; a failed one or a preview keeps it.
    if (result == PrintResult::Cancelled || result == PrintResult::Sent)
        clear_btnClick();
}

// Each of these handlers passes the call straight to the sensor pickers, which own the department
// and sensor lists.
void TRealTime_form::next_btnClick()
{
    m_pickers->next_btnClick();
}

void TRealTime_form::prev_btnClick()
{
    m_pickers->prev_btnClick();
}

void TRealTime_form::Deptclick()
{
    m_pickers->Deptclick();
}

void TRealTime_form::Deptdropdown()
{
    m_pickers->Deptdropdown();
}

void TRealTime_form::s1Click()
{
    m_pickers->s1Click();
}

void TRealTime_form::s1DropDown()
{
    m_pickers->s1DropDown();
}

void TRealTime_form::exit_btnClick()
{
    close();
}

} // namespace kelvra
