/*
 * Runs the exception-report window. View reads the picked sensor's row and its call events, fills
 * the captions and the grid, and records in m_loaded which department, sensor, dates and unit the
 * grid was filled for. Print loads the header and sensors, then builds page sets that reuse the
 * shown rows, print blank, or load their own, depending on m_loaded. FormCreate must run after a
 * layout's form exists, because control() finds widgets by object name. While FormCreate loads the
 * pickers, m_loading is closed, so any View this triggers only clears.
 */
#include "reports/ExceptionReportWindow.h"

#include "common/ActivationTracker.h"
#include "common/AppContext.h"
#include "common/ConnectingIndicator.h"
#include "common/DateText.h"
#include "common/PrintFrame.h"
#include "common/PrintJob.h"
#include "common/PrintQueries.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/WindowFonts.h"
#include "reports/ExceptionReportLoader.h"
#include "reports/ExceptionReportPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace kelvra {

namespace {

// Grid column widths in pixels, one per exception column: the first table for the Wide layout, the
// second for Narrow.
constexpr int kWideColumns[kExceptionColumns] = {70, 70, 195, 130, 100, 130, 217, 25};
constexpr int kNarrowColumns[kExceptionColumns] = {68, 68, 190, 128, 98, 128, 210, 25};

// Hides the connecting indicator on every way out of View.
class IndicatorShown
{
public:
    // Shows the indicator at 0 percent on construction. On destruction it hides the indicator and
    // resets it to 0, so every return from View leaves the indicator hidden.
    explicit IndicatorShown(ConnectingIndicator& indicator) : m_indicator(indicator)
    {
        m_indicator.show(0);
    }
    ~IndicatorShown()
    {
        m_indicator.hide();
        m_indicator.setPercent(0);
    }
    // Copying is deleted so that only one destructor hides the indicator.
    IndicatorShown(const IndicatorShown&) = delete;
    IndicatorShown& operator=(const IndicatorShown&) = delete;

private:
    ConnectingIndicator& m_indicator;
};

} // namespace

ExceptionReportWindow::ExceptionReportWindow(AppContext& context, Layout layout, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context), m_layout(layout)
{
}

ExceptionReportWindow::~ExceptionReportWindow() = default;

// A missing child fails the assertion in debug builds. Where assertions are compiled out, nullptr
// is returned instead.
template <typename T> T* ExceptionReportWindow::control(const char* name) const
{
    T* found = findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "ExceptionReportWindow", name);
    return found;
}

