/*
 * Draws temperature and humidity points on a Qt chart, either in the ChartPanel widget or once
 * onto a printed page. It also fills and reads the combo boxes that set an axis by hand.
 * buildChart makes the same chart for both uses: temperature against the bottom and left axes,
 * humidity against the bottom and right axes. showOn puts a ChartPlot's points and ranges on those
 * parts, and fitLabelsOf then picks tick steps so the labels fit. ChartPanel keeps the last plot
 * so that a manual axis, a resize or a plot-area change can redo the fit.
 */
#include "common/ChartPanel.h"

#include "common/Dialogs.h"

#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace kelvra {

namespace {

// Triangles and stars as the original's pointers, about as large.
constexpr qreal markerSize = 9.0;

// Pointers that do not own the chart's pieces; the chart owns the added series and axes, so the
// same helpers serve both the widget and the off-screen render.
struct ChartParts
{
    QChart* chart = nullptr;
    QScatterSeries* series1 = nullptr;
    QScatterSeries* series2 = nullptr;
    QValueAxis* bottom = nullptr;
    QValueAxis* left = nullptr;
    QValueAxis* right = nullptr;
};

// Border and fill share one colour, so each marker shows as a single colour until fillSeries
// recolours individual points.
QScatterSeries* pointSeries(const char* name, const char* title, QScatterSeries::MarkerShape shape,
                            const QColor& colour)
{
    auto* series = new QScatterSeries;
    series->setObjectName(QString::fromLatin1(name));
    series->setName(QString::fromUtf8(title));
    series->setMarkerShape(shape);
    series->setMarkerSize(markerSize);
    series->setColor(colour);
    series->setBorderColor(colour);
    return series;
}

ChartParts buildChart(QChart& chart)
{
    ChartParts parts;
    parts.chart = &chart;
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setBackgroundBrush(Qt::white);
    chart.setBackgroundRoundness(0);
    chart.setDropShadowEnabled(false);
    chart.setPlotAreaBackgroundBrush(Qt::white);
    chart.setPlotAreaBackgroundVisible(true);
    chart.legend()->setVisible(true);
    chart.legend()->setAlignment(Qt::AlignTop);
    chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart.setMargins(QMargins(4, 4, 4, 4));

    parts.series1 = pointSeries("Series1", kTemperatureSeriesTitle,
                                QScatterSeries::MarkerShapeTriangle, kChartGreen);
    parts.series2 =
        pointSeries("Series2", kHumiditySeriesTitle, QScatterSeries::MarkerShapeStar, kChartBlue);
    chart.addSeries(parts.series1);
    chart.addSeries(parts.series2);

    parts.bottom = new QValueAxis(&chart);
    parts.left = new QValueAxis(&chart);
    parts.right = new QValueAxis(&chart);
    parts.bottom->setObjectName(QStringLiteral("BottomAxis"));
    parts.left->setObjectName(QStringLiteral("LeftAxis"));
    parts.right->setObjectName(QStringLiteral("RightAxis"));
    // The right axis draws no line or grid, so only the left axis's grid crosses the plot.
    parts.right->setLineVisible(false);
    parts.right->setGridLineVisible(false);
    // Dynamic ticks anchored at 0 fall on multiples of the interval that fitAxis sets. Example: an
    // interval of 10 on -5 to 42 gives ticks at 0, 10, 20, 30 and 40.
    for (QValueAxis* axis : {parts.bottom, parts.left, parts.right}) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0.0);
        axis->setMinorTickCount(0);
    }
    chart.addAxis(parts.bottom, Qt::AlignBottom);
    chart.addAxis(parts.left, Qt::AlignLeft);
    chart.addAxis(parts.right, Qt::AlignRight);
    // Humidity shares the bottom axis but takes its own vertical scale on the right.
    parts.series1->attachAxis(parts.bottom);
    parts.series1->attachAxis(parts.left);
    parts.series2->attachAxis(parts.bottom);
    parts.series2->attachAxis(parts.right);
    return parts;
}

