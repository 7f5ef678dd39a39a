/*
 * Forwards Qt's paint and double-click events to callbacks set by the owning window; with no
 * callback set, a paint draws nothing and a double-click is still accepted.
 */
#include "reports/RealTimeSurface.h"

#include <QMouseEvent>
#include <QPainter>

namespace kelvra::realtime {

RealTimeSurface::RealTimeSurface(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox1"));
}

void RealTimeSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_paint)
        m_paint(painter);
}

void RealTimeSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_doubleClick)
        m_doubleClick();
    event->accept();
}

} // namespace kelvra::realtime
