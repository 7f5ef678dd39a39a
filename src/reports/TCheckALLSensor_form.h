/*
 * Declares the real-time readings window, which keeps a fixed array of label sets for up to kTiles
 * tiles, the department's sensor list, the slot layout built from that list and the last refresh.
 * The list is loaded, the tiles laid out, then a refresh is run; painting and the labels both read
 * the refresh and the slots index by index. m_firstPaint keeps the drawing blank until a View has
 * run, and the read-only accessors give out the refresh, that flag and the laid-out width.
 */
#pragma once

#include "reports/RealTimeGeometry.h"
#include "reports/RealTimeModel.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLabel;

namespace Ui {
class TCheckALLSensor_form;
}

namespace kelvra {

struct AppContext;
class ConnectingIndicator;
class ScreenFrame;
class SensorPickers;

namespace realtime {
class RealTimeSurface;
}

// Real Time Sensor Readings: a thermometer tile for every active sensor of a department.
class TCheckALLSensor_form : public QWidget
{
    Q_OBJECT

public:
    // The label sets and alarm pictures that exist from the window's creation.
    static constexpr int kTiles = 100;

    explicit TCheckALLSensor_form(AppContext& context, QWidget* parent = nullptr);
    ~TCheckALLSensor_form() override;

    void FormActivate();
    void view_btnClick();
    void Dept_click();
    void Deptdropdown();
    void tzboxClick();
    void clearclick();
    void Open_Sensors();
    void exit_btnClick();

    // The last refresh, for what the tiles show; none before the first one.
    const std::optional<realtime::RealTimeRefresh>& lastRefresh() const { return m_refresh; }
    bool firstPaint() const { return m_firstPaint; }
    int drawingWidth() const { return m_accumulatedWidth; }

private:
    struct TileLabels
    {
        QLabel* id = nullptr;
        QLabel* temperature = nullptr;
        QLabel* humidity = nullptr;
        QLabel* location = nullptr;
        QLabel* time = nullptr;
        // Stays null when the alarm picture could not be loaded, so each use checks it.
        QLabel* alarm = nullptr;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void createTileLabels();
    bool loadSensorLists(bool reportFailure);
    void layoutTiles();
    void blankDrawing();
    void clearLabels();
    void showTileLabels();
    void Draw(QPainter& painter);
    void showEndOfRefresh(realtime::RefreshEnd end);

    AppContext& m_context;
    std::unique_ptr<Ui::TCheckALLSensor_form> m_ui;
    ScreenFrame* m_frame = nullptr;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    SensorPickers* m_pickers = nullptr;
    realtime::RealTimeSurface* m_surface = nullptr;
    // Label sets by tile index, matched to m_slots and the refresh's tiles by position; created
    // once, at construction.
    std::array<TileLabels, kTiles> m_labels;
    QImage m_alarmPicture;

    // At most kTiles sensors; after a refresh, the refresh's copy with shortened locations.
    QList<realtime::ListedSensor> m_sensors;
    QList<realtime::TileSlots> m_slots;
    std::optional<realtime::RealTimeRefresh> m_refresh;
    QChar m_workstationZone;
    // While true, Draw paints only the background; only View clears it.
    bool m_firstPaint = true;
    // The width the tiles need; zero until a layout, and reset by activation and a department
    // pick.
    int m_accumulatedWidth = 0;
};

} // namespace kelvra
