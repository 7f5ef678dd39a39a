#pragma once

#include "common/ChartPlot.h"

#include <QtCharts/QChartView>

#include <QRectF>
#include <QSizeF>

class QPainter;

QT_BEGIN_NAMESPACE
class QComboBox;
class QChart;
class QScatterSeries;
class QValueAxis;
QT_END_NAMESPACE

namespace kelvra {

// The chart of the graph screens: white, flat, no zoom or pan, a legend of the two series
// with their marker shapes; `Series1` "Temperature" green triangles on the left axis,
// `Series2` "%RH" blue stars on the right axis (no line, no grid), each point its own colour.
// Labels are spaced so that they fit the chart's size instead of being cut to "…".
class ChartPanel : public QChartView
{
    Q_OBJECT

public:
    explicit ChartPanel(QWidget* parent = nullptr);

    // Shows the plot as it is: the series' points and the fixed axes.
    void showPlot(const ChartPlot& plot);
    const ChartPlot& plot() const { return m_plot; }
    // "Set": the left axis fixed by hand, until the next plot is shown.
    void setManualAxis(const ManualAxis& axis);
    // Room kept free right of the right axis, for controls laid over the chart.
    void setRightRoom(int pixels);

    QScatterSeries* temperatureSeries() const { return m_series1; }
    QScatterSeries* humiditySeries() const { return m_series2; }
    QValueAxis* bottomAxis() const { return m_bottom; }
    QValueAxis* leftAxis() const { return m_left; }
    QValueAxis* rightAxis() const { return m_right; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitLabels();

    ChartPlot m_plot;
    QScatterSeries* m_series1 = nullptr;
    QScatterSeries* m_series2 = nullptr;
    QValueAxis* m_bottom = nullptr;
    QValueAxis* m_left = nullptr;
    QValueAxis* m_right = nullptr;
};

// The size a printed chart is laid out at before it is stretched into its page rectangle:
// the window's chart area, so a page shows what the screen shows.
inline constexpr QSizeF kPrintedChartLayout{600.0, 400.0};

// Builds a chart off-screen for `plot` (no window needed) and renders it as vector graphics
// stretched into `target`.
void renderChart(const ChartPlot& plot, QPainter& painter, const QRectF& target,
                 QSizeF layout = kPrintedChartLayout);

// renderChart in the shape the graph pages draw their chart with.
void paintPrintedChart(QPainter& painter, const QRectF& target, const ChartPlot& plot);

class Dialogs;

// The width the graph screens keep free right of the chart's right axis for the setter.
inline constexpr int kAxisSetterRoom = 118;

// The manual axis setter of the graph screens: `max` and `min` list 110 down to -40 by 10,
// `incby` 1, 5, 10, 15, 20; editable without inserting what is typed.
void fillAxisSetter(QComboBox& max, QComboBox& min, QComboBox& incby);
// "MAX", "MIN" and "INC BY" in the boxes again.
void resetAxisSetter(QComboBox& max, QComboBox& min, QComboBox& incby);
// "Set": all three boxes read first; an error box and the axis unchanged when one does not
// hold what it should. True when the axis was set.
bool setAxisByHand(ChartPanel& chart, const QComboBox& max, const QComboBox& min,
                   const QComboBox& incby, Dialogs& dialogs);

} // namespace kelvra