void fillSeries(QScatterSeries& series, const QList<ChartPoint>& points)
{
    // Clearing the point configuration drops colours left from the previous plot. Each point is
    // then coloured by index, so points[i] must stay in step with the series' i-th point.
    series.clear();
    series.clearPointsConfiguration();
    QList<QPointF> xy;
    xy.reserve(points.size());
    for (const ChartPoint& point : points)
        xy.append(QPointF(point.x, point.y));
    series.replace(xy);
    for (int i = 0; i < points.size(); ++i)
        series.setPointConfiguration(i, QXYSeries::PointConfiguration::Color, points[i].colour);
}

void setAxis(QValueAxis& axis, const ChartAxis& given)
{
    axis.setTitleText(given.title);
    // A range without room would break the axis; it never comes from the setter.
    const double max = given.max > given.min ? given.max : given.min + 1.0;
    axis.setRange(given.min, max);
}

void showOn(ChartParts& parts, const ChartPlot& plot)
{
    fillSeries(*parts.series1, plot.temperature);
    fillSeries(*parts.series2, plot.humidity);
    setAxis(*parts.bottom, plot.bottom);
    setAxis(*parts.left, plot.left);
    setAxis(*parts.right, plot.right);
}

// The label format of a step: whole numbers without decimals.
QString labelFormat(double step)
{
    // Example: a step of 5 labels 5, 10 and so on; a step of 2.5 uses %g and labels 2.5, 5.
    return step == std::floor(step) ? QStringLiteral("%.0f") : QStringLiteral("%g");
}

void fitAxis(QValueAxis& axis, double increment, double lengthPixels, bool vertical)
{
    const QFontMetricsF metrics(axis.labelsFont());
    double labelPixels = 0.0;
    if (vertical) {
        // A vertical label needs its line height plus half a line of gap. A horizontal one needs
        // the width of the wider rounded end value plus 10 pixels.
        labelPixels = metrics.height() * 1.5;
    } else {
        for (const double value : {axis.min(), axis.max()}) {
            const QString text = QString::number(std::round(value));
            labelPixels = std::max(labelPixels, metrics.horizontalAdvance(text) + 10.0);
        }
    }
    const double step =
        fittedLabelStep(axis.min(), axis.max(), increment, lengthPixels, labelPixels);
    // The setters run only when the value differs, so a repeated fit leaves an unchanged axis
    // alone.
    if (axis.tickInterval() != step)
        axis.setTickInterval(step);
    const QString format = labelFormat(step);
    if (axis.labelFormat() != format)
        axis.setLabelFormat(format);
}

void fitLabelsOf(ChartParts& parts, const ChartPlot& plot, QSizeF whole, bool laidOut)
{
    const QRectF area = laidOut ? parts.chart->plotArea() : QRectF();
    // Before the first layout (a window not shown yet) the area is empty: most of the
    // chart's size stands in for it.
    const double width = area.width() > 0 ? area.width() : whole.width() * 0.7;
    const double height = area.height() > 0 ? area.height() : whole.height() * 0.6;
    fitAxis(*parts.bottom, plot.bottom.increment, width, false);
    fitAxis(*parts.left, plot.left.increment, height, true);
    fitAxis(*parts.right, plot.right.increment, height, true);
}

ChartParts partsOf(ChartPanel& panel)
{
    // Rebuilds the parts from the panel's kept pointers so the file's helpers can work on the
    // widget's own chart.
    return {panel.chart(),      panel.temperatureSeries(), panel.humiditySeries(),
            panel.bottomAxis(), panel.leftAxis(),          panel.rightAxis()};
}

} // namespace

// The chart is fully built before the view takes it, and its pointers are kept for showPlot and
// fitLabels. Each change of the plot area runs the label fit again.
ChartPanel::ChartPanel(QWidget* parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("Chart1"));
    auto* chart = new QChart;
    const ChartParts parts = buildChart(*chart);
    setChart(chart);
    m_series1 = parts.series1;
    m_series2 = parts.series2;
    m_bottom = parts.bottom;
    m_left = parts.left;
    m_right = parts.right;
    setRenderHint(QPainter::Antialiasing, true);
    setRubberBand(QChartView::NoRubberBand);
    setDragMode(QGraphicsView::NoDrag);
    setBackgroundBrush(Qt::white);
    setFrameShape(QFrame::NoFrame);
    connect(chart, &QChart::plotAreaChanged, this, [this] { fitLabels(); });
}

