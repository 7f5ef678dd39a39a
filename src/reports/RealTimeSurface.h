#pragma once

#include <QWidget>

#include <functional>

namespace kelvra::realtime {

// The drawing surface of the real-time tiles (`PaintBox1`): it paints from the window's
// state whenever Qt asks, and reports double-clicks.
class RealTimeSurface : public QWidget
{
    Q_OBJECT

public:
    explicit RealTimeSurface(QWidget* parent = nullptr);

    void setPainter(std::function<void(QPainter&)> paint) { m_paint = std::move(paint); }
    void setDoubleClick(std::function<void()> action) { m_doubleClick = std::move(action); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void(QPainter&)> m_paint;
    std::function<void()> m_doubleClick;
};

} // namespace kelvra::realtime
