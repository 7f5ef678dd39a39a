#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// What a graph screen's chart shows, without widgets: two point series on three fixed axes.
// The chart panel shows it on the screen and renders it into a printed page.
namespace kelvra {

inline const QColor kChartGreen{0x00, 0x80, 0x00};
inline const QColor kChartBlue{0x00, 0x00, 0xFF};
inline const QColor kChartRed{0xFF, 0x00, 0x00};

// A fixed axis; an increment of 0 lets the labels be chosen automatically.
struct ChartAxis
{
    double min = 0.0;
    double max = 0.0;
    double increment = 1.0;
    QString title{};

    friend bool operator==(const ChartAxis&, const ChartAxis&) = default;
};

struct ChartPoint
{
    double x = 0.0;
    double y = 0.0;
    QColor colour{};

    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartPlot
{
    ChartAxis bottom{};
    ChartAxis left{};
    ChartAxis right{};
    QList<ChartPoint> temperature{}; // Series1, on the left axis
    QList<ChartPoint> humidity{};    // Series2, on the right axis

    friend bool operator==(const ChartPlot&, const ChartPlot&) = default;
};

// The series' titles as the legend shows them.
inline constexpr const char* kTemperatureSeriesTitle = "Temperature";
inline constexpr const char* kHumiditySeriesTitle = "%RH";
inline constexpr const char* kRightAxisTitle = "%Relative Humidity";

// "Observation (°F)" or "Observation (°C)".
QString observationAxisTitle(QChar unitLetter);

// The manual temperature axis of the "Set" button, in whole numbers.
struct ManualAxis
{
    int max = 0;
    int min = 0;
    int increment = 0; // 0: automatic labels

    friend bool operator==(const ManualAxis&, const ManualAxis&) = default;
};

// All three boxes read before any is applied. A box that is not a whole number names its
// text ("'MAX' is not a valid integer value."); min must lie below max and the increment
// may not be negative (a negative tick interval hangs the chart).
struct ManualAxisInput
{
    std::optional<ManualAxis> axis{};
    QString error{};
};

ManualAxisInput readManualAxis(const QString& maxText, const QString& minText,
                               const QString& incrementText);

// The left axis of a plot fixed by hand.
void applyManualAxis(ChartPlot& plot, const ManualAxis& axis);

// The distance between labels: the smallest of increment × 1, 2, 5, 10, 20, 50 … whose labels
// do not crowd each other on an axis `lengthPixels` long, each label needing `labelPixels`.
// An increment of 0 picks a round step the same way.
double fittedLabelStep(double min, double max, double increment, double lengthPixels,
                       double labelPixels);

} // namespace kelvra
