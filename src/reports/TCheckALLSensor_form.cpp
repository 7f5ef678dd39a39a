/*
 * Shows a department's active sensors as tiles drawn on a scrolling surface, with text labels laid
 * over the drawing. Creation loads the alarm picture, builds kTiles label sets, reads the
 * department and sensor lists and lays out the tiles; the first activation ticks CheckBox1 and
 * runs View. View builds a RealTimeRefresh from the window's settings, runs it sensor by sensor in
 * the same call, then places the labels and repaints; Draw paints from that refresh and the same
 * slots. A department pick reloads the sensor list and layout before a View, and a double-click
 * anywhere on the scroll area opens the sensor setup screen.
 */
#include "reports/TCheckALLSensor_form.h"

#include "common/ActivationTracker.h"
#include "common/AppContext.h"
#include "common/ConnectingIndicator.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/WindowFonts.h"
#include "reports/AlarmPicture.h"
#include "reports/RealTimeHour.h"
#include "reports/RealTimeLoader.h"
#include "reports/RealTimePainter.h"
#include "reports/RealTimeSurface.h"
#include "ui_TCheckALLSensor_form.h"

#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace kelvra {

using namespace realtime;

namespace {

// An empty text clears and hides the label. Otherwise the label takes the text's colour, sizes
// itself to the text, moves to the given point and is raised above the drawing surface, which was
// lowered in the same parent.
void setLabel(QLabel* label, const TileLabel& text, QPoint at)
{
    if (text.text.isEmpty()) {
        label->clear();
        label->hide();
        return;
    }
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text.colour);
    label->setPalette(palette);
    label->setText(text.text);
    label->adjustSize();
    label->move(at);
    label->show();
    label->raise();
}

} // namespace

TCheckALLSensor_form::TCheckALLSensor_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::TCheckALLSensor_form>())
{
    m_ui->setupUi(this);
    setFont(windowFont());
    QFont bold = windowFont();
    bold.setBold(true);
    m_ui->last_obs_label->setFont(bold);
    QPalette blue = m_ui->last_obs_label->palette();
    blue.setColor(QPalette::WindowText, kClBlue);
    m_ui->last_obs_label->setPalette(blue);
    m_frame = new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs,
                              {.printControl = m_ui->Image1, .choosePrinter = true});
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    // A department pick from the list runs Dept_click; the picker shares this window's connecting
    // indicator while it loads.
    m_pickers =
        new SensorPickers(*this, *m_ui->dept, nullptr, context.ds, context.dialogs,
                          {.departments = DepartmentListKind::DistinctOrdered,
                           .departmentPick = SensorPickers::DepartmentPick::ScreenAction,
                           .departmentLoadStart = 10,
                           .departmentLoadEnd = 25},
                          {.departmentPicked = [this] { Dept_click(); }}, m_indicator.get());

    // The surface is a child of the scroll contents, kSurfaceHeight tall, and is lowered so the
    // tile labels in the same parent lie above it.
    m_surface = new RealTimeSurface(m_ui->ScrollBox1Contents);
    m_surface->setGeometry(0, 0, m_ui->ScrollBox1Contents->width(), kSurfaceHeight);
    m_surface->setFont(windowFont());
    m_surface->lower();
    m_surface->setPainter([this](QPainter& painter) { Draw(painter); });
    m_surface->setDoubleClick([this] { Open_Sensors(); });
    // The scroll area's double-click too, wherever the drawing does not cover it.
    m_ui->ScrollBox1->viewport()->installEventFilter(this);
    m_ui->ScrollBox1Contents->installEventFilter(this);
    m_ui->ScrollBox1->setWidget(m_ui->ScrollBox1Contents);

    connect(m_ui->view_btn, &QPushButton::clicked, this, &TCheckALLSensor_form::view_btnClick);
    connect(m_ui->clear_btn, &QPushButton::clicked, this, &TCheckALLSensor_form::clearclick);
    connect(m_ui->exit_btn, &QPushButton::clicked, this, &TCheckALLSensor_form::exit_btnClick);
    // Ticking or unticking CheckBox1 reruns View, since the box sets the Fahrenheit flag of each
    // refresh.
    connect(m_ui->CheckBox1, &QCheckBox::clicked, this, &TCheckALLSensor_form::view_btnClick);
    connect(m_ui->tzbox, &QComboBox::activated, this, &TCheckALLSensor_form::tzboxClick);
    // ActivationTracker calls FormActivate on each activation; FormCreate runs once, here.
    new ActivationTracker(*this, [this] { FormActivate(); });
    FormCreate();
}