void ExceptionReportWindow::FormCreate()
{
    setFont(windowFont());
    m_dept = control<QComboBox>("dept");
    m_s1 = control<QComboBox>("s1");
    m_first = control<QDateEdit>("DateTimePicker1");
    m_last = control<QDateEdit>("DateTimePicker2");
    m_fahrenheit = control<QCheckBox>("CheckBox1");
    m_grid = control<QTableWidget>("StringGrid1");
    m_locLabel = control<QLabel>("loc_label");
    m_locLabel2 = control<QLabel>("loc_label2");
    m_tempRange = control<QLabel>("temp_range_label");
    m_rhRange = control<QLabel>("rh_range_label");
    m_exceptions = control<QLabel>("exceptionslbl");

    m_frame = new ScreenFrame(*this, control<QWidget>("top_panel"),
                              control<QWidget>("bottom_panel"), m_context.dialogs, {});
    m_indicator = std::make_unique<ConnectingIndicator>(
        *control<QLabel>("dataserver"), *control<QProgressBar>("ProgressBar2"), m_context.pause);
    m_indicator->hide();
    // The pickers call back into this window: view runs View, endOfList runs print_btnClick (which
    // clears), and beforeStep and sensorListOpening empty the grid so a previous sensor's rows do
    // not remain.
    m_pickers = new SensorPickers(*this, *m_dept, m_s1, m_context.ds, m_context.dialogs,
                                  {.departments = DepartmentListKind::Reports,
                                   .sensors = SensorListKind::ActiveSeparated,
                                   .nextGuard = true,
                                   .previousRule = PreviousRule::B},
                                  {.view = [this] { view_btnClick(); },
                                   .endOfList = [this] { print_btnClick(); },
                                   .beforeStep = [this] { emptyGrid(); },
                                   .sensorListOpening = [this] { emptyGrid(); }});
    m_s1->setMaxVisibleItems(100);
    // 30 characters typed at most; a longer stored name still reaches the statements whole.
    m_dept->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,30}")), m_dept));

    connect(control<QPushButton>("view_btn"), &QPushButton::clicked, this,
            &ExceptionReportWindow::view_btnClick);
    connect(control<QPushButton>("print_btn"), &QPushButton::clicked, this,
            &ExceptionReportWindow::print_btnClick);
    connect(control<QPushButton>("print_button"), &QPushButton::clicked, this,
            &ExceptionReportWindow::print_buttonClick);
    connect(control<QPushButton>("next_btn"), &QPushButton::clicked, this,
            &ExceptionReportWindow::next_btnClick);
    connect(control<QPushButton>("prev_btn"), &QPushButton::clicked, this,
            &ExceptionReportWindow::prev_btnClick);
    connect(control<QPushButton>("exit_btn"), &QPushButton::clicked, this,
            &ExceptionReportWindow::exit_btnClick);
    // Toggling the unit reruns View, so the captions and rows are rebuilt in the new unit.
    connect(m_fahrenheit, &QCheckBox::clicked, this, &ExceptionReportWindow::view_btnClick);
    for (QDateEdit* picker : {m_first, m_last}) {
        picker->setDisplayFormat(pickerDateFormat(m_context.formats.shortDateFormat()));
        // Up and down change the day; the date cannot be typed.
        picker->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Routes the pickers' key presses through eventFilter, which drops printable keys.
        picker->installEventFilter(this);
        // Only the Narrow layout reruns View when either date changes.
        if (m_layout == Layout::Narrow)
            connect(picker, &QDateEdit::dateChanged, this, &ExceptionReportWindow::view_btnClick);
    }

    QWidget* panel = control<QWidget>("Panel1");
    panel->setFocusPolicy(Qt::StrongFocus);
    // The tracker's callback moves focus to Panel1, which can take focus because of its
    // StrongFocus policy.
    new ActivationTracker(*this, [panel] { panel->setFocus(); });

    // Opening.
    m_eventCount = 0;
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(19);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setColumnCount(kExceptionColumns);
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->setRowCount(kExceptionSpareRows);
    const int* widths = m_layout == Layout::Wide ? kWideColumns : kNarrowColumns;
    for (int column = 0; column < kExceptionColumns; ++column)
        m_grid->setColumnWidth(column, widths[column]);

    // Both pickers are capped at today and set to today with signals blocked, so the Narrow
    // layout's dateChanged does not run View here.
    const QDate today = m_context.clock.now().date();
    for (QDateEdit* picker : {m_first, m_last}) {
        const QSignalBlocker quiet(picker);
        picker->setMaximumDate(today);
        picker->setDate(today);
    }
    {
        // View returns after clearing whenever m_loading is not open. The gate is closed for this
        // block, so Views triggered by loading the pickers or checking the box do nothing more.
        const ViewGate::Closed loading = m_loading.close();
        (void)m_pickers->load_depts();
        (void)m_pickers->Load_s1();
        m_fahrenheit->setChecked(true);
        const QPointer<QWidget> alive(this);
        // Pending events may close and delete the window. The QPointer is then null, and the
        // function returns before touching any member.
        QCoreApplication::processEvents();
        if (!alive)
            return;
        m_context.pause.wait(100);
        emptyLabels();
    }
    // Runs after the block, once its Closed value is gone.
    next_btnClick();
}

