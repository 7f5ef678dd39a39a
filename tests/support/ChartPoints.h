#pragma once

#include "common/ChartPlot.h"

#include <QColor>
#include <QList>
#include <QtCharts/QScatterSeries>

namespace kelvra::test {

// Position and colour of each point of a series, read from the chart.
inline QList<ChartPoint> pointsOf(const QScatterSeries& series)
{
    QList<ChartPoint> points;
    for (int i = 0; i < series.count(); ++i)
        points.append({series.at(i).x(), series.at(i).y(),
                       series.pointConfiguration(i)
                           .value(QXYSeries::PointConfiguration::Color)
                           .value<QColor>()});
    return points;
}

} // namespace kelvra::test