TCheckALLSensor_form::~TCheckALLSensor_form() = default;

void TCheckALLSensor_form::FormCreate()
{
    // The workstation's zone letter is read only here and passed to every later refresh.
    m_workstationZone = workstationZoneLetter(m_context.clock.timeZone());
    m_ui->tzbox->setCurrentIndex(0);
    m_surface->show();
    m_firstPaint = true;
    // A picture that fails to load leaves m_alarmPicture null, so neither Image1 nor any tile gets
    // an alarm picture.
    m_alarmPicture =
        transparentAlarmPicture(loadAlarmPicture(QDir::currentPath(), installedDataFolders()));
    if (!m_alarmPicture.isNull()) {
        QImage title = drawnPart(m_alarmPicture);
        // Only the drawn part goes into Image1; it is shrunk with its aspect kept only when a side
        // is larger than Image1, and otherwise keeps its size, centred.
        if (title.width() > m_ui->Image1->width() || title.height() > m_ui->Image1->height())
            title =
                title.scaled(m_ui->Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_ui->Image1->setPixmap(QPixmap::fromImage(title));
        m_ui->Image1->setScaledContents(false);
        m_ui->Image1->setAlignment(Qt::AlignCenter);
    }
    // The label sets must exist before any refresh, because clearLabels and showTileLabels use
    // every text label without a null check.
    createTileLabels();
    (void)m_pickers->load_depts();
    (void)loadSensorLists(false);
    // The sensor list loads without a failure message here; a failed read leaves m_sensors empty,
    // so layoutTiles works from an empty type list.
    m_indicator->setPercent(85);
    layoutTiles();
    m_indicator->setPercent(100);
    m_indicator->hide();
}

void TCheckALLSensor_form::createTileLabels()
{
    QWidget* area = m_ui->ScrollBox1Contents;
    const QPixmap alarm = QPixmap::fromImage(m_alarmPicture);
    // Each of the kTiles sets gets five hidden text labels, however many sensors the department
    // has; showTileLabels places and shows them.
    for (TileLabels& tile : m_labels) {
        for (QLabel** label :
             {&tile.id, &tile.temperature, &tile.humidity, &tile.location, &tile.time}) {
            *label = new QLabel(area);
            (*label)->setFont(windowFont());
            (*label)->hide();
        }
        // One picture, loaded once; without the file no tile shows one.
        if (!alarm.isNull()) {
            tile.alarm = new QLabel(area);
            tile.alarm->setPixmap(alarm);
            tile.alarm->setScaledContents(true);
            // A fixed 19 by 35 box, with the picture scaled to fill it.
            tile.alarm->resize(19, 35);
            tile.alarm->hide();
        }
    }
}

void TCheckALLSensor_form::FormActivate()
{
    // Each activation blanks the drawing and labels; once CheckBox1 is ticked, later activations
    // start no refresh, so the surface stays blank until View runs.
    m_accumulatedWidth = 0;
    show();
    blankDrawing();
    clearLabels();
    // Checking the box is a click on it: the first activation starts a refresh.
    if (!m_ui->CheckBox1->isChecked()) {
        m_ui->CheckBox1->setChecked(true);
        view_btnClick();
    }
    m_ui->Panel1->setFocus();
}

void TCheckALLSensor_form::Deptdropdown()
{
    m_pickers->Deptdropdown();
}

void TCheckALLSensor_form::Dept_click()
{
    // An empty department text leaves the window unchanged.
    if (m_ui->dept->currentText().isEmpty())
        return;
    m_accumulatedWidth = 0;
    clearclick();
    m_indicator->show(25);
    // The old refresh is dropped before the list changes, so Draw cannot paint the previous
    // department's tiles against the new slots.
    m_refresh.reset();
    m_surface->hide();
    m_firstPaint = true;
    m_indicator->setPercent(35);
    // A failed list read ends here with the indicator hidden and m_sensors empty; no View runs.
    if (!loadSensorLists(true)) {
        m_indicator->hide();
        return;
    }
    m_indicator->setPercent(80);
    layoutTiles();
    m_indicator->setPercent(90);
    // Two one-second pauses hold the indicator at 90 and then 100 percent before View starts.
    m_context.pause.wait(1000);
    m_indicator->setPercent(100);
    m_context.pause.wait(1000);
    m_indicator->hide();
    view_btnClick();
}

bool TCheckALLSensor_form::loadSensorLists(bool reportFailure)
{
    // m_sensors is cleared first, so any failure leaves it empty.
    m_sensors.clear();
    m_indicator->setPercent(45);
    const std::optional<QList<ListedSensor>> sensors = realtime::loadSensorLists(
        m_context.ds, m_pickers->department(), [this] { m_indicator->setPercent(55); });
    if (!sensors) {
        // Only a MySQL failure with reportFailure set shows a message; other branches and the
        // creation path stay silent.
        if (reportFailure && m_context.ds.branch() == Branch::MySql)
            m_context.dialogs.plain(this, QStringLiteral("load dept exception"));
        return false;
    }
    // Only the first kTiles sensors are kept, one per label set: a department listing 130 sensors
    // keeps 100.
    m_sensors = sensors->mid(0, kTiles);
    m_indicator->setPercent(75);
    return true;
}

void TCheckALLSensor_form::layoutTiles()
{
    QStringList types;
    for (const ListedSensor& sensor : m_sensors)
        types.append(sensor.type);
    // Slots come from the sensor types alone, in list order.
    m_slots = realtime::layoutTiles(types);
    m_accumulatedWidth = surfaceWidth(types);
    // The contents and surface take the wider of the tiles' width and the viewport, so a short row
    // still fills the view and a long one scrolls.
    const int width = std::max(m_accumulatedWidth, m_ui->ScrollBox1->viewport()->width());
    m_ui->ScrollBox1Contents->resize(width, kSurfaceHeight);
    m_surface->resize(width, kSurfaceHeight);
}

void TCheckALLSensor_form::blankDrawing()
{
    // Scrolls back to the left edge and hides the area and surface; with m_firstPaint set, any
    // paint shows only the background.
    m_ui->ScrollBox1->horizontalScrollBar()->setValue(0);
    m_ui->ScrollBox1->hide();
    m_surface->hide();
    m_firstPaint = true;
    m_surface->update();
}

void TCheckALLSensor_form::clearLabels()
{
    for (TileLabels& tile : m_labels) {
        for (QLabel* label : {tile.id, tile.temperature, tile.humidity, tile.location, tile.time}) {
            label->clear();
            label->hide();
        }
        // Alarm labels exist only when the picture loaded; the text labels always exist.
        if (tile.alarm)
            tile.alarm->hide();
    }
    m_ui->last_obs_label->clear();
}

void TCheckALLSensor_form::clearclick()
{
    m_context.session.StampActivity();
    // The refresh and sensor list are kept; m_firstPaint stops Draw from painting the kept
    // refresh.
    m_firstPaint = true;
    blankDrawing();
    clearLabels();
}

void TCheckALLSensor_form::tzboxClick()
{
    view_btnClick();
}

void TCheckALLSensor_form::view_btnClick()
{
    m_context.session.StampActivity();
    blankDrawing();
    clearLabels();
    // The blank surface is painted at once and shown, with the loading caption raised, before
    // runRefresh reads every sensor within this call.
    m_surface->repaint();
    m_surface->show();
    m_ui->ScrollBox1->show();
    m_context.pause.wait(100);
    m_ui->dataload->show();
    m_ui->dataload->raise();
    m_ui->dataload->repaint();
    // Cleared before the refresh so the update after it draws the tiles; clearing and activation
    // set it again.
    m_firstPaint = false;

    RefreshSettings settings;
    settings.branch = m_context.ds.branch();
    settings.fahrenheit = m_ui->CheckBox1->isChecked();
    settings.now = m_context.clock.now();
    settings.workstationZone = m_workstationZone;
    settings.chosenZone = m_ui->tzbox->currentText();
    settings.decimalSign = m_context.formats.decimalSign();
    // A new refresh replaces the last one; unit, time, zones and decimal sign are fixed for it, so
    // a later change needs another View.
    m_refresh.emplace(m_sensors, settings);
    runRefresh(m_context.ds, m_pickers->department(), *m_refresh, [this](int index) {
        // The maximum is kept at least 1, so a refresh with no sensors does not leave the bar with
        // a zero maximum.
        m_ui->ProgressBar1->setMaximum(std::max(m_refresh->progressMaximum(), 1));
        m_ui->ProgressBar1->setValue(index);
        m_ui->ProgressBar1->show();
        m_ui->ProgressBar1->raise();
    });
    // The stored list keeps the shortened locations, as the labels show them.
    m_sensors = m_refresh->sensors();
    showTileLabels();
    if (m_refresh->end() != RefreshEnd::Complete) {
        // An early end leaves the loading caption up and paints only what was read.
        m_surface->update();
        showEndOfRefresh(m_refresh->end());
        return;
    }
    // Only a complete refresh hides the loading caption and resets and hides the progress bar.
    m_ui->dataload->hide();
    m_ui->ProgressBar1->setValue(0);
    m_ui->ProgressBar1->hide();
    m_surface->update();
}

void TCheckALLSensor_form::showTileLabels()
{
    m_ui->last_obs_label->setText(m_refresh->lastRefreshText());
    const QList<RealTimeTile>& tiles = m_refresh->tiles();
    // Tiles, slots and label sets are matched by index, stopping at the shorter of tiles and
    // slots; an unread tile keeps the hidden, empty labels from clearLabels.
    for (int i = 0; i < tiles.size() && i < m_slots.size(); ++i) {
        const RealTimeTile& tile = tiles[i];
        const TileSlots& place = m_slots[i];
        TileLabels& labels = m_labels[size_t(i)];
        if (!tile.isRead())
            continue;
        // Four labels share the slot's x at fixed rows; humidity has its own x and a y from the
        // tile, and the alarm sits at kBarBottom.
        const int x = place.labelX();
        setLabel(labels.id, tile.idLabel, {x, kIdLabelY});
        setLabel(labels.temperature, tile.temperatureLabel, {x, kTemperatureLabelY});
        setLabel(labels.location, tile.locationLabel, {x, kLocationLabelY});
        setLabel(labels.time, tile.timeLabel, {x, kTimeLabelY});
        setLabel(labels.humidity, tile.humidityLabel,
                 {place.humidityLabelX(), tile.humidityLabelY});
        // The alarm shows only when its label exists and the tile asks for it.
        if (labels.alarm && tile.showAlarm) {
            labels.alarm->move(x, kBarBottom);
            labels.alarm->show();
        }
    }
}

void TCheckALLSensor_form::showEndOfRefresh(RefreshEnd end)
{
    // Only two ends show a message; a complete refresh and a failed query stay silent here.
    switch (end) {
    case RefreshEnd::SensorRecordsNotFound:
        m_context.dialogs.warning(this, kSensorRecordsNotFound.toString());
        break;
    case RefreshEnd::CheckBackLater:
        m_context.dialogs.information(this, kCheckBackLater.toString());
        break;
    case RefreshEnd::Complete:
    case RefreshEnd::QueryFailed:
        break;
    }
}

void TCheckALLSensor_form::Draw(QPainter& painter)
{
    // Every paint fills the whole surface with the window colour; tiles are drawn only after a
    // View has cleared m_firstPaint and while a refresh exists, each from its own slot, with that
    // colour passed on.
    const QColor background = palette().color(QPalette::Window);
    painter.fillRect(m_surface->rect(), background);
    if (m_firstPaint || !m_refresh)
        return;
    const QList<RealTimeTile>& tiles = m_refresh->tiles();
    for (int i = 0; i < tiles.size() && i < m_slots.size(); ++i)
        paintPlan(painter, paintTile(tiles[i], m_slots[i], m_context.formats.decimalSign()),
                  background);
}

bool TCheckALLSensor_form::eventFilter(QObject* watched, QEvent* event)
{
    // Double-clicks on the viewport or the contents open the sensor setup screen and are consumed;
    // all other events go on to the base filter.
    const bool scrollArea =
        watched == m_ui->ScrollBox1->viewport() || watched == m_ui->ScrollBox1Contents;
    if (scrollArea && event->type() == QEvent::MouseButtonDblClick) {
        Open_Sensors();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TCheckALLSensor_form::Open_Sensors()
{
    // Without a command runner in the context the double-click does nothing; with one it runs the
    // SensorSetup menu command.
    if (m_context.commands)
        m_context.commands->runMenuCommand(ScreenId::SensorSetup);
}

void TCheckALLSensor_form::exit_btnClick()
{
    close();
}

} // namespace kelvra