bool ExceptionReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The date pickers step with the arrows; a date cannot be typed.
    if ((watched == m_first || watched == m_last) && event->type() == QEvent::KeyPress) {
        // Printable text such as "5" is swallowed. Keys with empty or non-printable text, such as
        // the arrows, reach the picker.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed.at(0).isPrint())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ExceptionReportWindow::fahrenheit() const
{
    return m_fahrenheit->isChecked();
}

ExceptionViewKey ExceptionReportWindow::viewKey(const QString& sensorId) const
{
    return {m_pickers->department(), sensorId, m_first->date(), m_last->date(), fahrenheit()};
}

void ExceptionReportWindow::emptyLabels()
{
    for (QLabel* label : {m_locLabel, m_locLabel2, m_tempRange, m_rhRange})
        label->clear();
}

void ExceptionReportWindow::emptyGrid()
{
    m_grid->clearContents();
    m_rows.clear();
    m_eventCount = 0;
    // The count of a previous sensor must not stand above an empty grid.
    m_exceptions->clear();
    // Forgets the key the grid was loaded for, so pageSets does not take m_rows as shown rows for
    // any key.
    m_loaded.cleared();
}

void ExceptionReportWindow::fillGrid(const QList<ExceptionRow>& rows)
{
    // Row count from exceptionGridRows over the event count.
    m_grid->setRowCount(exceptionGridRows(int(rows.size())));
    const QFont font(QStringLiteral("Arial"), 8);
    for (int r = 0; r < rows.size(); ++r) {
        for (int column = 0; column < kExceptionColumns; ++column) {
            auto* item = new QTableWidgetItem(rows[r][column]);
            item->setFont(font);
            m_grid->setItem(r, column, item);
        }
        // Progress after each row: with 50 rows, row index 24 gives 25 * 100 / 50 = 50 percent.
        // The division is only reached inside the loop, so rows.size() is nonzero there.
        m_indicator->setPercent(int((r + 1) * 100 / rows.size()));
    }
}

// Clears the captions and grid first, so a failed or refused View leaves nothing from before.
// Later steps all read one key, so the department, dates and unit cannot change partway through.
// The sensor lookup has three outcomes: Failed, NotFound, or found.
void ExceptionReportWindow::view_btnClick()
{
    m_context.session.StampActivity();
    emptyLabels();
    emptyGrid();
    if (!m_loading.isOpen())
        return;

    const IndicatorShown indicator(*m_indicator);
    const QString sensorId = m_pickers->sensorId();
    if (sensorId.isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("A SENSOR ID IS REQUIRED"));
        m_s1->setFocus();
        return;
    }
    const ExceptionViewKey key = viewKey(sensorId);
    const QChar decimalSign = m_context.formats.decimalSign();

    const SensorLookup sensor = loadExceptionSensor(m_context.ds, key.department, sensorId);
    if (sensor.status == SensorLookup::Status::Failed) {
        // With no message returned, the failure shows no dialog, but View still stops.
        if (const auto message =
                queryFailureMessage(ExceptionQuery::Sensor, sensor.branch, sensor.error))
            m_context.dialogs.error(this, *message);
        return;
    }
    if (sensor.status == SensorLookup::Status::NotFound) {
        m_context.dialogs.information(this, QStringLiteral("SENSOR RECORD NOT FOUND"));
        return;
    }

    const QFont font(QStringLiteral("Arial"), 8);
    for (QLabel* label : {m_locLabel, m_locLabel2, m_tempRange, m_rhRange, m_exceptions})
        label->setFont(font);
    const LocationCaptions location = locationCaptions(sensor.row.location);
    m_locLabel->setText(location.first);
    m_locLabel2->setText(location.second);
    const SensorFacts facts = SensorFacts::fromRow(
        sensor.row, key.fahrenheit ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius);
    m_tempRange->setText(facts.temperatureRangeCaption(decimalSign));
    m_rhRange->setText(facts.humidityRangeCaption(decimalSign));

    const EventLoad events = loadCallEvents(m_context.ds, key.department, sensorId, key.first,
                                            key.last, m_context.formats.dateSeparator());
    if (events.failed) {
        if (const auto message =
                queryFailureMessage(ExceptionQuery::Events, events.branch, events.error))
            m_context.dialogs.error(this, *message);
        return;
    }
    if (events.events.isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("NO EXCEPTIONS FOR THIS SENSOR"));
        emptyLabels();
        // Only on the Ado branch does the grid go back to the spare-row count; otherwise it keeps
        // its current count.
        if (events.branch == Branch::Ado)
            m_grid->setRowCount(kExceptionSpareRows);
        // Recorded as loaded even with no events, so pageSets looks up this key in m_loaded the
        // same way as for a filled grid.
        m_loaded.loaded(key);
        return;
    }
    m_rows = exceptionRows(events.events, sensor.row.type, key.fahrenheit, decimalSign);
    m_eventCount = int(m_rows.size());
    m_exceptions->setText(exceptionsCaption(m_eventCount));
    fillGrid(m_rows);
    m_loaded.loaded(key);
}