void ChartPanel::showPlot(const ChartPlot& plot)
{
    // Stored first, so setManualAxis and later fits start from this plot.
    m_plot = plot;
    ChartParts parts = partsOf(*this);
    showOn(parts, m_plot);
    fitLabels();
}

void ChartPanel::setManualAxis(const ManualAxis& axis)
{
    // Applies the hand-set axis to a copy of the last plot and shows that copy, which also stores
    // it; a later manual axis therefore starts from this result.
    ChartPlot plot = m_plot;
    applyManualAxis(plot, axis);
    showPlot(plot);
}

void ChartPanel::setRightRoom(int pixels)
{
    // Only the right margin changes, and the other sides keep the 4 pixels set by buildChart.
    QMargins margins = chart()->margins();
    margins.setRight(pixels);
    chart()->setMargins(margins);
}

void ChartPanel::resizeEvent(QResizeEvent* event)
{
    // The base class resizes the chart first, so the fit sees the new size.
    QChartView::resizeEvent(event);
    fitLabels();
}

void ChartPanel::fitLabels()
{
    ChartParts parts = partsOf(*this);
    // isVisible decides whether plotArea is trusted; a hidden panel falls back to fractions of its
    // size.
    fitLabelsOf(parts, m_plot, size(), isVisible());
}

void renderChart(const ChartPlot& plot, QPainter& painter, const QRectF& target, QSizeF layout)
{
    // The stack scene owns the chart once it is added, so both are destroyed when the function
    // returns.
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    ChartParts parts = buildChart(*chart);
    // The chart is laid out at the layout size, not at the target's. scene.render then stretches
    // it onto the target, ignoring the aspect ratio.
    chart->setGeometry(QRectF(QPointF(0, 0), layout));
    showOn(parts, plot);
    // Activating the layout gives plotArea real values before the fit, and the second activation
    // lays out the changed tick steps and labels before rendering.
    if (chart->layout())
        chart->layout()->activate();
    fitLabelsOf(parts, plot, layout, true);
    if (chart->layout())
        chart->layout()->activate();
    scene.setSceneRect(QRectF(QPointF(0, 0), layout));
    scene.render(&painter, target, scene.sceneRect(), Qt::IgnoreAspectRatio);
}

void fillAxisSetter(QComboBox& max, QComboBox& min, QComboBox& incby)
{
    QStringList limits;
    // Counts from 110 down to -40 by 10, giving 16 values with the highest first.
    for (int value = 110; value >= -40; value -= 10)
        limits << QString::number(value);
    for (QComboBox* box : {&max, &min, &incby}) {
        // Editable with NoInsert, so typed values are read from the edit text and never join the
        // list.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->clear();
    }
    max.addItems(limits);
    min.addItems(limits);
    incby.addItems({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"),
                    QStringLiteral("15"), QStringLiteral("20")});
    resetAxisSetter(max, min, incby);
}

void resetAxisSetter(QComboBox& max, QComboBox& min, QComboBox& incby)
{
    // Index -1 leaves no item chosen, so the edit text shows the placeholder words, and
    // readManualAxis receives those words if nothing is changed.
    for (QComboBox* box : {&max, &min, &incby})
        box->setCurrentIndex(-1);
    max.setEditText(QStringLiteral("MAX"));
    min.setEditText(QStringLiteral("MIN"));
    incby.setEditText(QStringLiteral("INC BY"));
}

bool setAxisByHand(ChartPanel& chart, const QComboBox& max, const QComboBox& min,
                   const QComboBox& incby, Dialogs& dialogs)
{
    const ManualAxisInput input =
        readManualAxis(max.currentText(), min.currentText(), incby.currentText());
    // A bad entry shows the reader's error over the chart's window and leaves the chart as it was.
    if (!input.axis) {
        dialogs.error(chart.window(), input.error);
        return false;
    }
    chart.setManualAxis(*input.axis);
    return true;
}

void paintPrintedChart(QPainter& painter, const QRectF& target, const ChartPlot& plot)
{
    // The layout size is left to renderChart's default.
    renderChart(plot, painter, target);
}

} // namespace kelvra