// Empties the grid, the captions and the sensor list, leaving no sensor selected.
void ExceptionReportWindow::print_btnClick()
{
    m_context.session.StampActivity();
    emptyGrid();
    emptyLabels();
    m_s1->clear();
    m_s1->setCurrentIndex(-1);
}

// Each sensor's key uses the window's current department, dates and unit. m_loaded decides whether
// the set reuses m_rows (Shown), keeps no rows (Blank), or loads its own (Own).
QList<ExceptionPageSet> ExceptionReportWindow::pageSets(const QList<ExceptionSensor>& sensors)
{
    const QChar decimalSign = m_context.formats.decimalSign();
    QList<ExceptionPageSet> sets;
    for (const ExceptionSensor& sensor : sensors) {
        const ExceptionViewKey key = viewKey(sensor.id);
        ExceptionPageSet set{printedSensor(sensor, key.fahrenheit, decimalSign), {}, key.first};
        switch (m_loaded.rowsFor(key)) {
        case LoadedView<ExceptionViewKey>::PageRows::Shown:
            set.rows = m_rows;
            break;
        case LoadedView<ExceptionViewKey>::PageRows::Blank:
            break;
        case LoadedView<ExceptionViewKey>::PageRows::Own:
            // Loaded as View loads them; a failed load prints the pages without rows.
            set = loadExceptionPageSet(m_context.ds, key.department, sensor, key.first, key.last,
                                       key.fahrenheit, decimalSign,
                                       m_context.formats.dateSeparator());
            break;
        }
        sets.append(set);
    }
    return sets;
}

void ExceptionReportWindow::print_buttonClick()
{
    const QString department = m_pickers->department();
    DepartmentHeader header;
    if (!LoadDepartmentHeader(
            m_context.ds, ReportKind::ExceptionReport, department,
            footerUserText(QStringLiteral("Logged On: ") + m_context.session.userName()), header)) {
        m_context.dialogs.information(this, QStringLiteral("REGISTRATION FILE NOT FOUND"));
        return;
    }
    const PrintSensorsLoad sensors =
        loadPrintSensors(m_context.ds, department, m_pickers->sensorId());
    // A failed sensor load ends Print without a dialog from this window.
    if (sensors.failed)
        return;
    if (sensors.sensors.isEmpty()) {
        m_context.dialogs.information(this, QStringLiteral("NO SENSOR RECORDS FOUND"));
        return;
    }
    // Loaded once, after the printer dialog; a preview may draw the pages more than once.
    std::optional<QList<ExceptionPageSet>> sets;
    (void)runPrintJob(this, m_context.dialogs, [&](PrintCanvas& canvas) {
        // Built on the first draw only; later draws, such as a repeated preview, reuse the same
        // sets.
        if (!sets)
            sets = pageSets(sensors.sensors);
        drawExceptionReportPages(canvas, header, *sets,
                                 footerText(ReportKind::ExceptionReport, m_context.clock.now(),
                                            m_context.formats, header.user),
                                 m_context.formats.dateSeparator());
    });
}

void ExceptionReportWindow::next_btnClick()
{
    m_pickers->next_btnClick();
}

void ExceptionReportWindow::prev_btnClick()
{
    m_pickers->prev_btnClick();
}

void ExceptionReportWindow::Deptclick()
{
    m_pickers->Deptclick();
}

void ExceptionReportWindow::Deptdropdown()
{
    m_pickers->Deptdropdown();
}

void ExceptionReportWindow::s1Click()
{
    m_pickers->s1Click();
}

void ExceptionReportWindow::s1DropDown()
{
    m_pickers->s1DropDown();
}

void ExceptionReportWindow::top_panelDblClick()
{
    m_frame->top_panelDblClick();
}

void ExceptionReportWindow::exit_btnClick()
{
    close();
}

void ExceptionReportWindow::openOnSensor(const QString& department, const QString& sensorId)
{
    const int index = m_dept->findText(department);
    // findText gives -1 for a department not in the list, which leaves no item selected. The edit
    // text is still set to the department.
    m_dept->setCurrentIndex(index);
    m_dept->setEditText(department);
    (void)m_pickers->Load_s1();
    m_s1->setCurrentIndex(m_s1->findText(sensorId));
    view_btnClick();
}

} // namespace kelvra
